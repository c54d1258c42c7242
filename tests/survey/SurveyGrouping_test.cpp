// Which rows make one series: exactly those one search's query returns.

#include "SurveyFixture.h"

#include "misc/Lookup.h"
#include "survey/CollectedMessages.h"
#include "survey/SeriesInstallation.h"
#include "survey/SeriesKey.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace varnex::test {
namespace {

using survey::SeriesKey;

// Motor and standard are doubles here, so a test can pass values a database column may hold but a
// key refuses, such as 1.5 or 40000. Types is fixed at 1, which comes back as SampleType 1 in the
// criteria made from the key.
RunQueryRow row(const std::string& symbol, const std::string& xray, double motor,
                const std::string& crystal, double kilovolts, double standard) {
    RunQueryRow r;
    r.Symbol = symbol;
    r.Xray = xray;
    r.Motor = motor;
    r.Crystal = crystal;
    r.Types = 1;
    r.Kilovolts = kilovolts;
    r.Numbers = standard;
    return r;
}

// The comparison is three-way: 0 means one series, and a negative result means that a sorts before
// b, which the order check at the end of the survey test relies on.
bool sameSeries(const SeriesKey& a, const SeriesKey& b) {
    return survey::compareSeriesKeys(a, b) == 0;
}

// The key keeps the spelling of the row it was made from, and it is the comparison that disregards
// case. Rows spelled differently therefore give different keys that still compare as 0.
TEST(SeriesKeyTest, TextsGroupWithoutRegardToLetterCaseAndKeepTheFirstSpelling) {
    const auto a = survey::seriesKeyOf(row("si", "KA", 1, "tap", 15, 14), true);
    const auto b = survey::seriesKeyOf(row("Si", "ka", 1, "TAP", 15, 14), true);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(sameSeries(*a, *b));
    EXPECT_EQ(a->element, "si");
    EXPECT_EQ(survey::seriesCriteria(*a).SampleType, 1);
    // Against the series above, these rows differ in one part each: line, motor, crystal, voltage,
    // standard and element. A comparison that left out any of the six would fail on one of them.
    for (const RunQueryRow& other :
         {row("Si", "kb", 1, "TAP", 15, 14), row("Si", "ka", 2, "TAP", 15, 14),
          row("Si", "ka", 1, "LDE1", 15, 14), row("Si", "ka", 1, "TAP", 20, 14),
          row("Si", "ka", 1, "TAP", 15, 13), row("Sr", "ka", 1, "TAP", 15, 14)}) {
        const auto key = survey::seriesKeyOf(other, true);
        // Stops before the dereference below, since a row without a series gives an empty
        // optional.
        ASSERT_TRUE(key);
        EXPECT_FALSE(sameSeries(*a, *key)) << other.Symbol << other.Xray << other.Motor;
    }
}

TEST(SeriesKeyTest, TheVoltageGroupsAsTheQueryComparesIt) {
    // A SINGLE 15.1 and a DOUBLE 15.1 are both found by a search for 15.1.
    const auto single =
        survey::seriesKeyOf(row("Si", "ka", 1, "TAP", static_cast<float>(15.1), 14), true);
    // As doubles the two voltages differ: 15.1 rounded to a float and widened again is about
    // 15.1000004. The last argument is true for the value that went through a float and false for
    // the plain double, and both must end in the same key.
    const auto exact = survey::seriesKeyOf(row("Si", "ka", 1, "TAP", 15.1, 14), false);
    ASSERT_TRUE(single && exact);
    EXPECT_TRUE(sameSeries(*single, *exact));
    // The key holds the voltage as the nearest float, so the comparison needs the f suffix; the
    // double 15.1 would not be equal to it.
    EXPECT_EQ(single->kilovolts, 15.1f);
    // A DOUBLE that seven digits do not write is found by no search.
    EXPECT_EQ(survey::seriesKeyOf(row("Si", "ka", 1, "TAP", 15.10000001, 14), false), std::nullopt);
    // 15 and 15.5 are two series.
    const auto other = survey::seriesKeyOf(row("Si", "ka", 1, "TAP", 15.5, 14), true);
    ASSERT_TRUE(other);
    EXPECT_FALSE(sameSeries(*single, *other));
}

// A leading or trailing blank, a fraction, a number beyond the 16-bit range of -32768 to 32767 and
// a NaN voltage each leave a row without a key. The failure text does not print the voltage, so
// the row that looks ordinary there is the NaN one.
TEST(SeriesKeyTest, RowsNoSearchCanAskForHaveNoSeries) {
    for (const RunQueryRow& stray :
         {row(" Si", "ka", 1, "TAP", 15, 14), row("Si", "ka ", 1, "TAP", 15, 14),
          row("Si", "ka", 1.5, "TAP", 15, 14), row("Si", "ka", 40000, "TAP", 15, 14),
          row("Si", "ka", 1, "TAP", 15, 14.5), row("Si", "ka", 1, "TAP", 15, -40000),
          row("Si", "ka", 1, "TAP", std::numeric_limits<double>::quiet_NaN(), 14)})
        EXPECT_EQ(survey::seriesKeyOf(stray, false), std::nullopt)
            << "'" << stray.Symbol << "' '" << stray.Xray << "' " << stray.Motor << " "
            << stray.Numbers;
    // A fixed spectrometer has motor 0, a search's motor for one.
    EXPECT_TRUE(survey::seriesKeyOf(row("Si", "ka", 0, "TAP", 15, 14), false));
}

class SeriesInstallationTest : public SurveyFixture {
  protected:
    void SetUp() override { load("suite"); }
    // Looks the key up in the loaded configuration. What the lookup has to say goes to the
    // collector passed in, which is why the tests can expect ui.messages to stay empty.
    survey::SeriesInstallation of(const SeriesKey& key) {
        return survey::seriesInstallation(config(), key, messages);
    }
    survey::CollectedMessages messages;
};

TEST_F(SeriesInstallationTest, AKnownSeriesHasItsSpectrometerAndPosition) {
    // An empty reason stands for a series the installation knows. The key is spelled "si", "KA"
    // and "tap", so the lookup has to disregard letter case too.
    const survey::SeriesInstallation known = of({"si", "KA", 1, "tap", 15, 14});
    EXPECT_EQ(known.reason, "");
    EXPECT_EQ(known.spectrometer, "1");
    EXPECT_GT(known.theoreticalPosition, 0);
    EXPECT_EQ(of({"Fe", "ka", 2, "LIF", 15, 26}).spectrometer, "2");
    EXPECT_TRUE(ui.messages.empty()) << "nothing is shown";

    // The search boxes set to a series find it again.
    const SeriesKey key{"Fe", "ka", 2, "lif", 15.1f, 26};
    // A round trip: the key becomes the input of the search boxes, that input is resolved against
    // the configuration, and the result must match the criteria made straight from the key. With
    // 15.1f a voltage that lost digits on the way would show in the KeV comparison.
    const ResolvedCriteria resolved =
        resolveCriteria(config(), survey::seriesCriteriaInput(key, "2"));
    ASSERT_FALSE(resolved.refusal);
    const SearchCriteria wanted = survey::seriesCriteria(key);
    EXPECT_EQ(resolved.criteria.MotorNumber, wanted.MotorNumber);
    EXPECT_EQ(resolved.criteria.KeV, wanted.KeV);
    EXPECT_EQ(resolved.criteria.StandardNumber, wanted.StandardNumber);
    EXPECT_EQ(resolved.criteria.SampleType, wanted.SampleType);
    EXPECT_TRUE(
        MiscStringsAreSame(resolved.criteria.SpectrometerCrystal, wanted.SpectrometerCrystal));
}

TEST_F(SeriesInstallationTest, WhatTheInstallationDoesNotKnowIsTheReason) {
    // The spectrometer is expected apart from the reason, because it is found from the motor alone
    // here: a wrong element, line or crystal still yields "1", while motors 9 and 0 match nothing
    // and leave it empty.
    struct Case {
        SeriesKey key;
        const char* reason;
        const char* spectrometer;
    };
    const Case cases[] = {
        {{"Xx", "ka", 1, "TAP", 15, 14}, "Element Xx is an invalid element symbol", "1"},
        {{"Si", "kz", 1, "TAP", 15, 14}, "Xray kz is an invalid xray symbol", "1"},
        {{"Si", "ka", 1, "LIF", 15, 14},
         "Crystal name is not valid for this spectrometer, try a different motor number or "
         "crystal name",
         "1"},
        {{"Si", "ka", 9, "TAP", 15, 14},
         "Invalid spectrometer motor number or fixed element symbol, try again",
         ""},
        {{"Si", "ka", 0, "TAP", 15, 14},
         "Invalid spectrometer motor number or fixed element symbol, try again",
         ""},
    };
    for (const Case& c : cases) {
        const survey::SeriesInstallation got = of(c.key);
        EXPECT_EQ(got.reason, c.reason) << c.key.element << c.key.xray << c.key.motor;
        EXPECT_EQ(got.spectrometer, c.spectrometer) << c.key.element << c.key.motor;
    }
    EXPECT_TRUE(ui.messages.empty()) << "nothing is shown";
}

TEST_F(SeriesInstallationTest, AFixedSpectrometerIsTheFirstFixedOneCarryingTheCrystal) {
    // Spectrometers 1 and 2 fixed: motor 0, told apart by their crystals.
    config().settings.hardware.NumberOfFixedSpecs = 2;
    // Motor 0 names no single spectrometer, so the crystal decides: LIF leads to 2 and TAP to 1.
    EXPECT_EQ(of({"Fe", "ka", 0, "LIF", 15, 26}).spectrometer, "2");
    EXPECT_EQ(of({"Si", "ka", 0, "TAP", 15, 14}).spectrometer, "1");
    // Neither fixed spectrometer carries PETH, so there is nothing to name.
    EXPECT_EQ(of({"Si", "ka", 0, "PETH", 15, 14}).spectrometer, "");
    // A tunable one keeps its motor number.
    EXPECT_EQ(of({"Si", "ka", 3, "TAP", 15, 14}).spectrometer, "3");
    // Spectrometer 1 is fixed now and is reached through motor 0, so motor 1 no longer finds it.
    EXPECT_EQ(of({"Si", "ka", 1, "TAP", 15, 14}).spectrometer, "");
}

class SurveyGroupingTest : public SurveyFixture {};

TEST_F(SurveyGroupingTest, OneSeriesPerSearchOverTheFixtures) {
    load("suite");
    // The directory also holds databases that a search stops on, so the run need not be Completed;
    // the test asks just that it was not refused.
    const survey::SurveyResult result = runSurvey(settingsFor(testData("rundb").string(), false));
    ASSERT_NE(result.outcome, survey::SurveyOutcome::Refused) << result.refusal;
    // symbol-case.mdb spells Si ka TAP three ways: one series, spelled as first
    // found. null-oncount.mdb holds one of its rows without a count, on which
    // its search stops: the series has that for its reason.
    std::size_t siliconSeries = 0;
    for (const survey::SurveySeries& series : result.series) {
        // Line and crystal are left out of this filter, so the count of one below also rules out a
        // second series that differs in either of them.
        if (!(MiscStringsAreSame(series.key.element, "Si") && series.key.standard == 14 &&
              series.key.motor == 1 && series.key.kilovolts == 15.0f))
            continue;
        ++siliconSeries;
        EXPECT_EQ(series.reason, testData("rundb/null-oncount.mdb").string() +
                                     ": result row 3 has no OnCount value");
        // The rows are dropped once the series has a reason, but the number found is kept, so a
        // reader can still tell that the databases held some.
        EXPECT_TRUE(series.rows.empty());
        EXPECT_GT(series.rowsFound, 0);
        EXPECT_EQ(series.spectrometer, "1");
    }
    EXPECT_EQ(siliconSeries, 1u);
    // Series are in key order, once each.
    for (std::size_t i = 1; i < result.series.size(); ++i)
        EXPECT_TRUE(survey::compareSeriesKeys(result.series[i - 1].key, result.series[i].key) < 0);
}

} // namespace
} // namespace varnex::test

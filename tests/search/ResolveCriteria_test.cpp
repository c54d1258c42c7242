#include "search/ResolveCriteria.h"

#include "StartedSearch.h"
#include "misc/Numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnex {
namespace {

// The criteria's fields as one line: "ElementSymbol|XrayLine|SpectrometerCrystal|
// MotorNumber|SampleType|StandardNumber|KeV".
std::string fields(const SearchCriteria& c) {
    return c.ElementSymbol + "|" + c.XrayLine + "|" + c.SpectrometerCrystal + "|" +
           std::to_string(c.MotorNumber) + "|" + std::to_string(c.SampleType) + "|" +
           std::to_string(c.StandardNumber) + "|" + ShortestNumberText(c.KeV);
}

// A refusal as one line: "<field> '<value>' <choices, or the failure>".
std::string refusal(const ResolvedCriteria& r) {
    if (!r.refusal)
        return "none";
    static const char* const names[] = {"element", "xray",      "spectrometer",
                                        "crystal", "kilovolts", "standard"};
    std::string text =
        std::string(names[static_cast<int>(r.refusal->field)]) + " '" + r.refusal->value + "' ";
    if (!r.refusal->failure.empty())
        return text + r.refusal->failure;
    for (const std::string& choice : r.refusal->choices)
        text += choice + ",";
    return text;
}

// Resolved against the suite fixture: spectrometers 1 to 5, all tunable;
// 1 carries TAP, LDE1, LDE2, LDEB; 2 carries LIF, PET.
using ResolveCriteriaTest = test::StartedSearch;

TEST_F(ResolveCriteriaTest, InputsGiveCriteriaOrARefusalNamingFieldValueAndChoices) {
    const std::string elements = [&] {
        std::string all;
        for (const std::string& symbol : p.config.tables.elements.Symbol)
            all += symbol + ",";
        return all;
    }();
    struct Case {
        CriteriaInput input;
        std::string criteria; // the fields written, as fields() shows them
        std::string refused;  // as refusal() shows it
    };
    const std::vector<Case> cases{
        // Texts are matched trimmed and in any case and kept as typed; the
        // crystal as the spectrometer's table writes it.
        {{"Fe", " kb ", " 2 ", "lif", "20 kV", "26"}, "Fe| kb |LIF|2|1|26|20", "none"},
        {{"si", "KA", "1", "TAP", " 15", " 14"}, "si|KA|TAP|1|1|14|15", "none"},
        {{"Si", "ka", "1", "TAP", "kV", "2.5"}, "Si|ka|TAP|1|1|2|0", "none"},
        {{"Si", "ka", "1", "TAP", "1.5e1", "3.5"}, "Si|ka|TAP|1|1|4|15", "none"},
        // Each refusal keeps the fields checked before it.
        {{"Qq", "ka", "1", "TAP", "15", "14"}, "|||0|0|0|0", "element 'Qq' " + elements},
        {{"", "ka", "1", "TAP", "15", "14"}, "|||0|0|0|0", "element '' " + elements},
        {{"Fe", "kz", "1", "TAP", "15", "14"}, "Fe|||0|0|0|0", "xray 'kz' ka,kb,la,lb,ma,mb,"},
        {{"Fe", "kb", "9", "TAP", "15", "14"}, "Fe|kb||0|0|0|0", "spectrometer '9' 1,2,3,4,5,"},
        {{"Fe", "kb", "", "TAP", "15", "14"}, "Fe|kb||0|0|0|0", "spectrometer '' 1,2,3,4,5,"},
        {{"Fe", "kb", "2", "TAP", "15", "14"}, "Fe|kb||2|0|0|0", "crystal 'TAP' LIF,PET,"},
        {{"Si", "ka", "1", "", "15", "14"}, "Si|ka||1|0|0|0", "crystal '' TAP,LDE1,LDE2,LDEB,"},
        // A number its field cannot hold is refused with the failure storing it gives.
        {{"Si", "ka", "1", "TAP", "1e39", "14"}, "Si|ka|TAP|1|0|0|0", "kilovolts '1e39' Overflow"},
        {{"Si", "ka", "1", "TAP", "15", "70000"},
         "Si|ka|TAP|1|1|0|15",
         "standard '70000' Overflow"},
    };
    for (const Case& k : cases) {
        const ResolvedCriteria r = resolveCriteria(p.config, k.input);
        EXPECT_EQ(fields(r.criteria), k.criteria) << k.criteria;
        EXPECT_EQ(refusal(r), k.refused) << k.criteria;
    }
}

TEST_F(ResolveCriteriaTest, TheRowsOfWhatWasResolvedComeWithTheCriteria) {
    const ResolvedCriteria r = resolveCriteria(p.config, {"fe", "kb", "2", "LIF", "15", "14"});
    EXPECT_EQ(r.elementRow, 26);
    EXPECT_EQ(r.xrayLine, 2);
    EXPECT_EQ(r.scaler, 2);
}

TEST_F(ResolveCriteriaTest, AFixedSpectrometerHasNoMotorAndATwiceListedCrystalIsItsLastWriting) {
    p.config.settings.hardware.NumberOfFixedSpecs = 1;
    p.config.settings.hardware.NumberOfTunableSpecs = 4;
    p.config.tables.scalers.ScalerLabel[0] = "Fe kb";
    p.config.tables.scalers.CrystalNames[0] = {"lif", "LIF"};
    p.config.tables.scalers.NumCrystals[0] = 2;
    const ResolvedCriteria r = resolveCriteria(p.config, {"Fe", "kb", "fe KB", "Lif", "15", "14"});
    EXPECT_EQ(refusal(r), "none");
    EXPECT_EQ(fields(r.criteria), "Fe|kb|LIF|0|1|14|15");
}

TEST_F(ResolveCriteriaTest, ATunableLabelWhoseNumberIsTooLargeIsRefused) {
    p.config.tables.scalers.ScalerLabel[4] = "99999";
    const ResolvedCriteria r = resolveCriteria(p.config, {"Si", "ka", "99999", "TAP", "15", "14"});
    EXPECT_EQ(refusal(r), "spectrometer '99999' Overflow");
    EXPECT_EQ(r.criteria.MotorNumber, 0);
}

} // namespace
} // namespace varnex

// The same measurement found more than once (a backup copy of a database in
// the searched tree) counts once in the drift analysis.
#include "drift/DriftAnalysis.h"
#include "drift/DuplicateRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace varnex::drift {
namespace {

// Days are counted from 1899-12-30 as day 0, and the fraction is the time of day: 0.4 is 09:36.
constexpr double k2025_03_03 = 45719;

// A measurement of standard 14, Si ka on spectrometer 1, with its count and time.
StoredMeasurement measurement(double day, float count) {
    // Only the time and the count vary. Two calls with the same arguments give equal stored
    // values, which is how the tests make a copy.
    StoredMeasurement m;
    m.dateTime = day;
    m.standard = 14;
    m.symbol = "Si";
    m.xray = "ka";
    m.motor = 1;
    m.crystal = "TAP";
    m.kilovolts = 15;
    m.onCountRaw = count;
    m.beam = 20;
    m.onPeak = 27740.5f;
    m.deadtime = 2.5f;
    return m;
}

DriftRow row(const StoredMeasurement& m, std::string file) {
    DriftRow r;
    r.day = m.dateTime;
    // A count of 18000 at a beam of 20 gives 900. The division is done in float and widened
    // afterwards.
    r.intensity = static_cast<double>(m.onCountRaw / m.beam);
    r.offset = 0.5;
    r.file = std::move(file);
    // Duplicates are told by these stored values. The file is kept outside them, so the same
    // measurement from two databases can match.
    r.stored = m;
    return r;
}

// Three measurements of one database in one month, as found by a search.
std::vector<DriftRow> monthIn(const std::string& file) {
    // The intensities are 900, 905 and 897.5, the last a week after the first. Another call with a
    // different file name gives the same measurements, as a backup would.
    return {row(measurement(k2025_03_03 + 0.4, 18000), file),
            row(measurement(k2025_03_03 + 0.45, 18100), file),
            row(measurement(k2025_03_03 + 7.4, 17950), file)};
}

std::vector<DriftRow> joined(const std::vector<std::vector<DriftRow>>& databases) {
    std::vector<DriftRow> rows;
    for (const std::vector<DriftRow>& database : databases)
        rows.insert(rows.end(), database.begin(), database.end());
    // Lines are numbered across all databases after joining: the first month gets 0 to 2, its copy
    // 3 to 5. A kept row's number thus shows which database it came from.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].reportLine = i;
    return rows;
}

TEST(DuplicateRows, CopiesOfAMeasurementAreLeftOutAndTheirFilesNamed) {
    const std::string original = "UserData/2025/03/2025-03-03_run.mdb";
    const std::string copy = "dup/backup/2025/03/2025-03-03_run.mdb";
    const std::string secondCopy = "dup/old/2025-03-03_run.mdb";
    std::vector<DriftRow> twiceInOneFile = monthIn(original);
    // The repeat has the same file as the row it repeats, so the original itself is the file named
    // for it.
    twiceInOneFile.push_back(twiceInOneFile[1]);
    struct Case {
        const char* name;
        std::vector<DriftRow> rows;
        std::size_t kept;
        std::size_t duplicates;
        std::vector<std::string> files;
    };
    // Files are named once each, in the order their first duplicate is met. In the last case
    // twelve rows leave three, and the first copy is named once although another copy lies between
    // its two visits.
    const Case cases[] = {
        {"no duplicate", monthIn(original), 3, 0, {}},
        {"a row twice in one database", twiceInOneFile, 3, 1, {original}},
        {"one copy", joined({monthIn(original), monthIn(copy)}), 3, 3, {copy}},
        {"two copies",
         joined({monthIn(original), monthIn(copy), monthIn(secondCopy)}),
         3,
         6,
         {copy, secondCopy}},
        {"the copy found first", joined({monthIn(copy), monthIn(original)}), 3, 3, {original}},
        {"copies met in turn",
         joined({monthIn(original), monthIn(copy), monthIn(secondCopy), monthIn(copy)}),
         3,
         9,
         {copy, secondCopy}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DriftRow> rows = c.rows;
        // The rows are shortened in place, so each case works on its own copy and c.rows stays
        // whole for the comparison of files below.
        const DuplicateRows duplicates = leaveOutDuplicates(rows);
        EXPECT_EQ(rows.size(), c.kept);
        EXPECT_EQ(duplicates.count, c.duplicates);
        EXPECT_EQ(duplicates.files, c.files);
        // The first of each in the search's order is kept.
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].file, c.rows[i].file);
    }
}

TEST(DuplicateRows, ARowDifferingInOneStoredValueIsAnotherMeasurement) {
    using Change = std::function<void(StoredMeasurement&)>;
    // The changes are kept small to show that values are compared exactly, without a tolerance:
    // one second in the time, and the next float below 18000, about 17999.998, in the count. A
    // value missing on one side also makes a difference.
    const std::pair<const char*, Change> changes[] = {
        {"date and time", [](StoredMeasurement& m) { *m.dateTime += 1.0 / 86400; }},
        {"no date", [](StoredMeasurement& m) { m.dateTime.reset(); }},
        {"standard", [](StoredMeasurement& m) { m.standard = 15; }},
        {"element", [](StoredMeasurement& m) { m.symbol = "Fe"; }},
        {"line", [](StoredMeasurement& m) { m.xray = "kb"; }},
        {"spectrometer", [](StoredMeasurement& m) { m.motor = 2; }},
        {"crystal", [](StoredMeasurement& m) { m.crystal = "TAPJ"; }},
        {"voltage", [](StoredMeasurement& m) { m.kilovolts = 20; }},
        {"raw count",
         [](StoredMeasurement& m) { m.onCountRaw = std::nextafter(m.onCountRaw, 0.f); }},
        {"beam", [](StoredMeasurement& m) { m.beam = 20.001f; }},
        {"on-peak position", [](StoredMeasurement& m) { m.onPeak += 0.5f; }},
        {"deadtime", [](StoredMeasurement& m) { m.deadtime = 2.6f; }},
        {"deadtime not read", [](StoredMeasurement& m) { m.deadtime.reset(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        StoredMeasurement other = measurement(k2025_03_03 + 0.4, 18000);
        change(other);
        std::vector<DriftRow> rows = {row(measurement(k2025_03_03 + 0.4, 18000), "a.mdb"),
                                      row(other, "backup/a.mdb")};
        // The call has already edited rows when the size is checked on the next line, so the order
        // of the two matters.
        EXPECT_EQ(leaveOutDuplicates(rows).count, 0u);
        EXPECT_EQ(rows.size(), 2u);
    }
}

TEST(DuplicateRows, RowsWithoutTheirStoredValuesAreNeverDuplicates) {
    // Made-up rows of one instant and value: the analysis cannot tell them one.
    std::vector<DriftRow> rows = monthIn("a.mdb");
    for (DriftRow& r : rows) {
        r.stored.reset();
        r.day = k2025_03_03;
    }
    // Even an exact repeat of the first row stays: without stored values, equal day, intensity and
    // file are not enough.
    rows.push_back(rows[0]);
    EXPECT_EQ(leaveOutDuplicates(rows).count, 0u);
    EXPECT_EQ(rows.size(), 4u);
}

TEST(DuplicateRows, ACopyWithANotANumberBeamIsStillACopy) {
    StoredMeasurement m = measurement(k2025_03_03, 18000);
    // NaN is unequal to itself, so a plain comparison of the beams would take the copy for another
    // measurement and count it twice.
    m.beam = std::numeric_limits<float>::quiet_NaN();
    std::vector<DriftRow> rows = {row(m, "a.mdb"), row(m, "copy/a.mdb")};
    EXPECT_EQ(leaveOutDuplicates(rows).count, 1u);
}

TEST(DuplicateRows, TheAnalysisCountsEachMeasurementOnce) {
    const std::vector<DriftRow> once = joined({monthIn("a.mdb")});
    const std::vector<DriftRow> copied = joined({monthIn("a.mdb"), monthIn("backup/a.mdb")});
    DriftSettings settings;
    // Without suggested breaks each analysis has one segment, so the first segments can be
    // compared directly.
    settings.suggestBreaks = false;
    const DriftAnalysis a = analyseDrift(copied, settings);
    const DriftAnalysis b = analyseDrift(once, settings);
    EXPECT_EQ(a.duplicates.count, 3u);
    EXPECT_EQ(a.duplicates.files, std::vector<std::string>{"backup/a.mdb"});
    ASSERT_EQ(a.rows.size(), 3u);
    for (const DriftRow& r : a.rows)
        EXPECT_LT(r.reportLine, 3u) << "the report lines of the first found";
    // Copies left in would shrink this value. The ranges 5 and 7.5 average 6.25; with each row
    // doubled in time order they become 0, 5, 0, 7.5, 0 and average 2.5.
    EXPECT_EQ(a.segments.at(0).intensity.movingRangeSigma,
              b.segments.at(0).intensity.movingRangeSigma);
    EXPECT_EQ(b.duplicates.count, 0u);
}

TEST(DuplicateRows, RowsFilteredOneByOneAnalyseAsAllTheRows) {
    const std::vector<DriftRow> all =
        joined({monthIn("a.mdb"), monthIn("backup/a.mdb"), monthIn("old/a.mdb")});
    // One filter must see all the rows in the search's order, since it remembers what has passed.
    // Of the nine rows three pass, and it counts the other six with their two files.
    DuplicateFilter filter;
    std::vector<DriftRow> passed;
    for (const DriftRow& r : all)
        if (!filter.repeated(*r.stored, r.file))
            passed.push_back(r);
    DriftSettings settings;
    settings.suggestBreaks = false;
    const DriftAnalysis whole = analyseDrift(all, settings);
    // The filter's result is taken only after the last row, so that it covers all the repeats, and
    // the filter is not used again. It has to be handed over because the passed rows no longer
    // show what was left out.
    const DriftAnalysis filtered = analyseDrift(passed, std::move(filter).take(), settings);
    EXPECT_EQ(filtered.duplicates.count, whole.duplicates.count);
    EXPECT_EQ(filtered.duplicates.files, whole.duplicates.files);
    EXPECT_EQ(filtered.pointLines, whole.pointLines);
    EXPECT_EQ(filtered.segments.at(0).intensity.movingRangeSigma,
              whole.segments.at(0).intensity.movingRangeSigma);
}

} // namespace
} // namespace varnex::drift

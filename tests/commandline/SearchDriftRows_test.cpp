/*
 * Follows search report rows through searchDriftRows into the drift analysis, then checks the
 * texts built from the search criteria. The conversion puts dates on a straight day count, keeps
 * each row's place in the report and passes odd rows on for the analysis to judge. What it carries
 * over also decides which rows the analysis counts as copies of one measurement.
 */
#include "commandline/SearchDriftRows.h"

#include "drift/DriftAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace varnex::cli {
namespace {

TEST(SearchDriftRows, TakeTheDateIntensityOffsetAndFileOfEachReportLine) {
    SearchReportRow dated;
    dated.file = "/runs/2026-02-26_run.mdb";
    dated.dateTime = -1.25; // 1899-12-29 06:00: the day before, a quarter in
    // This value and the offset are exact in single precision, so the converted values can be
    // compared with EXPECT_EQ.
    dated.onCountPerBeam = 1063.5f;
    dated.offset = 2.25f;
    // A row with no date and an infinite intensity must still come out as a row, so that the
    // report line numbers stay in step.
    SearchReportRow zeroBeam = dated;
    zeroBeam.dateTime.reset();
    zeroBeam.onCountPerBeam = std::numeric_limits<float>::infinity();

    const std::vector<drift::DriftRow> rows = searchDriftRows({dated, zeroBeam});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].day, -0.75) << "days on one straight line";
    EXPECT_EQ(rows[0].intensity, 1063.5);
    EXPECT_EQ(rows[0].offset, 2.25);
    EXPECT_EQ(rows[0].file, "/runs/2026-02-26_run.mdb");
    EXPECT_EQ(rows[0].reportLine, 0u);
    EXPECT_FALSE(rows[1].day.has_value());
    EXPECT_TRUE(std::isinf(rows[1].intensity)) << "left for the analysis to count";
    EXPECT_EQ(rows[1].reportLine, 1u);
}

TEST(SearchDriftRows, ACopyOfARowInAnotherDatabaseIsTheSameMeasurement) {
    SearchReportRow row;
    row.file = "/runs/2026-02-26_run.mdb";
    row.dateTime = 46079.375;
    row.symbol = "Si";
    row.xray = "ka";
    row.motor = 1;
    row.crystal = "TAP";
    row.kilovolts = 15;
    row.standard = 14;
    row.onCountRaw = 21270;
    row.onCount = 21300; // deadtime corrected: not as stored
    row.deadtime = 2.5f;
    row.beam = 20;
    row.onCountPerBeam = 1065;
    row.onPeak = 27741.5f;
    SearchReportRow copy = row;
    copy.file = "/runs/backup/2026-02-26_run.mdb";
    // One raw count more makes this a measurement of its own, although everything else equals the
    // copy.
    SearchReportRow recounted = copy;
    recounted.onCountRaw = 21271;
    SearchReportRow corrected = copy; // the same count, corrected otherwise
    corrected.onCount = 21310;

    // Of the four rows, row and recounted stay. copy and corrected match row because the raw count
    // decides, not the corrected one. Both come from the backup file, which is therefore listed
    // once for two duplicates.
    const drift::DriftAnalysis a =
        drift::analyseDrift(searchDriftRows({row, copy, recounted, corrected}));
    EXPECT_EQ(a.rows.size(), 2u);
    EXPECT_EQ(a.duplicates.count, 2u);
    EXPECT_EQ(a.duplicates.files, std::vector<std::string>{copy.file});
}

TEST(SearchDriftRows, TitleAndKeyNameTheCriteria) {
    SearchCriteria c;
    c.ElementSymbol = "Si";
    c.XrayLine = "ka";
    c.MotorNumber = 1;
    c.SpectrometerCrystal = "TAP";
    c.KeV = 15;
    c.StandardNumber = 14;
    EXPECT_EQ(searchTitle(c), "Standard 14: Si ka, spectrometer 1, TAP, 15 kV");
    EXPECT_EQ(searchCriteriaKey(c), "Si ka 1 TAP 15 kV standard 14");
    EXPECT_EQ(searchFileStem(c), "Si-ka-1-TAP-15kV-std14");
    // A fraction is written out as 20.5, whereas a whole value such as 15 appears without
    // decimals.
    c.KeV = 20.5f;
    EXPECT_EQ(searchCriteriaKey(c), "Si ka 1 TAP 20.5 kV standard 14");
    EXPECT_EQ(searchFileStem(c), "Si-ka-1-TAP-20.5kV-std14");
    // Slashes and blanks become underscores while dots stay, so "../P E/T" turns into ".._P_E_T"
    // and can no longer lead into another directory.
    c.SpectrometerCrystal = "../P E/T"; // an installation's name makes no path
    EXPECT_EQ(searchFileStem(c), "Si-ka-1-.._P_E_T-20.5kV-std14");
}

} // namespace
} // namespace varnex::cli

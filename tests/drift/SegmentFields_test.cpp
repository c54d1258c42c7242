// The statistics CSV: one line per segment, with the hand-checked values of
// the series 10, 12, 11, 15, 13 on five days.
#include "drift/SegmentFields.h"

#include <gtest/gtest.h>

namespace varnex::drift {
namespace {

std::vector<DriftRow> tenDays() {
    std::vector<DriftRow> rows;
    const double values[] = {10, 12, 11, 15, 13, 20, 21, 22, 23, 24};
    for (int i = 0; i < 10; ++i) {
        DriftRow r;
        r.day = 46069 + i; // 2026-02-16
        r.intensity = values[i];
        r.offset = 0.5;
        rows.push_back(r);
    }
    return rows;
}

TEST(SegmentFields, StatisticsCsvHoldsOneLinePerSegment) {
    const std::vector<DriftRow> rows = tenDays();
    DriftSettings settings;
    settings.suggestBreaks = false;
    settings.breaks = {{46074, ""}};
    const std::string csv = driftStatisticsCsv(analyseDrift(rows, settings),
                                               {{"element", "Si"}, {"crystal", "P,E\"T"}});
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "element,crystal,breaks,unit,segment,break,break_note,first_date,last_date,count,"
              "mean,standard_deviation,"
              "rsd_percent,"
              "moving_range_sigma,centre_line,centre_first,centre_last,warning_half_width,"
              "control_half_width,slope_percent_per_month,slope_percent_per_month_error,"
              "offset_mean,offset_standard_deviation,offset_slope_per_month,"
              "offset_slope_per_month_error,warnings,out_of_control,run_rule_2,run_rule_3,"
              "run_rule_4");
    // mean 12.2, SD 1.923538, RSD 15.7667 %, MR sigma 2.25 / 1.128, slope 0.9 a day
    // (224.5389 % of the mean a month, error 117.9033), limits about the mean;
    // no point beyond them, no run.
    // What was searched for, the breaks and the unit lead every line, quoted where needed.
    EXPECT_NE(
        csv.find("\nSi,\"P,E\"\"T\",2026-02-21,row,1,,,2026-02-16,2026-02-20,5,12.200,1.924,15.767,"
                 "1.995,mean,12.200,12.200,"
                 "3.989,5.984,224.5389,117.9033,0.5000,0.0000,0.0000,0.0000,0,0,0,0,0\n"),
        std::string::npos)
        << csv;
    EXPECT_NE(
        csv.find("\nSi,\"P,E\"\"T\",2026-02-21,row,2,2026-02-21,,2026-02-21,2026-02-25,5,22.000,"),
        std::string::npos)
        << csv;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
}

// The notes in the breaks column as --break takes them, and with the segment
// each starts, quoted as CSV quotes a field.
TEST(SegmentFields, StatisticsCsvCarriesTheBreaksNotes) {
    DriftSettings settings;
    settings.suggestBreaks = false;
    settings.breaks = {{46074, "detector \"B\", replaced"}, {46072, ""}, {46000, "before"}};
    const std::string csv = driftStatisticsCsv(analyseDrift(tenDays(), settings));
    const std::string breaks =
        "\"2025-12-09=\"\"before\"\" 2026-02-19 2026-02-21=\"\"detector \"\"B\"\", replaced\"\"\"";
    EXPECT_NE(csv.find("\n" + breaks + ",row,1,,,2026-02-16,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\n" + breaks + ",row,2,2026-02-19,,2026-02-19,"), std::string::npos) << csv;
    EXPECT_NE(
        csv.find("\n" + breaks + ",row,3,2026-02-21,\"detector \"\"B\"\", replaced\",2026-02-21,"),
        std::string::npos)
        << csv;
}

TEST(GivenBreak, ReadsWhatItWrites) {
    for (const GivenBreak& given : {GivenBreak{46074, ""}, GivenBreak{46074, "detector replaced"},
                                    GivenBreak{46074, "a \"quoted\" word, ünïcode σ"}}) {
        SCOPED_TRACE(given.note);
        EXPECT_EQ(readGivenBreak(givenBreakEntry(given)), given);
    }
}

} // namespace
} // namespace varnex::drift

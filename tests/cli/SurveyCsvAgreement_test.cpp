// The desktop's Survey window saves its CSV with survey::surveyCsv, which
// links no command line: it must write what varnex-cli --survey --format csv
// writes, byte for byte.
#include "cli/SurveyDocuments.h"
#include "survey/SurveyCsv.h"

#include <gtest/gtest.h>

#include <sstream>

namespace varnex::test {

namespace {

survey::SurveySeries series(const char* element, const char* spectrometer, float kv,
                            survey::SeriesStatus status, int rows, const char* reason) {
    survey::SurveySeries s;
    s.key = {element, "ka", 3, "LIF", kv, 26};
    s.spectrometer = spectrometer;
    s.reason = reason;
    s.rowsFound = rows + 2;
    s.judgement.status = status;
    s.judgement.reasons = {"2 of the last 3 points beyond 2 sigma, \"above\"", "a break"};
    std::vector<drift::DriftRow> driftRows;
    for (int i = 0; i < rows; ++i) {
        drift::DriftRow row;
        row.day = 46000 + 3.25 * i;
        row.intensity = 0.4 + (i % 3) * 0.0137 + (i > rows / 2 ? 0.05 : 0);
        driftRows.push_back(row);
        s.rows.emplace_back();
    }
    drift::DriftSettings settings;
    settings.breaks = {{46010, ""}};
    s.drift = drift::analyseDrift(std::move(driftRows), settings);
    return s;
}

} // namespace

TEST(SurveyCsvAgreement, TheDesktopsCsvIsTheCommandLinesByteForByte) {
    using survey::SeriesStatus;
    const std::vector<survey::SurveySeries> all = {
        series("Fe", "SP3", 20, SeriesStatus::Warn, 40, ""),
        series("Fe", "", 15.5F, SeriesStatus::Unknown, 0,
               "spectrometer 3, in this configuration, does not carry LIF"),
        series("Mn", "SP3", 15, SeriesStatus::TooFew, 1, ""),
        series("Zn", "SP3", 15, SeriesStatus::Ok, 12, "")};
    std::vector<const survey::SurveySeries*> listed;
    for (const survey::SurveySeries& s : all)
        listed.push_back(&s);
    std::ostringstream commandLine;
    cli::writeSurveyCsv(commandLine, listed);
    EXPECT_EQ(survey::surveyCsv(listed), commandLine.str());
    EXPECT_EQ(survey::surveyCsv({}), commandLine.str().substr(0, commandLine.str().find('\n') + 1));
}

} // namespace varnex::test

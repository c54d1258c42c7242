#include "survey/SeriesBuilder.h"

#include "commandline/OptionValues.h"
#include "commandline/SearchDriftRows.h"
#include "failure/FailureReporter.h"
#include "search/SearchRowRules.h"
#include "survey/CollectedMessages.h"
#include "survey/SurveyRun.h"

#include <exception>
#include <utility>

namespace varnex::survey {

namespace {

bool withinDates(const SearchReportRow& row, const SurveySettings& settings) {
    if (!settings.since && !settings.before)
        return true;
    if (!row.dateTime)
        return false;
    const double day = cli::jetDateDays(*row.dateTime);
    return (!settings.since || day >= *settings.since) &&
           (!settings.before || day < *settings.before);
}

} // namespace

SeriesBuilder::SeriesBuilder(SeriesKey key, SeriesInstallation installation) {
    series_.key = std::move(key);
    series_.spectrometer = std::move(installation.spectrometer);
    series_.reason = std::move(installation.reason);
    series_.theoreticalPosition = installation.theoreticalPosition;
}

void SeriesBuilder::add(const Configuration& config, const SurveySettings& settings,
                        CollectedMessages& messages, std::size_t fileIndex, const std::string& path,
                        const RunQueryRow& row) {
    if (file_ != fileIndex) {
        file_ = fileIndex;
        rowInFile_ = 0;
    }
    ++rowInFile_;
    ++series_.rowsFound;
    if (!series_.reason.empty())
        return; // the search for it does not run, or has stopped
    FailureReporter failure(messages);
    messages.take();
    try {
        std::optional<SearchReportRow> reported =
            SearchReportedRow(failure, config, settings.useDeadtimeCorrection,
                              series_.theoreticalPosition, path, row, rowInFile_);
        if (failure.ErrorFlag) {
            series_.reason = messages.take();
        } else if (!reported) {
            ++series_.zeroBeamRows;
        } else if (withinDates(*reported, settings)) {
            series_.rows.push_back(std::move(*reported));
        }
    } catch (const ProgramEnded&) {
        throw;
    } catch (const std::exception& failed) {
        // The search for the series stops here with this message.
        series_.reason = failed.what();
    }
    if (!series_.reason.empty()) {
        series_.rows.clear();
        series_.rows.shrink_to_fit();
    }
}

SurveySeries SeriesBuilder::finish(const SurveySettings& settings) && {
    if (series_.reason.empty()) {
        series_.drift = drift::analyseDrift(cli::searchDriftRows(series_.rows), settings.drift);
        series_.judgement = judgeSeries(series_.drift, settings.rules);
    }
    return std::move(series_);
}

} // namespace varnex::survey

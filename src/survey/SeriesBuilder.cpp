/*
 * Gathers one series row by row and turns it into a result with its drift analysis and judgement.
 * The constructor takes over the key and what the installation made of it, add() filters and
 * stores rows that refer to shared labels by index, and finish() drops repeated rows, analyses the
 * rest and moves the result out, which leaves the builder spent. A non-empty reason is the stop
 * state between them: add() then only counts, and finish() skips the analysis.
 */
#include "survey/SeriesBuilder.h"

#include "commandline/OptionValues.h"
#include "commandline/SearchDriftRows.h"
#include "failure/FailureReporter.h"
#include "search/SearchRowRules.h"
#include "survey/CollectedMessages.h"
#include "survey/SurveyReportRows.h"
#include "survey/SurveyRun.h"

#include <bit>
#include <cstdint>
#include <exception>
#include <utility>

namespace varnex::survey {

namespace {

// With no bound set even an undated row passes; with either bound set it is left out. The range is
// half open: since 10 and before 20 take day 10 but not day 20.
bool withinDates(const std::optional<double>& dateTime, const SurveySettings& settings) {
    if (!settings.since && !settings.before)
        return true;
    if (!dateTime)
        return false;
    const double day = cli::jetDateDays(*dateTime);
    return (!settings.since || day >= *settings.since) &&
           (!settings.before || day < *settings.before);
}

// The same number to the bit: a label's numbers are written as stored.
bool same(double a, double b) {
    // Comparing bits lets a NaN equal an identical NaN, so such a row finds its label again
    // instead of adding a new one each time; 0.0 and -0.0 stay apart.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool holds(const SeriesLabel& label, const RunQueryRow& row) {
    return same(label.motor, row.Motor) && same(label.kilovolts, row.Kilovolts) &&
           same(label.standard, row.Numbers) && label.symbol == row.Symbol &&
           label.xray == row.Xray && label.crystal == row.Crystal;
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
    // The numbering restarts whenever the database changes, so the rows of one database must
    // arrive together: files A, A, B, A would number their rows 1, 2, 1, 1.
    if (file_ != fileIndex) {
        file_ = fileIndex;
        rowInFile_ = 0;
    }
    ++rowInFile_;
    // Counted ahead of the reason check, so the total still grows after the series has stopped.
    ++series_.rowsFound;
    if (!series_.reason.empty())
        return; // the search for it does not run, or has stopped
    FailureReporter failure(messages);
    // Discards anything left from earlier calls, so that a reason taken below holds this row's
    // messages only.
    messages.take();
    try {
        const std::optional<SearchRowNumbers> numbers =
            SearchReportedNumbers(failure, config, settings.useDeadtimeCorrection,
                                  series_.theoreticalPosition, path, row, rowInFile_);
        if (failure.ErrorFlag) {
            series_.reason = messages.take();
        } else if (!numbers) {
            // Having no numbers is not a failure while ErrorFlag is clear: the row is counted and
            // the series goes on.
            ++series_.zeroBeamRows;
        } else if (withinDates(row.DateTime, settings)) {
            // The dates are checked last, so a row outside them can still stop the series or count
            // as a zero-beam row.
            series_.rows.push_back(
                {row.DateTime, static_cast<std::uint32_t>(fileIndex), labelOf(row), *numbers});
        }
    } catch (const ProgramEnded&) {
        throw;
    } catch (const std::exception& failed) {
        // The search for the series stops here with this message.
        series_.reason = failed.what();
    }
    if (!series_.reason.empty()) {
        // Rows and labels go together, because the rows hold indexes into the labels; the counts
        // gathered so far stay.
        series_.rows.clear();
        series_.rows.shrink_to_fit();
        series_.labels.clear();
    }
}

std::uint32_t SeriesBuilder::labelOf(const RunQueryRow& row) {
    std::vector<SeriesLabel>& labels = series_.labels;
    if (label_ < labels.size() && holds(labels[label_], row))
        return label_;
    // When the scan finds nothing, label_ ends at the old size, which is the index the new label
    // gets: with three labels it stops at 3.
    for (label_ = 0; label_ < labels.size(); ++label_)
        if (holds(labels[label_], row))
            return label_;
    labels.push_back({row.Symbol, row.Xray, row.Motor, row.Crystal, row.Kilovolts, row.Numbers});
    return label_;
}

SurveySeries SeriesBuilder::finish(const SurveySettings& settings,
                                   const std::vector<SurveyFile>& files) && {
    if (series_.reason.empty()) {
        // A copy of a database repeats its rows: they are left out before
        // the drift analysis, each kept row named after its database.
        drift::DuplicateFilter duplicates;
        std::vector<drift::DriftRow> rows;
        for (std::size_t i = 0; i < series_.rows.size(); ++i) {
            const SurveyRow& row = series_.rows[i];
            const std::string& path = files[row.file].path;
            // The index i also counts the rows left out as repeats, so the numbers of the kept
            // rows can have gaps.
            drift::DriftRow drift = cli::searchDriftRow(reportValues(series_, row, {}), i);
            if (duplicates.repeated(*drift.stored, path))
                continue;
            drift.file = path;
            rows.push_back(std::move(drift));
        }
        series_.drift =
            drift::analyseDrift(std::move(rows), std::move(duplicates).take(), settings.drift);
        series_.judgement = judgeSeries(series_.drift, settings.rules);
    }
    // The move is spelled out because series_ is a member, not a local variable: without it the
    // whole series would be copied.
    return std::move(series_);
}

} // namespace varnex::survey

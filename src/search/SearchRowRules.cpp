/*
 * Turns one query row into the numbers of its report line, or into the finished row with its text.
 * Both public functions end in the same local routine, with a layer between that adds the database
 * and row to a refused number. An empty result has two meanings, a row without beam or a failed
 * deadtime correction, and ErrorFlag tells them apart, so callers test it first.
 */
#include "search/SearchRowRules.h"

#include "config/Configuration.h"
#include "failure/FailureReporter.h"
#include "misc/Numbers.h"
#include "platform/EscapedText.h"
#include "platform/RuntimeFailure.h"
#include "search/DeadtimeCorrection.h"
#include "search/SearchReport.h"
#include "search/StoredValue.h"

namespace varnex {

namespace {

// The checks run in a fixed order: count, deadtime, beam. A row without a count therefore throws
// even when its beam is zero.
std::optional<SearchRowNumbers> reportedNumbers(FailureReporter& failure,
                                                const Configuration& config,
                                                bool useDeadtimeCorrection,
                                                float theoreticalPosition, const std::string& path,
                                                const RunQueryRow& row, std::size_t rowNumber) {
    if (!row.OnCount)
        throw RuntimeFailure(SearchRowPlace(path, rowNumber) + " has no OnCount value");
    // raw keeps the stored count in single precision, while value is what the correction works on;
    // the report numbers take both.
    const float raw = storedSingle(*row.OnCount, "Count.OnCount");
    float value = raw;
    // Stays empty when the correction is off, and a row lacking a Deadtime is then accepted.
    std::optional<float> deadtime;
    if (useDeadtimeCorrection) {
        if (!row.Deadtime)
            throw RuntimeFailure(SearchRowPlace(path, rowNumber) + " has no Deadtime value");
        deadtime = storedSingle(*row.Deadtime, "Element.Deadtime");
        VarnexCorrectDataDeadTime(failure, useDeadtimeCorrection,
                                  config.settings.software.DeadtimeCorrectionType, value,
                                  *deadtime);
        if (failure.ErrorFlag)
            return std::nullopt;
    }
    // Must come before the comparison below: NaN > 0.0 is false, so a NaN beam would otherwise
    // pass for a zero-beam row.
    checkBeamReading(row.OnBeamCount, "Line.OnBeamCount");
    // A missing beam counts as 0.0. Missing, 0 and -0.5 all give nothing, while 0.001 is reported.
    if (!(row.OnBeamCount.value_or(0.0) > 0.0))
        return std::nullopt;
    return SearchReportNumbers(path, row, value, raw, deadtime, theoreticalPosition);
}

} // namespace

std::string SearchRowPlace(const std::string& path, std::size_t rowNumber) {
    return escapedName(path) + ": result row" + NumberText(static_cast<int>(rowNumber));
}

std::optional<SearchRowNumbers>
SearchReportedNumbers(FailureReporter& failure, const Configuration& config,
                      bool useDeadtimeCorrection, float theoreticalPosition,
                      const std::string& path, const RunQueryRow& row, std::size_t rowNumber) {
    // A stored number the report cannot hold is named with the database and the row.
    try {
        return reportedNumbers(failure, config, useDeadtimeCorrection, theoreticalPosition, path,
                               row, rowNumber);
    } catch (const StoredValueRefused& refused) {
        // Turns "Overflow: Count.OnCount is NaN" into "<database>: result row 3: Overflow:
        // Count.OnCount is NaN". The failures for a missing value name the row themselves and are
        // not caught here.
        throw RuntimeFailure(SearchRowPlace(path, rowNumber) + ": " + refused.what());
    }
}

std::optional<SearchReportRow> SearchReportedRow(FailureReporter& failure,
                                                 const Configuration& config,
                                                 bool useDeadtimeCorrection,
                                                 float theoreticalPosition, const std::string& path,
                                                 const RunQueryRow& row, std::size_t rowNumber) {
    const std::optional<SearchRowNumbers> numbers = SearchReportedNumbers(
        failure, config, useDeadtimeCorrection, theoreticalPosition, path, row, rowNumber);
    if (!numbers)
        return std::nullopt;
    SearchReportRow reported = SearchReportValues(path, row, *numbers);
    // The line is built from reported, so its values must be filled in first.
    reported.reportLine = SearchReportLine(config.files.ColumnSeparator, reported);
    return reported;
}

} // namespace varnex

#pragma once
// The search's rules for one row of its query, shared by the search run and
// the survey: the deadtime correction as chosen, the zero-beam rule and the
// report line with the Offset from the series' theoretical position.

#include "rundb/RunDatabase.h"
#include "search/SearchObserver.h"
#include "search/SearchReport.h"

#include <cstddef>
#include <optional>
#include <string>

namespace varnex {

struct Configuration;
struct FailureReporter;

// Where a result row is, for a message: "<database>: result row 3".
std::string SearchRowPlace(const std::string& path, std::size_t rowNumber);

// The report row of the query row numbered rowNumber (from 1) of the
// database at path, or nothing for a row measured without beam current
// above zero (counted in the record count, never reported). A row the
// report cannot hold throws RuntimeFailure naming the database, the row and
// the column; a deadtime correction that fails has shown its message and set
// ErrorFlag (nothing is returned).
std::optional<SearchReportRow> SearchReportedRow(FailureReporter& failure,
                                                 const Configuration& config,
                                                 bool useDeadtimeCorrection,
                                                 float theoreticalPosition, const std::string& path,
                                                 const RunQueryRow& row, std::size_t rowNumber);

// The same rules giving the numbers of the row's report line alone, for a
// caller that makes the line later (SearchReportValues, SearchReportLine).
std::optional<SearchRowNumbers>
SearchReportedNumbers(FailureReporter& failure, const Configuration& config,
                      bool useDeadtimeCorrection, float theoreticalPosition,
                      const std::string& path, const RunQueryRow& row, std::size_t rowNumber);

} // namespace varnex

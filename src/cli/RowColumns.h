#pragma once
// The columns of a row in the machine-readable outputs: the drift layer's
// list of a report row's columns (drift::kReportColumns, which the Drift
// window shows too), each with its value here.

#include "drift/ReportRowColumns.h"
#include "search/SearchObserver.h"

#include <array>
#include <string>

namespace varnex::cli {

// One value of a row: a text, a number written as its JSON number text, or nothing.
struct Cell {
    enum class Kind { Text, Number, Null } kind;
    std::string value;
};

struct RowColumn {
    const char* name; // the CSV header's and the JSON member's
    Cell (*cell)(const SearchReportRow&);
};

extern const std::array<RowColumn, drift::kReportColumns.size()> kRowColumns;

} // namespace varnex::cli

#pragma once
// The columns of a row in the machine-readable outputs, named as the CSV
// header and the JSON members name them.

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
    const char* name;
    Cell (*cell)(const SearchReportRow&);
};

extern const std::array<RowColumn, 15> kRowColumns;

} // namespace varnex::cli

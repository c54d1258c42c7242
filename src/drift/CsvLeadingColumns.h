#pragma once
// What every line of the drift's CSV files starts with: what was searched
// for and the given breaks, so that the files of several standards can be
// joined and each line read on its own.

#include "drift/CsvField.h"
#include "drift/DriftAnalysis.h"

#include <string>
#include <vector>

namespace varnex::drift {

// A column the drift's CSV files repeat on every line, before the line's own.
struct LeadingColumn {
    std::string name;
    std::string value;
};

// The names and the values of the leading columns, then of "breaks" (the
// given breaks as --break takes them, blank-separated) and "unit" (row or session), each
// followed by a comma.
struct CsvLead {
    std::string names;
    std::string values;
};
CsvLead csvLead(const DriftAnalysis& analysis, const std::vector<LeadingColumn>& leading);

} // namespace varnex::drift

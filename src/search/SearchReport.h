#pragma once
// The report of a search: one fixed-column, tab-separated line per count
// measured with a beam current above zero, under one heading line.

#include "search/RunDatabase.h"
#include "search/SearchObserver.h"

#include <optional>
#include <string>

namespace varnex {

struct Program;

// "DateTime", "Sym-Xray", "Spec-Xtal", "KeV", "Std", "OnCount", "Beam",
// "OnCount/Beam", "OnPeak", "Offset", each in its column's text pattern.
std::string SearchHeadingLine(const Program& p);

// The values and the report line of one query row. countValue is the row's
// count after any deadtime correction. An empty OnPeak, or a value beyond
// single precision, throws RuntimeFailure.
SearchReportRow SearchBuildReportRow(Program& p, const std::string& file, const RunQueryRow& row,
                                     float countValue, float countRaw,
                                     std::optional<float> deadtime, float theoreticalPosition);

} // namespace varnex

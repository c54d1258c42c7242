#pragma once
// The report of a search: one fixed-column, tab-separated line per count
// measured with a beam current above zero, under one heading line.

#include "rundb/RunDatabase.h"
#include "search/SearchObserver.h"

#include <optional>
#include <string>

namespace varnex {

struct FileLocations;

// "DateTime", "Sym-Xray", "Spec-Xtal", "KeV", "Std", "OnCount", "Beam",
// "OnCount/Beam", "OnPeak", "Offset", each in its column's text pattern.
std::string SearchHeadingLine(const FileLocations& files);

// The values and the report line of one query row. countValue is the row's
// count after any deadtime correction. An empty OnPeak throws RuntimeFailure;
// a value beyond single precision or a date no run database holds,
// StoredValueRefused naming the column.
SearchReportRow SearchBuildReportRow(const FileLocations& files, const std::string& file,
                                     const RunQueryRow& row, float countValue, float countRaw,
                                     std::optional<float> deadtime, float theoreticalPosition);

} // namespace varnex

#pragma once
// The report of a search: one fixed-column, tab-separated line per count
// measured with a beam current above zero, under one heading line.

#include "rundb/RunDatabase.h"
#include "search/SearchObserver.h"

#include <optional>
#include <string>
#include <string_view>

namespace varnex {

struct FileLocations;

// "DateTime", "Sym-Xray", "Spec-Xtal", "KeV", "Std", "OnCount", "Beam",
// "OnCount/Beam", "OnPeak", "Offset", each in its column's text pattern.
std::string SearchHeadingLine(const FileLocations& files);

// The numbers of one report line, besides the query row's own.
struct SearchRowNumbers {
    float onCount = 0;             // after any deadtime correction
    float onCountRaw = 0;          // Count.OnCount as stored, in single precision
    std::optional<float> deadtime; // Element.Deadtime; read only for the correction
    float beam = 0;
    float onCountPerBeam = 0;
    float onPeak = 0;
    float offset = 0;
};

// The numbers of one query row's report line, checked as the line needs them:
// an empty OnPeak throws RuntimeFailure; a value beyond single precision or a
// date no run database holds, StoredValueRefused naming the column.
// countValue is the row's count after any deadtime correction.
SearchRowNumbers SearchReportNumbers(const std::string& file, const RunQueryRow& row,
                                     float countValue, float countRaw,
                                     std::optional<float> deadtime, float theoreticalPosition);

// Sets the row's numbers to those given.
void SearchSetReportNumbers(SearchReportRow& row, const SearchRowNumbers& numbers);

// The values of a report row, its line still empty.
SearchReportRow SearchReportValues(const std::string& file, const RunQueryRow& row,
                                   const SearchRowNumbers& numbers);

// The report line of a row's values (checked by SearchReportNumbers), its
// columns separated by columnSeparator (FileLocations::ColumnSeparator).
std::string SearchReportLine(std::string_view columnSeparator, const SearchReportRow& row);

} // namespace varnex

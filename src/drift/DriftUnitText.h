#pragma once
// The words that say what the drift points stand for, the same in the
// terminal table, the JSON summary, the statistics CSV and the Drift window.

#include "drift/DriftAnalysis.h"
#include "drift/SegmentFields.h"

#include <string>

namespace varnex::drift {

// "row" or "session": the JSON summary's "unit" and the statistics CSV's column.
const char* unitName(DriftUnit unit);

// The points for a reader: "227 rows", or "45 session means of 227 rows".
std::string pointsText(const DriftAnalysis& analysis);

// A chart's title, naming session means when the points are.
std::string titleOfUnit(const std::string& title, DriftUnit unit);

// A column's heading for a reader: the segment's count counts sessions when
// the points are session means.
std::string columnHeading(const SegmentColumn& column, DriftUnit unit);

} // namespace varnex::drift

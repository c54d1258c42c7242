/*
 * Words the same analysis two ways: with rows as points the texts stay plain, with session means
 * they name the sessions too or instead.
 */
#include "drift/DriftUnitText.h"

#include <string_view>

namespace varnex::drift {

const char* unitName(DriftUnit unit) {
    return unit == DriftUnit::SessionMean ? "session" : "row";
}

std::string pointsText(const DriftAnalysis& analysis) {
    // "rows" even for one, as the table and the window always said.
    std::string rows = std::to_string(analysis.rowCount) + " rows";
    if (analysis.unit == DriftUnit::Row)
        return rows;
    // Each entry of rows is here one session, while rowCount still counts the measurements behind
    // the means.
    const std::size_t sessions = analysis.rows.size();
    return std::to_string(sessions) + (sessions == 1 ? " session mean of " : " session means of ") +
           rows;
}

std::string titleOfUnit(const std::string& title, DriftUnit unit) {
    if (unit == DriftUnit::Row)
        return title;
    return title.empty() ? "Session means" : title + ", session means";
}

std::string columnHeading(const SegmentColumn& column, DriftUnit unit) {
    // The string_view makes this a comparison of characters, not of pointers.
    if (unit == DriftUnit::SessionMean && column.name == std::string_view("count"))
        return "Sessions";
    return column.heading;
}

} // namespace varnex::drift

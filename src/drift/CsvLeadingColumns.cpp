/*
 * Builds the heading and the value prefix side by side, so that both hold the same columns in the
 * same order, each ending in a comma for the line's own columns to follow.
 */
#include "drift/CsvLeadingColumns.h"

#include "drift/DriftUnitText.h"

namespace varnex::drift {

CsvLead csvLead(const DriftAnalysis& analysis, const std::vector<LeadingColumn>& leading) {
    CsvLead lead;
    for (const LeadingColumn& column : leading) {
        lead.names += csvField(column.name) + ",";
        lead.values += csvField(column.value) + ",";
    }
    std::string breaks;
    for (const GivenBreak& given : analysis.givenBreaks)
        breaks += (breaks.empty() ? "" : " ") + givenBreakEntry(given);
    lead.names += "breaks,unit,";
    lead.values += csvField(breaks) + "," + unitName(analysis.unit) + ",";
    return lead;
}

} // namespace varnex::drift

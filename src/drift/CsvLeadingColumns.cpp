#include "drift/CsvLeadingColumns.h"

#include "drift/DriftUnitText.h"

namespace varnex::drift {

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char ch : text)
        quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return quoted + "\"";
}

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

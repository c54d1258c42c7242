#pragma once
// A finished search's rows as the drift analysis takes them, for every front
// end: the command line's --summary and --plot, the desktop's Drift window.

#include "drift/DriftRow.h"
#include "drift/SegmentFields.h"
#include "search/SearchObserver.h"

#include <string>
#include <vector>

namespace varnex::cli {

// The row of the report line numbered reportLine (from 0); its texts move over.
drift::DriftRow searchDriftRow(SearchReportRow row, std::size_t reportLine);
// Every row, numbered in their order (the report's).
std::vector<drift::DriftRow> searchDriftRows(const std::vector<SearchReportRow>& rows);

// What was searched for, as a chart's title names it:
// "Standard 14: Si ka, spectrometer 1, TAP, 15 kV".
std::string searchTitle(const SearchCriteria& criteria);
// The criteria the Drift window remembers break dates for:
// "Si ka 1 TAP 15 kV standard 14", the deadtime correction aside.
std::string searchCriteriaKey(const SearchCriteria& criteria);
// A file name for what was searched for, without extension, of letters,
// digits, '-', '.' and '_' alone: "Si-ka-1-TAP-15kV-std14".
std::string searchFileStem(const SearchCriteria& criteria);
// The criteria as the statistics CSV's leading columns: element, xray,
// spectrometer, crystal, kev, standard.
std::vector<drift::LeadingColumn> searchCriteriaColumns(const SearchCriteria& criteria);

} // namespace varnex::cli

#pragma once
// The search result as a document: CSV with one record per report line, or a
// JSON object with the conditions, the files of the walk and every row.

#include "search/SearchObserver.h"

#include <ostream>

namespace varnex::cli {

void writeSearchCsv(std::ostream& out, const SearchResult& result);
void writeSearchJson(std::ostream& out, const SearchResult& result);

} // namespace varnex::cli

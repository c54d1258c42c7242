#pragma once
// The one line standard error ends with after a search that began: whether
// the output is complete, how many rows it holds and what was left out.

#include "cli/CliSearchObserver.h"

#include <string>

namespace varnex::cli {

// "search complete: 227 rows written from 54 run databases of 56 files
// (2 skipped); 3 rows with a zero beam left out"; a search that could not
// read every directory is not complete. interrupted: Ctrl-C
// cancelled the search; datesGiven: --since or --until was given.
std::string closingLine(const SearchTally& tally, bool interrupted, bool datesGiven);

} // namespace varnex::cli

#pragma once
// varnex-cli --index-info: what the index holds.

#include "index/IndexLocation.h"

#include <iosfwd>
#include <string>

namespace varnex::cli {

// Writes the index's file, its databases, rows and size to out; what
// became of a damaged or unusable index goes to err. Returns the exit status.
int printIndexInfo(const index::IndexChoice& choice, std::ostream& out, std::ostream& err,
                   const std::string& programName);

} // namespace varnex::cli

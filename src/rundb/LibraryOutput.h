#pragma once
// What the database library (libmdb) writes to standard error while it reads
// a file. It reports a page it cannot read, or a usage map it cannot follow,
// only there, and then carries on as if the table had ended; a reader that
// captures that output tells with this whether data was left unread.

#include <string>
#include <string_view>

namespace varnex {

struct LibraryOutputVerdict {
    bool dataNotRead = false;
    // The first line that says so, control characters shown as '?'; empty
    // when nothing was lost.
    std::string line;
};

// Classifies the captured text line by line. Only notices known to be
// harmless (deprecation and option notes) are let through: any other line,
// "offset N is beyond EOF", "error: reading page N failed.", "warning: page N
// from map doesn't match: ..." and whatever else the library may print,
// means that data was not read.
LibraryOutputVerdict ClassifyLibraryOutput(std::string_view text);

} // namespace varnex

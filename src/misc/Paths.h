#pragma once
// File-name helpers; '/' is the separator.

#include <string>
#include <string_view>

namespace varnex {

struct Program;

// The last component ("" for a path ending in '/').
std::string MiscGetFileNameOnly(std::string_view path);
// The directory part with its final '/' ("" for a bare name).
std::string MiscGetPathOnly(std::string_view path);
// Refuses (warning, ErrorFlag) a path holding a reserved suite file name.
void MiscCheckName(Program& p, int mode, const std::string& path);

} // namespace varnex

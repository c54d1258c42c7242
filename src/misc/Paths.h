#pragma once
// File-name helpers; '/' is the separator.

#include <span>
#include <string>
#include <string_view>

namespace varnex {

struct FailureReporter;

// The suite's standard and user databases: the names MiscCheckName modes 1 and 2 let pass.
inline constexpr std::string_view StandardDatabaseName = "STANDARD.MDB";
inline constexpr std::string_view UserDatabaseName = "USER.MDB";

// The last component ("" for a path ending in '/', the whole text when it holds no '/').
std::string MiscGetFileNameOnly(std::string_view path);
// The directory part with its final '/' ("" for a bare name and for a path
// ending in '/'). The part ends before the first place where the last
// component starts a component, so "/RUN/RUN" gives "/".
std::string MiscGetPathOnly(std::string_view path);
// Refuses (warning, ErrorFlag) a path that contains a reserved suite file name
// (upper case, case-sensitive). Mode 1 lets the standard database name pass,
// mode 2 the user database name, mode 0 nothing.
void MiscCheckName(FailureReporter& failure, int mode, const std::string& path);
// The 23 reserved names: the suite's databases, data files and program name stems.
std::span<const std::string_view> MiscReservedNames();

// Makes the directory part of path current (everything before its last
// component); a blank path or one without a directory part changes nothing.
// No drives here. A failure shows its text titled "MiscChangePath".
void MiscChangePath(FailureReporter& failure, const std::string& path);

} // namespace varnex

#pragma once
// File-system helpers with the suite's Windows habits: names compare without
// regard to case, so an existing "kestrum.ini" serves for "KESTRUM.INI".

#include <string>
#include <string_view>
#include <vector>

namespace varnex {

// The path with its last component replaced by the spelling of an existing
// entry of that directory that matches it case-insensitively (an exact match
// wins). When no entry matches, the path is returned unchanged, so a new file
// gets the spelling given. Only the last component is resolved.
std::string resolveCaseInsensitive(const std::string& path);

// Existence tests after case-insensitive resolution.
bool pathExists(const std::string& path);      // file, directory or anything else
bool fileExists(const std::string& path);      // a regular file (or a link to one)
bool directoryExists(const std::string& path); // a directory (or a link to one)

// The path's directory entry is gone (as spelled, no case resolution). Only
// the entry counts: a link whose target is missing is still there.
bool entryGone(const std::string& path);

// Case-insensitive comparison in the order a directory listing uses.
bool lessCaseInsensitive(std::string_view a, std::string_view b);
bool equalsCaseInsensitive(std::string_view a, std::string_view b);

} // namespace varnex

#pragma once
// One value from an arbitrary INI file (a sibling program's, for instance).

#include <string>

namespace varnex {

struct FailureReporter;

// The value of key in section, defaultText when absent, as the 255-character
// value buffer holds it; no range test. A missing file shows "Unable to open
// file " and the path (warning, title "InitGetINIData"), sets ErrorFlag and
// gives empty text; the caller decides what that means.
std::string InitGetINIData(FailureReporter& failure, const std::string& file,
                           const std::string& section, const std::string& key,
                           const std::string& defaultText);

} // namespace varnex

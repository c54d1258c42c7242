#pragma once
// The texts of the about box and the suite's program icons.

#include <string>

namespace varnex::app {

// One line per item, each ended by CR LF: the program and version, the
// platform, the makers, the acknowledgements and where to get support.
std::string aboutText(const std::string& executableName, float programVersion);

// The disclaimer of liability and of warranties.
std::string disclaimerText();

// The image of the suite's icon list a window of the program called
// programName carries: the program's own (5) when the suite knows the name,
// else the suite's (7).
int programIconNumber(const std::string& programName);

inline constexpr int kVarnexIcon = 5;
inline constexpr int kSuiteIcon = 7;

} // namespace varnex::app

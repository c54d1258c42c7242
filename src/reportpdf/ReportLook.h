#pragma once
// The fonts, colours and spaces of the report's pages, in the page's units
// (pixels at 96 dpi, the resolution the charts' widgets are laid out for).

#include <QColor>
#include <QFont>

namespace varnex::reportpdf {

inline constexpr int kResolution = 96;
inline constexpr double kMarginMillimetres = 14;
inline constexpr double kGap = 10;    // between blocks
inline constexpr double kPadding = 3; // inside a table's cell

// A font of the application's family at that size in points.
QFont reportFont(double points, bool bold = false);

// A status word's colour, as the Survey window shows it: red for out,
// orange for warn, grey for unknown and too few, green for ok.
QColor statusColour(const std::string& status);

} // namespace varnex::reportpdf

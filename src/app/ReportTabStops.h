#pragma once
// Where the log box's tab stops stand so that the report lines up under its
// heading. The report's cells are padded to a few characters, but a heading
// such as "OnCount/Beam" is wider than its numbers and than the box's fixed
// tab distance: with evenly spaced stops a heading's text ends on a later
// stop than its column's values, and each such cell shifts the rest of the
// heading right. A stop at each column's right edge, measured on the heading
// in the log's font, puts a heading and its values flush right on it.

#include <QList>
#include <QTextOption>

class QFont;
class QString;

namespace varnex::app {

// The right-aligned stops of the columns after the first, one per tab of
// headingLine, each a gap's width beyond the column before it.
QList<QTextOption::Tab> reportTabStops(const QString& headingLine, const QFont& font);

} // namespace varnex::app

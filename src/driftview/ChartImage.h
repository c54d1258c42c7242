#pragma once
// Saves a widget's picture: an SVG drawing for a name ending in .svg, else a
// bitmap in the format the name's extension names (PNG).

#include <QString>

class QWidget;

namespace varnex::driftview {

// Empty when written, else what went wrong.
QString saveWidgetPicture(QWidget& widget, const QString& path, const QString& title);

} // namespace varnex::driftview

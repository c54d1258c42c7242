#pragma once
// Saves a widget's picture: an SVG drawing for a name ending in .svg (in any
// case), else a PNG bitmap. The picture is made in memory and written whole
// or not at all (platform/ReplacedFile.h).

#include <QString>

#include <string>

class QWidget;

namespace varnex::driftview {

// path: bytes, as the system takes a file name. Empty when written, else
// "cannot write <path>: <why>".
std::string saveWidgetPicture(QWidget& widget, const std::string& path, const QString& title);

} // namespace varnex::driftview

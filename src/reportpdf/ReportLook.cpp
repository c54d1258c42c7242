#include "reportpdf/ReportLook.h"

#include <QGuiApplication>

#include <string>

namespace varnex::reportpdf {

QFont reportFont(double points, bool bold) {
    QFont font = QGuiApplication::font();
    font.setPointSizeF(points);
    font.setBold(bold);
    // No ligatures: the text copied or searched in the document is the text written.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QColor statusColour(const std::string& status) {
    if (status == "out")
        return {0xc6, 0x28, 0x28};
    if (status == "warn")
        return {0xb0, 0x6a, 0x00};
    if (status == "ok")
        return {0x2e, 0x7d, 0x32};
    return {0x55, 0x55, 0x55};
}

} // namespace varnex::reportpdf

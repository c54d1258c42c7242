#include "driftview/ChartImage.h"

#include "driftview/SvgTextRuns.h"

#include "platform/AsciiCase.h"
#include "platform/ReplacedFile.h"

#include <QBuffer>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <QWidget>

#include <string_view>

namespace varnex::driftview {

namespace {

// The name's bytes decide, not a text decoded from them.
bool namesSvgDrawing(std::string_view path) {
    return toLowerAscii(path).ends_with(".svg");
}

// Empty when the drawing cannot start.
QByteArray svgDrawing(QWidget& widget, const QString& title) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&bytes);
    svg.setSize(widget.size());
    svg.setViewBox(widget.rect());
    svg.setTitle(title);
    // The text is laid out for the widget's resolution: at the drawing's own
    // (72 dpi) its font sizes would be smaller than the places Qt gave it.
    svg.setResolution(widget.logicalDpiY());
    QPainter painter;
    if (!painter.begin(&svg))
        return {};
    widget.render(&painter);
    painter.end();
    return joinedTextRuns(bytes.data());
}

// Empty when the bitmap cannot be encoded.
QByteArray pngBitmap(QWidget& widget) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    return widget.grab().save(&bytes, "PNG") ? bytes.data() : QByteArray();
}

} // namespace

std::string saveWidgetPicture(QWidget& widget, const std::string& path, const QString& title) {
    const QByteArray picture =
        namesSvgDrawing(path) ? svgDrawing(widget, title) : pngBitmap(widget);
    if (picture.isEmpty())
        return cannotWrite(path, "the picture cannot be drawn");
    const std::string problem = replaceFile(
        path, std::string_view(picture.constData(), static_cast<std::size_t>(picture.size())));
    return problem.empty() ? problem : cannotWrite(path, problem);
}

} // namespace varnex::driftview

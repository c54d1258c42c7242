#include "driftview/ChartImage.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <QWidget>

namespace varnex::driftview {

QString saveWidgetPicture(QWidget& widget, const QString& path, const QString& title) {
    const QString cannot = QStringLiteral("cannot write %1").arg(path);
    if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(widget.size());
        svg.setViewBox(widget.rect());
        svg.setTitle(title);
        QPainter painter;
        if (!painter.begin(&svg))
            return cannot;
        widget.render(&painter);
        painter.end();
        const QFileInfo written(path);
        return written.exists() && written.size() > 0 ? QString() : cannot;
    }
    return widget.grab().save(path) ? QString() : cannot;
}

} // namespace varnex::driftview

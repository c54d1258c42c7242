#pragma once
// The pages of the report as they are drawn: each begun with the running
// header above a rule and its number ("Page 2 of 14") at the foot; what a
// page holds goes in between.

#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace varnex::reportpdf {

class PageFrame {
  public:
    // pages: how many the document will have, for the page numbers.
    PageFrame(QPagedPaintDevice& device, QPainter& painter, QString header, QString footer,
              int pages);

    // Begins the next page (the first on the first call) and draws its frame.
    void beginPage();
    // Where a page's contents go.
    QRectF contents() const;
    int page() const { return page_; }

  private:
    QPagedPaintDevice& device_;
    QPainter& painter_;
    QString header_;
    QString footer_;
    int pages_;
    int page_ = 0;
};

} // namespace varnex::reportpdf

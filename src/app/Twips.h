#pragma once
// Window geometry given in twips (1440 to the inch) placed in pixels at the
// screen's resolution. The designs assume a small bitmap font: a desktop font
// that is taller widens every place and size alike, so nothing overlaps.

#include <QRect>

class QWidget;

namespace varnex::app {

class Twips {
  public:
    // The scale for widgets showing font (the window's own font).
    explicit Twips(const QWidget& window);
    int operator()(int twips) const;
    QRect rect(int left, int top, int width, int height) const;
    // Places child at the twip rectangle.
    void place(QWidget& child, int left, int top, int width, int height) const;

  private:
    double pixelsPerTwip_;
};

// Centres a window on its screen, as the suite centres its windows.
void centerOnScreen(QWidget& window);

// The desktop's own font in bold: the windows' font.
void useBoldDesktopFont(QWidget& window);

} // namespace varnex::app

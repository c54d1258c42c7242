/*
 * Converts design measurements to pixels with one scale, worked out when a Twips is built. A font
 * set on the window later does not change it, so useBoldDesktopFont belongs before the
 * construction.
 */
#include "app/Twips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace varnex::app {

namespace {

constexpr double kTwipsPerInch = 1440.0;
// The line height of the designs' 8-point sans serif bitmap font, in pixels at 96 dpi.
constexpr double kDesignLineHeight = 13.0;

} // namespace

Twips::Twips(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // The design's line height is scaled to the screen first, so resolution is not counted twice:
    // at 96 dpi a 26-pixel font doubles the scale, at 192 dpi it leaves it alone. A smaller font
    // never shrinks the layout.
    const double fontFactor =
        std::max(1.0, QFontMetrics(window.font()).height() / (kDesignLineHeight * dpi / 96.0));
    pixelsPerTwip_ = dpi / kTwipsPerInch * fontFactor;
}

int Twips::operator()(int twips) const {
    return static_cast<int>(std::lround(twips * pixelsPerTwip_));
}

QRect Twips::rect(int left, int top, int width, int height) const {
    return {(*this)(left), (*this)(top), (*this)(width), (*this)(height)};
}

void Twips::place(QWidget& child, int left, int top, int width, int height) const {
    child.setGeometry(rect(left, top, width, height));
}

void centerOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // The frame's size, because move() places the frame's corner.
    const QSize size = window.frameGeometry().size();
    window.move(area.x() + (area.width() - size.width()) / 2,
                area.y() + (area.height() - size.height()) / 2);
}

void useBoldDesktopFont(QWidget& window) {
    QFont font = QApplication::font();
    font.setBold(true);
    window.setFont(font);
}

} // namespace varnex::app

#pragma once
// Where a window opens: its design size, cut to the room the screen leaves
// (at 200 % a 2560x1600 screen has 1280x800 device-independent pixels, less
// the panels), centred over its parent and kept on that screen.

#include <QMargins>
#include <QRect>
#include <QSize>

namespace varnex::driftview {

// The window's inner geometry. frame: what the window system adds around
// it; parentFrame: the parent's outer geometry, empty for a window without one
// (centred on the screen).
QRect placedWindow(QSize design, QMargins frame, QRect parentFrame, QRect available);

} // namespace varnex::driftview

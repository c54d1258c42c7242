#include "driftview/WindowPlacement.h"

#include <algorithm>

namespace varnex::driftview {

QRect placedWindow(QSize design, QMargins frame, QRect parentFrame, QRect available) {
    const QSize room = available.marginsRemoved(frame).size();
    const QSize inner = design.boundedTo(room).expandedTo(QSize(1, 1));
    QRect outer(QPoint(), inner.grownBy(frame));
    outer.moveCenter(parentFrame.isEmpty() ? available.center() : parentFrame.center());
    // Kept on the screen: a parent near an edge does not push the window's buttons off.
    outer.moveLeft(std::clamp(outer.left(), available.left(),
                              std::max(available.left(), available.right() - outer.width() + 1)));
    outer.moveTop(std::clamp(outer.top(), available.top(),
                             std::max(available.top(), available.bottom() - outer.height() + 1)));
    return outer.marginsRemoved(frame);
}

} // namespace varnex::driftview

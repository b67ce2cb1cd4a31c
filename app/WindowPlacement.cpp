#include "WindowPlacement.h"

#include <algorithm>

QRect PlaceOnDesktop(QSize window, QSize minimum, const QRect& available) {
    const QSize size(std::max(minimum.width(), std::min(window.width(), available.width())),
                     std::max(minimum.height(), std::min(window.height(), available.height())));
    // Odd leftovers put the extra pixel right and below, as centring on the desktop always has.
    return QRect(available.x() + (available.width() - size.width()) / 2,
                 available.y() + (available.height() - size.height()) / 2, size.width(),
                 size.height());
}

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowPlacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

QRect PlaceOnDesktop(QSize window, QSize minimum, const QRect& available) {
    const QSize size(std::max(minimum.width(), std::min(window.width(), available.width())),
                     std::max(minimum.height(), std::min(window.height(), available.height())));
    // Odd leftovers put the extra pixel right and below. A window that cannot fit at all keeps
    // its title bar on the area, where it can be taken.
    return QRect(available.x() + std::max(0, (available.width() - size.width()) / 2),
                 available.y() + std::max(0, (available.height() - size.height()) / 2),
                 size.width(), size.height());
}

void CentreOnDesktop(QWidget& window) {
    window.setGeometry(
        PlaceOnDesktop(window.size(), window.minimumSize(), window.screen()->availableGeometry()));
}

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where the main window opens on a desktop whose free area (without panels and docks) is
// `available`: centred in it at its own size, or, where that does not fit, at the largest size
// that does, never below `minimum` (then from the area's top-left corner). Pure, so a test can try
// any screen.
QRect PlaceOnDesktop(QSize window, QSize minimum, const QRect& available);

// Places `window` so on the free area of its screen.
void CentreOnDesktop(QWidget& window);

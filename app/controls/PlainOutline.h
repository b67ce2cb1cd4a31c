// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// A plain outline of `lineWidth` pixels along the inside of `rect`, as the toolkit's
// qDrawPlainRect draws it.
void DrawPlainOutline(QPainter* painter, const QRect& rect, const QColor& color, int lineWidth = 1);

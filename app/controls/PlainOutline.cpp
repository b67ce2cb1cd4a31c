// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlainOutline.h"

#include <QPaintDevice>
#include <QPainter>
#include <qdrawutil.h>

void DrawPlainOutline(QPainter* painter, const QRect& rect, const QColor& color, int lineWidth) {
    // The toolkit strokes the outline pixel by pixel, which for the frame of a whole window costs
    // more than the rest of its painting. Unscaled, unblended and opaque, the same pixels are four
    // filled runs per ring. A scaled screen keeps the toolkit's own drawing, which puts the lines
    // on whole device pixels, and so does a translucent colour, which the toolkit blends twice
    // where its lines meet.
    const bool plain = painter->device()->devicePixelRatio() == 1 &&
                       painter->transform().type() <= QTransform::TxTranslate &&
                       !painter->testRenderHint(QPainter::Antialiasing) && color.alpha() == 255;
    if (!plain) {
        qDrawPlainRect(painter, rect, color, lineWidth);
        return;
    }
    for (int i = 0; i < lineWidth; ++i) {
        // Rings that meet leave nothing to fill, as the toolkit leaves nothing to stroke.
        const QRect ring = rect.adjusted(i, i, -i, -i);
        painter->fillRect(ring.left(), ring.top(), ring.width(), 1, color);
        painter->fillRect(ring.left(), ring.bottom(), ring.width(), 1, color);
        painter->fillRect(ring.left(), ring.top(), 1, ring.height(), color);
        painter->fillRect(ring.right(), ring.top(), 1, ring.height(), color);
    }
}

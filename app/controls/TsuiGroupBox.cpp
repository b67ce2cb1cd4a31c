// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TsuiGroupBox.h"

#include "PlainOutline.h"
#include "WindowFaces.h"
#include "suiStyle.h"

#include <QEvent>
#include <QFontInfo>
#include <QPainter>

namespace {

// Clear space on each side of the caption, so the line does not touch its first or last glyph.
constexpr int CaptionGapPadding = 1;

// A child that fills the box keeps this far from its left, right and bottom edges: the frame line
// and two pixels inside it.
constexpr int ClientInset = 3;
// ... and starts this far below the caption's character height: 18 under a caption of 13 px, 16
// under one of 11 px.
constexpr int ClientBelowCaption = 5;

// The frame line's row: halfway down the caption.
int GroupFrameTop(int captionPixels) {
    return captionPixels / 2;
}

// The run of the top line left open for the caption, from its first to its last pixel column.
QLine GroupCaptionGap(int captionWidth, int captionPixels) {
    const int y = GroupFrameTop(captionPixels);
    return QLine(TsuiGroupBox::CaptionX - CaptionGapPadding, y,
                 TsuiGroupBox::CaptionX + captionWidth - 1 + CaptionGapPadding, y);
}

} // namespace

QRect GroupClientRect(const QSize& box, int captionPixels) {
    const int top = captionPixels + ClientBelowCaption;
    return QRect(ClientInset, top, qMax(0, box.width() - 2 * ClientInset),
                 qMax(0, box.height() - top - ClientInset));
}

TsuiGroupBox::TsuiGroupBox(QWidget* parent)
    : QWidget(parent) {
    setFont(FontOf(faces::GroupCaption));
}

void TsuiGroupBox::setUIStyle(TsuiUIStyle style) {
    m_uiStyle = style;
    update();
}

void TsuiGroupBox::setCaption(const QString& caption) {
    m_caption = caption;
    setAccessibleName(caption);
    update();
}

// The styles differ for a group box only in these two colours.
QColor TsuiGroupBox::fontColor() const {
    if (m_fontColor.isValid())
        return m_fontColor;
    return m_uiStyle == WinXP ? QColor(0x0246CF) : QColor(Qt::black);
}

void TsuiGroupBox::setFontColor(const QColor& color) {
    m_fontColor = color;
    update();
}

QColor TsuiGroupBox::borderColor() const {
    if (m_borderColor.isValid())
        return m_borderColor;
    return m_uiStyle == WinXP ? QColor(0x686868) : QColor(Qt::black);
}

void TsuiGroupBox::setBorderColor(const QColor& color) {
    m_borderColor = color;
    update();
}

int TsuiGroupBox::captionPixels() const {
    const int set = font().pixelSize();
    return set > 0 ? set : QFontInfo(font()).pixelSize();
}

QRect TsuiGroupBox::clientRect() const {
    return GroupClientRect(size(), captionPixels());
}

void TsuiGroupBox::layoutChildren() {
    const QRect client = clientRect();
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        const auto* aligned = dynamic_cast<const TAligned*>(widget);
        if (aligned && aligned->align() == TAligned::alClient)
            widget->setGeometry(client);
    }
}

bool TsuiGroupBox::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::LayoutRequest:
    case QEvent::ChildPolished:
        layoutChildren();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TsuiGroupBox::paintEvent(QPaintEvent*) {
    const QRect r = rect();
    const int pixels = captionPixels();
    const int top = GroupFrameTop(pixels);
    const QFontMetrics metrics = fontMetrics();
    const int captionWidth = m_caption.isEmpty() ? 0 : metrics.horizontalAdvance(m_caption);

    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The frame line, whole pixels; the top line leaves room for the caption. The room reaches
    // from the top to a row below the line: on a scaled screen the line may be drawn over more
    // device rows than its own logical one, and none of them may cross the caption.
    if (captionWidth > 0) {
        const QLine gap = GroupCaptionGap(captionWidth, pixels);
        const QRect room(QPoint(gap.x1(), r.top()), QPoint(gap.x2(), gap.y1() + 1));
        p.setClipRegion(QRegion(r).subtracted(room));
    }
    DrawPlainOutline(&p, QRect(QPoint(r.left(), top), r.bottomRight()), borderColor());
    p.setClipping(false);

    if (captionWidth > 0) {
        p.setPen(fontColor());
        p.drawText(QRect(CaptionX, 0, qMax(captionWidth, r.width() - CaptionX), metrics.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
    }
}

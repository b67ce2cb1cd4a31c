// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TXiButton.h"

#include "PlainOutline.h"
#include "WindowFaces.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

#include <array>

namespace {
// The sunny colours, a row per look in XiLook's order: face, grad, light, dark, border, text. In
// the pressed row the light colour is the darker one, so the bevel reads sunken.
constexpr QRgb NeoSun[4][6] = {
    {0xFFFFF0, 0xF9D820, 0xFFFFF2, 0xBBBB00, 0x646400, 0x000000}, // normal
    {0xFFFCD5, 0xDCBC05, 0xFFFFCC, 0xA6A600, 0x646400, 0x000000}, // hot
    {0xF5D105, 0xFBF066, 0x848400, 0xFFF366, 0x646400, 0x000000}, // pressed
    {0xEEEEEE, 0xFFFFFF, 0xFFFFFF, 0xD2D2D2, 0x808080, 0x808080}, // disabled
};
constexpr QRgb FocusRectColor = 0xBBBB00;
// The focus mark stands this far inside the button's edges, clear of the ring and the bevel.
constexpr int FocusInset = 3;
// How far the caption moves right and down while the button is pressed.
constexpr int PressedShift = 1;
// A button sized to its caption: the caption with this much room around it, but never smaller
// than a dialog's push button.
constexpr QSize CaptionRoom(16, 10);
constexpr QSize SmallestSize(75, 25);
} // namespace

TXiButton::TXiButton(QWidget* parent)
    : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The button has no face of its own in this window: it shows the window's.
    setFont(FontOf(faces::Window));
}

const XiColorSet& TXiButton::colors(XiLook look) {
    static const auto sets = [] {
        std::array<XiColorSet, 4> sets;
        for (std::size_t i = 0; i < sets.size(); ++i) {
            const QRgb* row = NeoSun[i];
            sets[i] = {QColor(row[0]), QColor(row[1]), QColor(row[2]),
                       QColor(row[3]), QColor(row[4]), QColor(row[5])};
        }
        return sets;
    }();
    return sets[std::size_t(look)];
}

XiLook TXiButton::look() const {
    if (!isEnabled())
        return XiLook::Disabled;
    if (isDown())
        return XiLook::Pressed;
    return m_pointerOver ? XiLook::Hot : XiLook::Normal;
}

QSize TXiButton::sizeHint() const {
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    return (text + CaptionRoom).expandedTo(SmallestSize);
}

void TXiButton::paintEvent(QPaintEvent*) {
    const XiLook shown = look();
    const XiColorSet& c = colors(shown);
    const QRect r = rect();

    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Face: the gradient runs from the centre of the top row to the centre of the bottom row, so
    // those two rows carry the face and grad colours themselves.
    QLinearGradient face(0, r.top() + 0.5, 0, r.bottom() + 0.5);
    face.setColorAt(0, c.face);
    face.setColorAt(1, c.grad);
    p.fillRect(r, face);

    // The outer ring, then the bevel just inside it: whole pixel rows and columns.
    DrawPlainOutline(&p, r, c.border);
    const QRect b = r.adjusted(1, 1, -1, -1);
    p.fillRect(b.left(), b.top(), b.width(), 1, c.light);
    p.fillRect(b.left(), b.top(), 1, b.height(), c.light);
    p.fillRect(b.left(), b.bottom(), b.width(), 1, c.dark);
    p.fillRect(b.right(), b.top(), 1, b.height(), c.dark);

    // The caption is centred, a little further right and down while pressed.
    p.setPen(c.text);
    p.drawText(shown == XiLook::Pressed ? r.translated(PressedShift, PressedShift) : r,
               Qt::AlignCenter | Qt::TextSingleLine, text());

    if (hasFocus())
        DrawPlainOutline(&p, r.adjusted(FocusInset, FocusInset, -FocusInset, -FocusInset),
                         QColor(FocusRectColor));
}

void TXiButton::keyPressEvent(QKeyEvent* event) {
    // Enter clicks at once, also when held; there is no default button to pass it on to.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// While the left button is held the window system sends no enter or leave, so the pointer's
// place is followed through the moves that the press grabs.
void TXiButton::mousePressEvent(QMouseEvent* event) {
    setPointerOver(hitButton(event->position().toPoint()));
    QAbstractButton::mousePressEvent(event);
}

void TXiButton::mouseMoveEvent(QMouseEvent* event) {
    setPointerOver(hitButton(event->position().toPoint()));
    QAbstractButton::mouseMoveEvent(event);
}

void TXiButton::mouseReleaseEvent(QMouseEvent* event) {
    setPointerOver(hitButton(event->position().toPoint()));
    QAbstractButton::mouseReleaseEvent(event);
}

void TXiButton::enterEvent(QEnterEvent* event) {
    setPointerOver(true);
    QAbstractButton::enterEvent(event);
}

void TXiButton::leaveEvent(QEvent* event) {
    setPointerOver(false);
    QAbstractButton::leaveEvent(event);
}

void TXiButton::setPointerOver(bool over) {
    if (m_pointerOver == over)
        return;
    m_pointerOver = over;
    update();
}

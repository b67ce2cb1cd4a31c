#include "TXiButton.h"

#include "Fonts.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <qdrawutil.h>

using namespace Qt::StringLiterals;

XiLook XiLookFor(bool enabled, bool down, bool pointerOver, bool hotTrack) {
    if (!enabled)
        return XiLook::Disabled;
    if (down)
        return XiLook::Pressed;
    if (pointerOver && hotTrack)
        return XiLook::Hot;
    return XiLook::Normal;
}

XiGeometry XiGeometryFor(const QSize& size, bool pressed) {
    const QRect whole(QPoint(0, 0), size);
    XiGeometry g;
    g.ring = whole;
    g.bevel = whole.adjusted(1, 1, -1, -1);
    g.caption = pressed ? whole.translated(1, 1) : whole;
    g.focusRect = whole.adjusted(3, 3, -3, -3);
    return g;
}

namespace {
// The sunny preset, a row per look in XiLook's order: face, grad, light, dark, border, text. In
// the pressed row the light colour is the darker one, so the bevel reads sunken.
constexpr QRgb NeoSun[4][6] = {
    {0xFFFFF0, 0xF9D820, 0xFFFFF2, 0xBBBB00, 0x646400, 0x000000}, // normal
    {0xFFFCD5, 0xDCBC05, 0xFFFFCC, 0xA6A600, 0x646400, 0x000000}, // hot
    {0xF5D105, 0xFBF066, 0x848400, 0xFFF366, 0x646400, 0x000000}, // pressed
    {0xEEEEEE, 0xFFFFFF, 0xFFFFFF, 0xD2D2D2, 0x808080, 0x808080}, // disabled
};
constexpr QRgb NeoSunFocusRect = 0xBBBB00;
} // namespace

TXiButton::TXiButton(QWidget* parent)
    : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The button sets no face of its own in this window: it shows the window's font.
    setFont(PixelFont(u"MS Sans Serif"_s, 11));
    setColorScheme(csNeoSun);
}

void TXiButton::setColorScheme(TColorScheme scheme) {
    m_scheme = scheme;
    if (scheme == csCustom)
        return;
    for (std::size_t look = 0; look < m_sets.size(); ++look) {
        const QRgb* row = NeoSun[look];
        m_sets[look] = {QColor(row[0]), QColor(row[1]), QColor(row[2]),
                        QColor(row[3]), QColor(row[4]), QColor(row[5])};
    }
    m_focusRect = QColor(NeoSunFocusRect);
    update();
}

void TXiButton::setColor(XiLook look, QColor XiColorSet::*part, const QColor& color) {
    QColor& target = m_sets[std::size_t(look)].*part;
    if (target == color)
        return;
    target = color;
    m_scheme = csCustom;
    update();
}

void TXiButton::setColorFocusRect(const QColor& color) {
    if (m_focusRect == color)
        return;
    m_focusRect = color;
    m_scheme = csCustom;
    update();
}

void TXiButton::setGradient(bool on) {
    m_gradient = on;
    update();
}

void TXiButton::setHotTrack(bool on) {
    m_hotTrack = on;
    update();
}

void TXiButton::setCtl3D(bool on) {
    m_ctl3D = on;
    update();
}

XiLook TXiButton::look() const {
    return XiLookFor(isEnabled(), isDown(), m_pointerOver, m_hotTrack);
}

QSize TXiButton::sizeHint() const {
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    return QSize(qMax(75, text.width() + 16), qMax(25, text.height() + 10));
}

void TXiButton::paintEvent(QPaintEvent*) {
    const XiLook shown = look();
    const XiColorSet& c = colors(shown);
    const XiGeometry g = XiGeometryFor(rect().size(), shown == XiLook::Pressed);

    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Face: the gradient runs from the centre of the top row to the centre of the bottom row, so
    // those two rows carry the face and grad colours themselves.
    const QRect r = rect();
    if (m_gradient) {
        QLinearGradient face(0, r.top() + 0.5, 0, r.bottom() + 0.5);
        face.setColorAt(0, c.face);
        face.setColorAt(1, c.grad);
        p.fillRect(r, face);
    } else {
        p.fillRect(r, c.face);
    }

    // Ring, then the bevel just inside it: whole pixel rows and columns.
    qDrawPlainRect(&p, g.ring, c.border);
    if (m_ctl3D) {
        const QRect& b = g.bevel;
        p.fillRect(b.left(), b.top(), b.width(), 1, c.light);
        p.fillRect(b.left(), b.top(), 1, b.height(), c.light);
        p.fillRect(b.left(), b.bottom(), b.width(), 1, c.dark);
        p.fillRect(b.right(), b.top(), 1, b.height(), c.dark);
    }

    p.setPen(c.text);
    p.drawText(g.caption, Qt::AlignCenter | Qt::TextSingleLine, text());

    if (hasFocus())
        qDrawPlainRect(&p, g.focusRect, m_focusRect);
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

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TsuiTitleBar.h"

#include "AppIcon.h"
#include "PictureFiles.h"
#include "TitlePictures.h"

#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
using pictures::ButtonSize;
constexpr int ButtonTop = 2;
// The control box stands this far in from the title bar's left end; the icon stands as far in
// from the box's left, and the caption as far right of the icon.
constexpr int ControlBoxLeft = 3;
constexpr int IconInset = 3;
constexpr int CaptionAfterIcon = 3;
constexpr int IconSize = 16;
// The close button stands at the right end, the minimise button to its left: each a button's
// width and one clear pixel column after it.
constexpr int ButtonPitch = ButtonSize + 1;
const QString Ellipsis = u"..."_s;
} // namespace

TitleButtonPictures::TitleButtonPictures(TitleButtonKind kind, TitleButtonLook look)
    : m_hasPictures(kind != TitleButtonKind::ControlBox)
    , m_kind(kind)
    , m_look(look) {}

const QPixmap& TitleButtonPictures::forScale(qreal devicePixelRatio) const {
    if (!m_hasPictures)
        return m_coarse;
    QPixmap& picture = devicePixelRatio <= 1 ? m_coarse : m_fine;
    if (picture.isNull())
        picture =
            QPixmap::fromImage(TitleButtonPicture(m_kind, m_look, devicePixelRatio <= 1 ? 1 : 2));
    return picture;
}

QRect TitleBarControlBoxRect() {
    return {ControlBoxLeft, ButtonTop, ButtonSize, ButtonSize};
}

QRect TitleBarIconRect() {
    return {ControlBoxLeft + IconInset, ButtonTop, IconSize, IconSize};
}

QRect TitleBarMinimizeRect(int width) {
    return {width - 2 * ButtonPitch, ButtonTop, ButtonSize, ButtonSize};
}

QRect TitleBarCloseRect(int width) {
    return {width - ButtonPitch, ButtonTop, ButtonSize, ButtonSize};
}

QRect TitleBarCaptionRect(int width, bool withIcon, int textHeight) {
    const int left =
        withIcon ? TitleBarIconRect().right() + CaptionAfterIcon : TitleBarIconRect().left();
    const int right = TitleBarMinimizeRect(width).left();
    return {left, ButtonTop, std::max(0, right - left), textHeight};
}

QString ElideCaption(const QString& caption, int available,
                     const std::function<int(const QString&)>& textWidth) {
    if (textWidth(caption) <= available)
        return caption;
    // Longest leading part that still fits with the dots; never half a surrogate pair.
    qsizetype fits = 0;
    for (qsizetype n = 1; n < caption.size(); ++n) {
        if (caption.at(n).isLowSurrogate())
            continue;
        if (textWidth(caption.left(n) + Ellipsis) > available)
            break;
        fits = n;
    }
    return caption.left(fits) + Ellipsis;
}

TsuiTitleButton::TsuiTitleButton(TitleButtonKind kind, QWidget* parent)
    : QAbstractButton(parent)
    , m_kind(kind)
    , m_normal(kind, TitleButtonLook::Normal)
    , m_hot(kind, TitleButtonLook::Hot)
    , m_down(kind, TitleButtonLook::Down) {
    setFocusPolicy(Qt::NoFocus);
    // Not the title bar's cursor, which may be showing a resize arrow.
    setCursor(Qt::ArrowCursor);
    switch (kind) {
    case TitleButtonKind::ControlBox:
        setAccessibleName(u"Pencere menüsü"_s);
        break;
    case TitleButtonKind::Close:
        setAccessibleName(u"Kapat"_s);
        break;
    case TitleButtonKind::Minimize:
        setAccessibleName(u"Simge durumuna küçült"_s);
        break;
    }
}

QSize TsuiTitleButton::sizeHint() const {
    return {ButtonSize, ButtonSize};
}

void TsuiTitleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_kind == TitleButtonKind::ControlBox) {
        const QRect iconRect = TitleBarIconRect().translated(-TitleBarControlBoxRect().topLeft());
        static const QPixmap icon = AppIcon().pixmap(IconSize, IconSize);
        painter.drawPixmap(iconRect.topLeft(), icon);
        return;
    }
    // isDown() holds only while the press began here and the pointer is still over the button.
    // While the press is held elsewhere the button is not hot, though the pointer stays captured.
    const TitleButtonPictures& pictures = isDown()                  ? m_down
                                          : underMouse() && !m_held ? m_hot
                                                                    : m_normal;
    painter.drawPixmap(rect().topLeft(), pictures.forScale(devicePixelRatioF()));
}

void TsuiTitleButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    update();
}

void TsuiTitleButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    update();
}

void TsuiTitleButton::mousePressEvent(QMouseEvent* event) {
    m_held = m_held || event->button() == Qt::LeftButton;
    QAbstractButton::mousePressEvent(event);
}

void TsuiTitleButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_held = false;
    // The release may close the window or open the menu, so the look is settled first.
    update();
    QAbstractButton::mouseReleaseEvent(event);
}

TsuiTitleBar::TsuiTitleBar(QWidget* parent)
    : QWidget(parent)
    , m_left(QPixmap::fromImage(TitleSectionPicture(TitleSection::Left)))
    , m_middle(QPixmap::fromImage(TitleSectionPicture(TitleSection::Middle)))
    , m_right(QPixmap::fromImage(TitleSectionPicture(TitleSection::Right)))
    , m_controlBox(new TsuiTitleButton(TitleButtonKind::ControlBox, this))
    , m_minimize(new TsuiTitleButton(TitleButtonKind::Minimize, this))
    , m_close(new TsuiTitleButton(TitleButtonKind::Close, this)) {
    setFocusPolicy(Qt::NoFocus);
    // The pointer's moves pass on to the frame, which shows the resize arrows.
    setMouseTracking(true);
    m_controlBox->setGeometry(TitleBarControlBoxRect());
}

void TsuiTitleBar::setCaption(const QString& caption) {
    if (caption == m_caption)
        return;
    // Screen readers hear the title from the window itself, once.
    m_caption = caption;
    update();
}

void TsuiTitleBar::setTitleFont(const QFont& font) {
    m_titleFont = font;
    update();
}

void TsuiTitleBar::setActiveCaptionColor(const QColor& color) {
    m_activeCaptionColor = color;
    update();
}

void TsuiTitleBar::setInactiveCaptionColor(const QColor& color) {
    m_inactiveCaptionColor = color;
    update();
}

void TsuiTitleBar::setDrawAppIcon(bool draw) {
    m_drawAppIcon = draw;
    m_controlBox->setVisible(draw);
    update();
}

QRect TsuiTitleBar::captionRect() const {
    return TitleBarCaptionRect(width(), m_drawAppIcon, QFontMetrics(m_titleFont).height());
}

QString TsuiTitleBar::shownCaption() const {
    const QFontMetrics metrics(m_titleFont);
    return ElideCaption(m_caption, captionRect().width(),
                        [&](const QString& text) { return metrics.horizontalAdvance(text); });
}

QColor TsuiTitleBar::shownCaptionColor() const {
    return isActiveWindow() ? m_activeCaptionColor : m_inactiveCaptionColor;
}

void TsuiTitleBar::paintEvent(QPaintEvent*) {
    const QRect area = rect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The band: the middle stretched first, then the two ends at natural size over it, the right
    // one last since the buttons stand on it. The middle runs under the ends too: at a fractional
    // display scale an end's edge and the middle's may round to different device pixels, and the
    // column between them must not be left unpainted. Its columns are all alike, so how far it is
    // stretched changes nothing.
    painter.drawPixmap(QRect(0, 0, area.width(), TitleBarHeight), m_middle);
    painter.drawPixmap(area.topLeft(), m_left);
    painter.drawPixmap(area.right() + 1 - m_right.width(), area.top(), m_right);

    painter.setFont(m_titleFont);
    painter.setPen(shownCaptionColor());
    painter.drawText(captionRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     shownCaption());
}

void TsuiTitleBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_minimize->setGeometry(TitleBarMinimizeRect(width()));
    m_close->setGeometry(TitleBarCloseRect(width()));
}

void TsuiTitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double-click neither maximises nor restores; the window has no such state to offer.
    event->accept();
}

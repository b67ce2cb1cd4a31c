// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TAdvSmoothPanel.h"

#include "Palette.h"
#include "TRzLabel.h"
#include "WindowFaces.h"

#include <QAccessibleWidget>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Caption text starts this far inside the body, clear of the rounded corner's border.
constexpr int CaptionInsetX = 4;
// Only the top is inset vertically: the caption's room runs down to the body's bottom edge, and
// the wrapped text decides how much of it is used.
constexpr int CaptionInsetY = 2;
// The underline stops this far inside the body's left and right edges.
constexpr int UnderlineInset = 2;
// Softness of the shadow's edge; three box passes of this radius approach a Gaussian.
constexpr int ShadowBlurRadius = 2;

// The look of every panel, which the window's clock and result panels share: a blue caption over
// a pale blue body on the window's grey.
struct PanelLook {
    // Each field seeds the panel member of the same role in the constructor; captionLine colours
    // the underline, fillBorder strokes the body's outline, and ground fills the whole widget
    // before anything else.
    QRgb captionStart, captionEnd, captionLine;
    QRgb fill, fillTo, fillMirror, fillMirrorTo, fillBorder;
    QRgb shadow, ground;
};
// Values follow the field order above; fillTo and fillMirror are equal, so the upper half's
// gradient ends on the colour the lower half starts from.
constexpr PanelLook Look{0x1C72B0, 0x1A669F, 0x1C72B0, 0xE9F1FA, 0xC7D8ED,
                         0xC7D8ED, 0xE7F2FF, 0x8DB2E3, 0x808080, palette::Body};

// The same path gives the fill, the border stroke and the shadow's shape, so the shadow's outline
// matches the body's.
QPainterPath RoundedBody(const QRect& rect, int rounding) {
    // Half-pixel inset puts a 1-px outline exactly on the outermost pixel ring.
    QPainterPath path;
    // For a 100x50 rect the path runs from 0.5 to 99.5 across, so a 1-px pen centred on it covers
    // pixel columns 0 and 99 exactly.
    path.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), rounding, rounding);
    return path;
}

// One pass of a box blur over a line of premultiplied pixels; outside the line is transparent.
void BoxBlurLine(QRgb* line, int count, qsizetype stride, int radius, std::vector<QRgb>& scratch) {
    // The line is copied first because blurring in place would feed already-averaged pixels back
    // into the running sum.
    scratch.resize(count);
    for (int i = 0; i < count; ++i)
        scratch[i] = line[i * stride];
    // Running sums in the order alpha, red, green, blue.
    std::array<int, 4> sum{};
    const auto add = [&](QRgb px, int sign) {
        sum[0] += sign * qAlpha(px);
        sum[1] += sign * qRed(px);
        sum[2] += sign * qGreen(px);
        sum[3] += sign * qBlue(px);
    };
    // Primes the window with pixels 0 to radius-1; each step below then adds pixel i+radius and
    // drops i-radius-1, so at i the window covers i-radius to i+radius, clipped to the line.
    for (int i = 0; i < radius && i < count; ++i)
        add(scratch[i], +1);
    // The divisor stays the full window even at the ends, where missing pixels count as
    // transparent: with radius 2, pixel 0 is the sum of pixels 0 to 2 divided by 5, so edges fade.
    const int window = 2 * radius + 1;
    for (int i = 0; i < count; ++i) {
        if (i + radius < count)
            add(scratch[i + radius], +1);
        if (i - radius - 1 >= 0)
            add(scratch[i - radius - 1], -1);
        // Each averaged colour channel stays no larger than the averaged alpha, so the result is
        // still validly premultiplied; qRgba takes alpha last, hence sum[0] there.
        line[i * stride] =
            qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
    }
}

// A blurred, tinted image of a rounded rectangle, premultiplied; the panel keeps one per size.
QImage SmoothShadowImage(const QSize& canvas, const QRect& shape, int rounding, const QColor& color,
                         int blurRadius) {
    // The canvas is the whole panel, so paintEvent can draw the image at 0,0.
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter ends with this scope, before the pixels are read and written directly below.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(RoundedBody(shape, rounding), color);
    }
    // Premultiplied channels blur independently; three passes each way.
    std::vector<QRgb> scratch;
    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    // Row length in pixels, not bytes, as BoxBlurLine steps by whole QRgb values.
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    // A radius of 0 skips the blur and leaves the hard-edged shape; each pass blurs all rows, then
    // all columns.
    for (int pass = 0; pass < 3 && blurRadius > 0; ++pass) {
        for (int y = 0; y < image.height(); ++y)
            BoxBlurLine(pixels + y * stride, image.width(), 1, blurRadius, scratch);
        for (int x = 0; x < image.width(); ++x)
            BoxBlurLine(pixels + x, image.height(), stride, blurRadius, scratch);
    }
    return image;
}

class SmoothPanelAccessible : public QAccessibleWidget {
public:
    explicit SmoothPanelAccessible(TAdvSmoothPanel* panel)
        : QAccessibleWidget(panel, QAccessible::Grouping) {}

    QAccessible::Role role() const override {
        // The flag is read at each call, so setAnnouncedWhenShown takes effect without a new
        // interface.
        return panel()->announcedWhenShown() ? QAccessible::Notification : QAccessible::Grouping;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && panel()->announcedWhenShown())
            return panel()->labelSummary();
        return QAccessibleWidget::text(t);
    }

private:
    const TAdvSmoothPanel* panel() const { return static_cast<const TAdvSmoothPanel*>(widget()); }
};

} // namespace

SmoothPanelGeometry SmoothPanelGeometryFor(const QSize& panel, int shadowOffset) {
    const int shrink = shadowOffset + 1;
    SmoothPanelGeometry g;
    // With a 200x100 panel and offset 10, shrink is 11: the body spans 0..188 by 0..88 and the
    // shadow 10..198 by 10..98, inside the panel's 0..199 by 0..99; qMax keeps a too-small panel's
    // body empty.
    g.body = QRect(0, 0, qMax(0, panel.width() - shrink), qMax(0, panel.height() - shrink));
    g.shadow = g.body.translated(shadowOffset, shadowOffset);
    return g;
}

SmoothCaptionGeometry SmoothCaptionGeometryFor(const QRect& body, const QFont& font,
                                               const QString& text) {
    const QFontMetrics metrics(font);
    const QRect room = body.adjusted(CaptionInsetX, CaptionInsetY, -CaptionInsetX, 0);
    SmoothCaptionGeometry g;
    // The very tall box leaves only the width to limit the layout, so the text wraps at the room's
    // width and its height is the wrapped lines' height.
    g.text = metrics.boundingRect(QRect(room.topLeft(), QSize(room.width(), 1 << 20)),
                                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    g.text.moveTopLeft(room.topLeft());
    // The underline sits on the first row below the text block; for a body 0..188 wide it runs
    // from x 2 to 186.
    const int y = g.text.bottom() + 1;
    g.underline = QLine(body.left() + UnderlineInset, y, body.right() - UnderlineInset, y);
    return g;
}

TAdvSmoothPanel::TAdvSmoothPanel(QWidget* parent)
    : QWidget(parent)
    , m_captionFont(FontOf(faces::PanelCaption))
    , m_captionColorStart(Look.captionStart)
    , m_captionColorEnd(Look.captionEnd)
    , m_captionLineColor(Look.captionLine)
    , m_fillColor(Look.fill)
    , m_fillColorTo(Look.fillTo)
    , m_fillColorMirror(Look.fillMirror)
    , m_fillColorMirrorTo(Look.fillMirrorTo)
    , m_fillBorderColor(Look.fillBorder)
    , m_fillShadowColor(Look.shadow)
    , m_groundColor(Look.ground) {
    // paintEvent fills the whole rectangle with the ground colour first, so the toolkit need not
    // erase it beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A single shot with no delay fires once control returns to the event loop, after the handler
    // that showed the panel.
    m_announcement.setSingleShot(true);
    m_announcement.setInterval(0);
    connect(&m_announcement, &QTimer::timeout, this, &TAdvSmoothPanel::announce);
}

QAccessibleInterface* TAdvSmoothPanel::accessibleInterface() {
    return new SmoothPanelAccessible(this);
}

QString TAdvSmoothPanel::labelSummary() const {
    QList<const TRzLabel*> labels;
    // Visibility is checked against the panel, so labels count even while the panel itself is not
    // yet shown.
    for (const TRzLabel* label : findChildren<TRzLabel*>(Qt::FindDirectChildrenOnly))
        if (label->isVisibleTo(this) && !label->caption().isEmpty())
            labels << label;
    // Labels whose tops are equal count as one line: labels "A" at (10,5), "B" at (60,5) and "C"
    // at (10,30) give "A B, C".
    std::stable_sort(labels.begin(), labels.end(), [](const TRzLabel* a, const TRzLabel* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    QString summary;
    // The first label is never compared with lineTop, since the separator is added only once the
    // summary holds text.
    int lineTop = 0;
    for (const TRzLabel* label : labels) {
        if (!summary.isEmpty())
            summary += label->y() == lineTop ? u" "_s : u", "_s;
        lineTop = label->y();
        summary += label->caption();
    }
    return summary;
}

void TAdvSmoothPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_announcedWhenShown)
        return;
    // The labels are written after the panel is shown, by the same handler: the summary is
    // told when it has run to its end.
    m_announcement.start();
}

void TAdvSmoothPanel::announce() {
    // The panel may have been hidden again before the timer fired; then nothing is announced.
    if (!isVisible())
        return;
    // The description is reported changed first, so the new summary is current when the alert is
    // read.
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void TAdvSmoothPanel::setCaptionText(const QString& text) {
    m_captionText = text;
    setAccessibleName(text);
    update();
}

// Serves only colours that leave the shadow alone; the shadow's colour has its own setter, which
// also clears the cached image.
void TAdvSmoothPanel::setColor(QColor& target, const QColor& color) {
    target = color;
    update();
}

void TAdvSmoothPanel::setCaptionColorStart(const QColor& c) {
    setColor(m_captionColorStart, c);
}
void TAdvSmoothPanel::setCaptionColorEnd(const QColor& c) {
    setColor(m_captionColorEnd, c);
}
void TAdvSmoothPanel::setCaptionLineColor(const QColor& c) {
    setColor(m_captionLineColor, c);
}
void TAdvSmoothPanel::setFillColor(const QColor& c) {
    setColor(m_fillColor, c);
}
void TAdvSmoothPanel::setFillColorTo(const QColor& c) {
    setColor(m_fillColorTo, c);
}
void TAdvSmoothPanel::setFillColorMirror(const QColor& c) {
    setColor(m_fillColorMirror, c);
}
void TAdvSmoothPanel::setFillColorMirrorTo(const QColor& c) {
    setColor(m_fillColorMirrorTo, c);
}
void TAdvSmoothPanel::setFillBorderColor(const QColor& c) {
    setColor(m_fillBorderColor, c);
}
void TAdvSmoothPanel::setGroundColor(const QColor& c) {
    setColor(m_groundColor, c);
}

void TAdvSmoothPanel::setFillBorderWidth(int width) {
    m_fillBorderWidth = width;
    update();
}

// Rounding changes the shadow's shape, so the cached image is dropped.
void TAdvSmoothPanel::setFillRounding(int radius) {
    m_fillRounding = radius;
    m_shadowCache = QImage();
    update();
}

void TAdvSmoothPanel::setFillShadowOffset(int offset) {
    m_fillShadowOffset = offset;
    m_shadowCache = QImage();
    update();
}

void TAdvSmoothPanel::setFillShadowColor(const QColor& color) {
    m_fillShadowColor = color;
    m_shadowCache = QImage();
    update();
}

const QImage& TAdvSmoothPanel::shadow() {
    // The cache is checked by size alone; the setters of rounding, offset and shadow colour clear
    // it themselves.
    if (m_shadowCache.size() != size()) {
        const SmoothPanelGeometry g = SmoothPanelGeometryFor(size(), m_fillShadowOffset);
        m_shadowCache = SmoothShadowImage(size(), g.shadow, m_fillRounding, m_fillShadowColor,
                                          ShadowBlurRadius);
    }
    return m_shadowCache;
}

void TAdvSmoothPanel::paintEvent(QPaintEvent*) {
    const QRect r = rect();
    const SmoothPanelGeometry g = SmoothPanelGeometryFor(r.size(), m_fillShadowOffset);

    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    p.fillRect(r, m_groundColor);
    // With no offset the shadow is neither drawn nor built.
    if (m_fillShadowOffset > 0)
        p.drawImage(0, 0, shadow());

    // The body's two halves each run their own gradient from top to bottom.
    const QPainterPath body = RoundedBody(g.body, m_fillRounding);
    // For a body 89 high at top 0, middle is 44: the upper half has rows 0..43 and the lower
    // 44..88, so an odd height gives the extra row to the lower half.
    const int middle = g.body.top() + g.body.height() / 2;
    const QRect upper(g.body.left(), g.body.top(), g.body.width(), middle - g.body.top());
    const QRect lower(g.body.left(), middle, g.body.width(), g.body.bottom() + 1 - middle);
    QLinearGradient upperFill(0, upper.top(), 0, upper.bottom() + 1);
    upperFill.setColorAt(0, m_fillColor);
    upperFill.setColorAt(1, m_fillColorTo);
    QLinearGradient lowerFill(0, lower.top(), 0, lower.bottom() + 1);
    lowerFill.setColorAt(0, m_fillColorMirror);
    lowerFill.setColorAt(1, m_fillColorMirrorTo);
    // The clip is restored so the border and the caption are drawn over the whole body.
    p.save();
    p.setClipRect(upper);
    p.fillPath(body, upperFill);
    p.setClipRect(lower);
    p.fillPath(body, lowerFill);
    p.restore();

    // The pen is centred on the half-pixel path, so a 1-px border lands exactly on the body's
    // outer pixel ring.
    if (m_fillBorderWidth > 0)
        p.strokePath(body, QPen(m_fillBorderColor, m_fillBorderWidth));

    // Without a caption there is neither text nor underline.
    if (m_captionText.isEmpty())
        return;
    const SmoothCaptionGeometry caption =
        SmoothCaptionGeometryFor(g.body, m_captionFont, m_captionText);
    // The gradient spans the whole text block, so wrapped lines share one run of colour rather
    // than each restarting it.
    QLinearGradient glyphs(0, caption.text.top(), 0, caption.text.bottom() + 1);
    glyphs.setColorAt(0, m_captionColorStart);
    glyphs.setColorAt(1, m_captionColorEnd);
    p.setFont(m_captionFont);
    p.setPen(QPen(QBrush(glyphs), 1));
    p.drawText(caption.text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_captionText);
    const QLine& u = caption.underline;
    // A filled rectangle covers exactly one pixel row, where an antialiased line at a whole-pixel
    // y would spread over two.
    p.fillRect(QRect(u.p1(), u.p2()), m_captionLineColor);
}

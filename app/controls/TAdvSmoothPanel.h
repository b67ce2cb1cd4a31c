// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Accessibility.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QTimer>
#include <QWidget>

// Where a smooth panel of a given size puts its parts; pure, so tests can call it.
struct SmoothPanelGeometry {
    QRect body;   // the rounded body at the top-left, shadowOffset + 1 px narrower and lower
    QRect shadow; // the body's shape moved right and down by shadowOffset
};
SmoothPanelGeometry SmoothPanelGeometryFor(const QSize& panel, int shadowOffset);

// The caption's place inside the body: the wrapped text block and the 1-px underline below its
// last line, running from 2 px inside the body's left edge to 2 px inside its right edge.
struct SmoothCaptionGeometry {
    QRect text;
    QLine underline;
};
SmoothCaptionGeometry SmoothCaptionGeometryFor(const QRect& body, const QFont& font,
                                               const QString& text);

// The rounded gradient panel: owns its caption, its fill and border colours and its cached shadow.
// It paints its whole rectangle, so nothing under its corners or its shadow shows through; child
// labels sit on top of the body.
class TAdvSmoothPanel : public QWidget, public AccessibleControl {
    Q_OBJECT
    Q_INTERFACES(AccessibleControl)
    Q_PROPERTY(QString CaptionText READ captionText WRITE setCaptionText)
    Q_PROPERTY(QColor CaptionColorStart READ captionColorStart WRITE setCaptionColorStart)
    Q_PROPERTY(QColor CaptionColorEnd READ captionColorEnd WRITE setCaptionColorEnd)
    Q_PROPERTY(QColor CaptionLineColor READ captionLineColor WRITE setCaptionLineColor)
    Q_PROPERTY(QColor FillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(QColor FillColorTo READ fillColorTo WRITE setFillColorTo)
    Q_PROPERTY(QColor FillColorMirror READ fillColorMirror WRITE setFillColorMirror)
    Q_PROPERTY(QColor FillColorMirrorTo READ fillColorMirrorTo WRITE setFillColorMirrorTo)
    Q_PROPERTY(QColor FillBorderColor READ fillBorderColor WRITE setFillBorderColor)
    Q_PROPERTY(int FillBorderWidth READ fillBorderWidth WRITE setFillBorderWidth)
    Q_PROPERTY(int FillRounding READ fillRounding WRITE setFillRounding)
    Q_PROPERTY(int FillShadowOffset READ fillShadowOffset WRITE setFillShadowOffset)
    Q_PROPERTY(QColor FillShadowColor READ fillShadowColor WRITE setFillShadowColor)
    Q_PROPERTY(QColor GroundColor READ groundColor WRITE setGroundColor)
    Q_PROPERTY(bool AnnouncedWhenShown READ announcedWhenShown WRITE setAnnouncedWhenShown)

public:
    explicit TAdvSmoothPanel(QWidget* parent = nullptr);

    QString captionText() const { return m_captionText; }
    void setCaptionText(const QString& text);
    QColor captionColorStart() const { return m_captionColorStart; }
    void setCaptionColorStart(const QColor& color);
    QColor captionColorEnd() const { return m_captionColorEnd; }
    void setCaptionColorEnd(const QColor& color);
    QColor captionLineColor() const { return m_captionLineColor; }
    void setCaptionLineColor(const QColor& color);

    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& color);
    QColor fillColorTo() const { return m_fillColorTo; }
    void setFillColorTo(const QColor& color);
    QColor fillColorMirror() const { return m_fillColorMirror; }
    void setFillColorMirror(const QColor& color);
    QColor fillColorMirrorTo() const { return m_fillColorMirrorTo; }
    void setFillColorMirrorTo(const QColor& color);
    QColor fillBorderColor() const { return m_fillBorderColor; }
    void setFillBorderColor(const QColor& color);
    int fillBorderWidth() const { return m_fillBorderWidth; }
    void setFillBorderWidth(int width);
    int fillRounding() const { return m_fillRounding; }
    void setFillRounding(int radius);
    int fillShadowOffset() const { return m_fillShadowOffset; }
    void setFillShadowOffset(int offset);
    QColor fillShadowColor() const { return m_fillShadowColor; }
    void setFillShadowColor(const QColor& color);

    // What shows under the rounded corners and around the shadow: the frame body's colour.
    QColor groundColor() const { return m_groundColor; }
    void setGroundColor(const QColor& color);

    // On: screen readers present the panel as a notification when it appears, its labels read
    // out once the event that showed it is done with them.
    bool announcedWhenShown() const { return m_announcedWhenShown; }
    void setAnnouncedWhenShown(bool on) { m_announcedWhenShown = on; }
    // The captions of the visible labels on the panel, line by line as they stand: the captions
    // of one line joined by a blank, the lines by a comma ("Toplam Kelime Sayısı 120, ...").
    QString labelSummary() const;

    // A grouping; one that announces itself reads as a notification described by its labels.
    QAccessibleInterface* accessibleInterface() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void announce();
    void setColor(QColor& target, const QColor& color);
    const QImage& shadow();

    QString m_captionText;
    QFont m_captionFont;
    QColor m_captionColorStart;
    QColor m_captionColorEnd;
    QColor m_captionLineColor;
    QColor m_fillColor;
    QColor m_fillColorTo;
    QColor m_fillColorMirror;
    QColor m_fillColorMirrorTo;
    QColor m_fillBorderColor;
    int m_fillBorderWidth = 1;
    int m_fillRounding = 10;
    int m_fillShadowOffset = 10;
    QColor m_fillShadowColor;
    QColor m_groundColor;
    bool m_announcedWhenShown = false;
    // Fires once the event that showed the panel is done.
    QTimer m_announcement;
    // Drawn once per size and shadow setting; cleared when either changes.
    QImage m_shadowCache;
};

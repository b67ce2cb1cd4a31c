// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "suiStyle.h"

#include <QColor>
#include <QWidget>

// Where a group box puts a child that fills it; pure, so tests can call it. captionPixels is the
// caption font's character height in pixels.
QRect GroupClientRect(const QSize& box, int captionPixels);

// The captioned frame: owns its caption, caption colour and line colour, and lays out the
// children that fill it (memos aligned alClient). It paints no background of its own.
class TsuiGroupBox : public QWidget, public TsuiStyled {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor FontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)

public:
    // Where the caption's left edge stands.
    static constexpr int CaptionX = 5;

    explicit TsuiGroupBox(QWidget* parent = nullptr);

    TsuiUIStyle uiStyle() const { return m_uiStyle; }
    void setUIStyle(TsuiUIStyle style);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // A colour never set follows the skin style.
    QColor fontColor() const;
    void setFontColor(const QColor& color);
    QColor borderColor() const;
    void setBorderColor(const QColor& color);

    // The rectangle that a filling child takes, in the box's coordinates.
    QRect clientRect() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int captionPixels() const;
    void layoutChildren();

    TsuiUIStyle m_uiStyle = DeepBlue;
    QString m_caption;
    QColor m_fontColor;
    QColor m_borderColor;
};

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QWidget>

#include "TitlePictures.h"

#include <functional>

// Title-bar geometry, in title-bar coordinates for a title bar `width` wide.
inline constexpr int TitleBarHeight = 32;
QRect TitleBarControlBoxRect();
QRect TitleBarIconRect();
QRect TitleBarMinimizeRect(int width);
QRect TitleBarCloseRect(int width);
// Where the caption may stand: from right of the icon (or the left end without one) up to the
// minimise button.
QRect TitleBarCaptionRect(int width, bool withIcon, int textHeight);

// `caption` as it fits in `available` pixels: whole, or its leading characters and "...", or
// only "..." when not even one character fits.
QString ElideCaption(const QString& caption, int available,
                     const std::function<int(const QString&)>& textWidth);

// A title-button picture as drawn for 100 % and for 200 %; screens above 100 % take the finer,
// read the first time one is needed. The control box has none: both are empty.
class TitleButtonPictures {
public:
    TitleButtonPictures(TitleButtonKind kind, TitleButtonLook look);
    const QPixmap& forScale(qreal devicePixelRatio) const;

private:
    // Each picture is read when first shown: the hot and pressed looks, and the fine pictures of
    // a scaled screen, may never be.
    bool m_hasPictures = false;
    TitleButtonKind m_kind = TitleButtonKind::Close;
    TitleButtonLook m_look = TitleButtonLook::Normal;
    mutable QPixmap m_coarse;
    mutable QPixmap m_fine;
};

// One button of the title bar: the control box (showing the application icon) or the close or
// minimise button (showing its normal, hot or pressed picture). Owns its pictures.
class TsuiTitleButton : public QAbstractButton {
    Q_OBJECT

public:
    TsuiTitleButton(TitleButtonKind kind, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TitleButtonKind m_kind;
    // The left button went down here and is still held, wherever the pointer is now.
    bool m_held = false;
    TitleButtonPictures m_normal;
    TitleButtonPictures m_hot;
    TitleButtonPictures m_down;
};

// The frame's title bar: the three band pictures, the control box, the caption and the close and
// minimise buttons. Owns the buttons; the pointer's other work on the title bar, moving the window
// by a drag and resizing it from the top edge, passes on to the frame.
class TsuiTitleBar : public QWidget {
    Q_OBJECT

public:
    explicit TsuiTitleBar(QWidget* parent);

    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }
    void setTitleFont(const QFont& font);
    QFont titleFont() const { return m_titleFont; }
    void setActiveCaptionColor(const QColor& color);
    void setInactiveCaptionColor(const QColor& color);
    void setDrawAppIcon(bool draw);

    // The caption as it shows at the title bar's present width.
    QString shownCaption() const;
    QColor shownCaptionColor() const;

    TsuiTitleButton* controlBox() const { return m_controlBox; }
    TsuiTitleButton* minimizeButton() const { return m_minimize; }
    TsuiTitleButton* closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRect captionRect() const;

    QPixmap m_left;
    QPixmap m_middle;
    QPixmap m_right;
    TsuiTitleButton* m_controlBox;
    TsuiTitleButton* m_minimize;
    TsuiTitleButton* m_close;
    QString m_caption;
    QFont m_titleFont;
    QColor m_activeCaptionColor;
    QColor m_inactiveCaptionColor;
    bool m_drawAppIcon = true;
};

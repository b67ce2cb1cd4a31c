// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>
#include <QColor>
#include <cstdint>

// The six colours of one button state.
struct XiColorSet {
    QColor face;   // top row of the gradient
    QColor grad;   // bottom row of the gradient
    QColor light;  // bevel, top and left
    QColor dark;   // bevel, bottom and right
    QColor border; // the outer ring
    QColor text;   // the caption
};

// The look a button shows at a moment; disabled wins over every other state.
enum class XiLook : std::uint8_t { Normal, Hot, Pressed, Disabled };

// The gradient push button in its sunny colours: a set of six for each look and the focus mark.
// It shows disabled whenever it is disabled, pressed while held down (by the mouse over it or by
// Space), hot while the pointer is over it, normal otherwise. It clicks on a left press and
// release inside, on Enter, and on Space released.
class TXiButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    explicit TXiButton(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    // The colour set of a look, and the look the button shows now.
    static const XiColorSet& colors(XiLook look);
    XiLook look() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setPointerOver(bool over);

    bool m_pointerOver = false;
};

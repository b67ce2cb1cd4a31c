// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Accessibility.h"

#include <QColor>
#include <QFont>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "WindowEdges.h"

class TsuiTitleBar;

// The skinned frame of a window: fills it, paints the body and the outline, and owns the title bar,
// the window menu and the pointer's work on the window: resizing it by its thin edge, moving it by
// its title bar. Every control of the window lies on the frame, so their coordinates are the
// window's. The window that holds it is made frameless by prepareWindow where the window is made;
// the frame watches that window alone (and its controls' Enter, for the cursor).
class TsuiForm : public QWidget, public AccessibleControl {
    Q_OBJECT
    Q_INTERFACES(AccessibleControl)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(bool TitleBarDrawAppIcon READ titleBarDrawAppIcon WRITE setTitleBarDrawAppIcon)
    Q_PROPERTY(QFont TitleFont READ titleFont WRITE setTitleFont)
    Q_PROPERTY(QColor TitleFontColor READ titleFontColor WRITE setTitleFontColor)
    Q_PROPERTY(QColor InactiveCaptionColor READ inactiveCaptionColor WRITE setInactiveCaptionColor)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    explicit TsuiForm(QWidget* parent = nullptr);
    ~TsuiForm() override;

    // Makes `window` a frameless top-level window whose frame draws the title bar and the edge;
    // the window system keeps the taskbar button and minimising. Call before the window is shown.
    static void prepareWindow(QWidget* window);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    bool titleBarDrawAppIcon() const;
    void setTitleBarDrawAppIcon(bool draw);
    // The title bar's caption font; the frame's own font, which its controls inherit, stays the
    // window's.
    QFont titleFont() const;
    void setTitleFont(const QFont& font);
    QColor titleFontColor() const { return m_titleFontColor; }
    void setTitleFontColor(const QColor& color);
    QColor inactiveCaptionColor() const { return m_inactiveCaptionColor; }
    void setInactiveCaptionColor(const QColor& color);
    // The title. It is the window's title: setting one sets the other.
    QString caption() const;
    void setCaption(const QString& caption);

    // The context menu for right-clicks that reach the frame.
    void setPopupMenu(QMenu* menu);

    TsuiTitleBar* titleBar() const { return m_titleBar; }
    // The window menu, made on first use: most runs never open it.
    QMenu* windowMenu();
    // Opens the window menu at `globalPos`, the menu's top-left corner.
    void showWindowMenu(QPoint globalPos);

    // The window itself, not its frame or its title bar, is what a screen reader names with the
    // title: the window system's title bar is gone, so nobody else tells it that this is a window.
    // Its controls are reached from it, except where that would hang the program
    // (WindowContentsReachable).
    QAccessibleInterface* windowAccessibleInterface(QWidget* window) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void windowEvent(QEvent* event);
    void followWindow();
    void forgetPlainWindowInterface();
    void placeTitleBar();
    void openContextMenuFromKeyboard(Qt::KeyboardModifiers modifiers);
    void updateBodyColor();

    QColor m_color;
    QColor m_borderColor;
    int m_borderWidth = 1;
    QColor m_titleFontColor;
    QColor m_inactiveCaptionColor;
    QPointer<QMenu> m_popupMenu;
    QWidget* m_window;
    TsuiTitleBar* m_titleBar;
    QMenu* m_windowMenu = nullptr;
    WindowDrag m_drag;
};

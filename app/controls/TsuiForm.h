// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "suiStyle.h"

#include <QColor>
#include <QFont>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "WindowEdges.h"

class TsuiTitleBar;

// The skinned frame of a window: fills it, paints the body and the outline, and owns the title bar,
// the window menu and the thin resize edge. Every control of the window lies on the frame, so their
// coordinates are the window's. The window that holds it is made frameless by prepareWindow where
// the window is made; the frame watches that window alone (and its controls' Enter, for the
// cursor).
class TsuiForm : public QWidget, public TsuiStyled {
    Q_OBJECT
    Q_PROPERTY(TsuiStyled::TsuiUIStyle UIStyle READ UIStyle WRITE setUIStyle)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(int RoundCorner READ roundCorner WRITE setRoundCorner)
    Q_PROPERTY(int RoundCornerBottom READ roundCornerBottom WRITE setRoundCornerBottom)
    Q_PROPERTY(int MenuBarHeight READ menuBarHeight WRITE setMenuBarHeight)
    Q_PROPERTY(QColor MenuBarColor READ menuBarColor WRITE setMenuBarColor)
    Q_PROPERTY(QColor MenuBarToColor READ menuBarToColor WRITE setMenuBarToColor)
    Q_PROPERTY(bool TitleBarDrawAppIcon READ titleBarDrawAppIcon WRITE setTitleBarDrawAppIcon)
    Q_PROPERTY(QFont TitleFont READ titleFont WRITE setTitleFont)
    Q_PROPERTY(QColor TitleFontColor READ titleFontColor WRITE setTitleFontColor)
    Q_PROPERTY(QColor InactiveCaptionColor READ inactiveCaptionColor WRITE setInactiveCaptionColor)
    Q_PROPERTY(bool UIStyleAutoUpdateSub READ UIStyleAutoUpdateSub WRITE setUIStyleAutoUpdateSub)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    explicit TsuiForm(QWidget* parent = nullptr);
    ~TsuiForm() override;

    // Makes `window` a frameless top-level window whose frame draws the title bar and the edge;
    // the window system keeps the taskbar button and minimising. Call before the window is shown.
    static void prepareWindow(QWidget* window);

    // Every style draws with the one set of title pictures the program carries.
    TsuiUIStyle UIStyle() const { return m_uiStyle; }
    void setUIStyle(TsuiUIStyle style) { m_uiStyle = style; }
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    // The window definition sets these to a square window without a menu strip, the only look
    // the frame draws; they are kept as set.
    int roundCorner() const { return m_roundCorner; }
    void setRoundCorner(int radius) { m_roundCorner = radius; }
    int roundCornerBottom() const { return m_roundCornerBottom; }
    void setRoundCornerBottom(int radius) { m_roundCornerBottom = radius; }
    int menuBarHeight() const { return m_menuBarHeight; }
    void setMenuBarHeight(int height) { m_menuBarHeight = height; }
    QColor menuBarColor() const { return m_menuBarColor; }
    void setMenuBarColor(const QColor& color) { m_menuBarColor = color; }
    QColor menuBarToColor() const { return m_menuBarToColor; }
    void setMenuBarToColor(const QColor& color) { m_menuBarToColor = color; }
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
    // Each control takes its own style from the window definition.
    bool UIStyleAutoUpdateSub() const { return m_uiStyleAutoUpdateSub; }
    void setUIStyleAutoUpdateSub(bool update) { m_uiStyleAutoUpdateSub = update; }
    // The title. It is the window's title: setting one sets the other.
    QString caption() const;
    void setCaption(const QString& caption);

    // The context menu for right-clicks that reach the frame.
    void setPopupMenu(QMenu* menu);
    QMenu* popupMenu() const { return m_popupMenu; }

    TsuiTitleBar* titleBar() const { return m_titleBar; }
    // The window menu, made on first use: most runs never open it.
    QMenu* windowMenu();
    // Opens the window menu at `globalPos`, the menu's top-left corner.
    void showWindowMenu(QPoint globalPos);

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
    void placeTitleBar();
    void openContextMenuFromKeyboard(Qt::KeyboardModifiers modifiers);
    void updateBodyColor();

    TsuiUIStyle m_uiStyle = DeepBlue;
    QColor m_color;
    QColor m_borderColor;
    int m_borderWidth = 1;
    int m_roundCorner = 0;
    int m_roundCornerBottom = 0;
    int m_menuBarHeight = 0;
    QColor m_menuBarColor;
    QColor m_menuBarToColor;
    QColor m_titleFontColor;
    QColor m_inactiveCaptionColor;
    bool m_uiStyleAutoUpdateSub = false;
    QPointer<QMenu> m_popupMenu;
    QWidget* m_window;
    TsuiTitleBar* m_titleBar;
    QMenu* m_windowMenu = nullptr;
    WindowDrag m_drag;
};

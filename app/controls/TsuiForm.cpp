// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TsuiForm.h"

#include "Palette.h"
#include "PlainOutline.h"
#include "TsuiTitleBar.h"
#include "WindowFaces.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {
// The frame's own look before the window definition sets it.
struct FrameLook {
    QRgb body;
    QRgb border;
    QRgb activeCaption;
    // The usual inactive-title colour of a desktop; light enough to read on the band.
    QRgb inactiveCaption;
    // The window menu: its ground, and its highlighted entry in the band's colours.
    QRgb menu;
    QRgb menuHighlight;
    QRgb menuHighlightedText;
};
constexpr FrameLook Look{palette::Body, 0x000000,           palette::TitleText, 0xBFCDDB,
                         palette::Body, palette::TitleBand, palette::TitleText};

bool IsKey(const QKeyEvent* key, int code, Qt::KeyboardModifiers modifiers) {
    const auto held = key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier |
                                          Qt::ShiftModifier);
    return key->key() == code && held == modifiers;
}

bool IsWindowMenuKey(const QKeyEvent* key) {
    return IsKey(key, Qt::Key_Space, Qt::AltModifier);
}

// Where a keyboard has no Menu key, Shift+F10 stands in for it.
bool IsContextMenuKey(const QKeyEvent* key) {
    return IsKey(key, Qt::Key_F10, Qt::ShiftModifier);
}

QPalette WindowMenuPalette(QPalette palette) {
    palette.setColor(QPalette::Window, QColor(Look.menu));
    palette.setColor(QPalette::Highlight, QColor(Look.menuHighlight));
    palette.setColor(QPalette::HighlightedText, QColor(Look.menuHighlightedText));
    return palette;
}
} // namespace

void TsuiForm::prepareWindow(QWidget* window) {
    Qt::WindowFlags type = window->windowType();
    if (type == Qt::Widget)
        type = Qt::Window;
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | type |
                           Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
}

TsuiForm::TsuiForm(QWidget* parent)
    : QWidget(parent)
    , m_color(Look.body)
    , m_borderColor(Look.border)
    , m_titleFontColor(Look.activeCaption)
    , m_inactiveCaptionColor(Look.inactiveCaption)
    , m_window(window())
    , m_titleBar(new TsuiTitleBar(this)) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    updateBodyColor();

    m_titleBar->setTitleFont(FontOf(faces::Title));
    m_titleBar->setActiveCaptionColor(m_titleFontColor);
    m_titleBar->setInactiveCaptionColor(m_inactiveCaptionColor);
    m_titleBar->lower();

    connect(m_titleBar->controlBox(), &QAbstractButton::clicked, this,
            [this] { showWindowMenu(m_titleBar->mapToGlobal(QPoint(0, TitleBarHeight))); });
    connect(m_titleBar->minimizeButton(), &QAbstractButton::clicked, this,
            [this] { m_window->showMinimized(); });
    connect(m_titleBar->closeButton(), &QAbstractButton::clicked, this,
            [this] { m_window->close(); });

    m_window->installEventFilter(this);
    m_titleBar->setCaption(m_window->windowTitle());
    followWindow();
    forgetPlainWindowInterface();
}

TsuiForm::~TsuiForm() = default;

void TsuiForm::followWindow() {
    if (m_window != this)
        setGeometry(m_window->rect());
}

void TsuiForm::setColor(const QColor& color) {
    m_color = color;
    updateBodyColor();
}

void TsuiForm::setBorderColor(const QColor& color) {
    m_borderColor = color;
    update();
}

void TsuiForm::setBorderWidth(int width) {
    m_borderWidth = std::max(0, width);
    placeTitleBar();
    update();
}

bool TsuiForm::titleBarDrawAppIcon() const {
    return m_titleBar->controlBox()->isVisibleTo(m_titleBar);
}

void TsuiForm::setTitleBarDrawAppIcon(bool draw) {
    m_titleBar->setDrawAppIcon(draw);
}

QFont TsuiForm::titleFont() const {
    return m_titleBar->titleFont();
}

void TsuiForm::setTitleFont(const QFont& font) {
    m_titleBar->setTitleFont(font);
}

void TsuiForm::setTitleFontColor(const QColor& color) {
    m_titleFontColor = color;
    m_titleBar->setActiveCaptionColor(color);
}

void TsuiForm::setInactiveCaptionColor(const QColor& color) {
    m_inactiveCaptionColor = color;
    m_titleBar->setInactiveCaptionColor(color);
}

QString TsuiForm::caption() const {
    return m_titleBar->caption();
}

void TsuiForm::setCaption(const QString& caption) {
    m_window->setWindowTitle(caption);
    m_titleBar->setCaption(caption);
}

void TsuiForm::setPopupMenu(QMenu* menu) {
    m_popupMenu = menu;
}

QMenu* TsuiForm::windowMenu() {
    if (m_windowMenu)
        return m_windowMenu;
    m_windowMenu = new QMenu(this);
    // The title bar offers no maximise button, so neither does its menu.
    m_windowMenu->setPalette(WindowMenuPalette(m_windowMenu->palette()));
    connect(m_windowMenu->addAction(u"Mi&nimize"_s), &QAction::triggered, this,
            [this] { m_window->showMinimized(); });
    m_windowMenu->addAction(u"Ma&ximize/Restore"_s)->setEnabled(false);
    m_windowMenu->addSeparator();
    connect(m_windowMenu->addAction(u"&Close"_s), &QAction::triggered, this,
            [this] { m_window->close(); });
    return m_windowMenu;
}

void TsuiForm::showWindowMenu(QPoint globalPos) {
    windowMenu()->popup(globalPos);
}

namespace {
// The window as screen readers see it; its controls hidden where walking to them would hang the
// program (WindowContentsReachable).
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override {
        return WindowContentsReachable() ? QAccessibleWidget::childCount() : 0;
    }
    QAccessibleInterface* child(int index) const override {
        return WindowContentsReachable() ? QAccessibleWidget::child(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return WindowContentsReachable() ? QAccessibleWidget::indexOfChild(child) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return WindowContentsReachable() ? QAccessibleWidget::childAt(x, y) : nullptr;
    }
};
} // namespace

QAccessibleInterface* TsuiForm::windowAccessibleInterface(QWidget* window) {
    return new WindowAccessible(window);
}

void TsuiForm::forgetPlainWindowInterface() {
    // The window may have been asked for its interface before its frame was made: newer toolkits
    // ask whenever a title is set, and the window definition sets the title first. The toolkit
    // keeps the first answer for the window's life, and that answer, made without the frame, is a
    // plain client area that no screen reader lists as a window. Forgotten here, it is asked
    // again and this frame answers.
    if (m_window == this)
        return;
    QAccessibleInterface* known = QAccessible::queryAccessibleInterface(m_window);
    if (known && known->role() != QAccessible::Window)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

void TsuiForm::updateBodyColor() {
    QPalette body = palette();
    body.setColor(QPalette::Window, m_color);
    setPalette(body);
    update();
}

void TsuiForm::childEvent(QChildEvent* event) {
    // The frame hears the pointer entering its controls, for the cursor (see eventFilter). A
    // control deeper down is entered together with the frame's child that holds it.
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QWidget::childEvent(event);
}

void TsuiForm::openContextMenuFromKeyboard(Qt::KeyboardModifiers modifiers) {
    // Shift+F10 does what the Menu key does: the control with the focus is asked for its menu,
    // at its text cursor or else at its top-left corner, and passes the request up as a
    // right-click would.
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != m_window)
        target = m_window;
    if (!target->isEnabled())
        return;
    const QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), modifiers);
    QApplication::sendEvent(target, &request);
}

bool TsuiForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        windowEvent(event);
        return false;
    }
    if (watched == m_window->windowHandle()) {
        // Alt+Space opens the window menu and Shift+F10 the context menu wherever the focus is.
        // The window's handle hears the keys before any control can take them, also while the
        // window system has not made the window active.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool press = event->type() == QEvent::KeyPress && !key->isAutoRepeat();
        if (IsContextMenuKey(key)) {
            if (press)
                openContextMenuFromKeyboard(key->modifiers());
            return true;
        }
        if (!IsWindowMenuKey(key))
            return false;
        if (press)
            showWindowMenu(mapToGlobal(QPoint(0, TitleBarHeight)));
        return true;
    }
    // Controls inherit the frame's cursor; the resize arrows belong to the edge alone.
    if (event->type() == QEvent::Enter && testAttribute(Qt::WA_SetCursor) &&
        !static_cast<QWidget*>(watched)->isWindow())
        unsetCursor();
    return false;
}

void TsuiForm::windowEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        // The handle exists once the window is shown; installing again is harmless.
        if (QWindow* handle = m_window->windowHandle())
            handle->installEventFilter(this);
        break;
    case QEvent::Resize:
        followWindow();
        break;
    case QEvent::WindowTitleChange:
        m_titleBar->setCaption(m_window->windowTitle());
        break;
    case QEvent::ActivationChange:
        m_titleBar->update();
        break;
    default:
        break;
    }
}

void TsuiForm::paintEvent(QPaintEvent*) {
    // The body is the background; the outline runs around everything.
    QPainter painter(this);
    DrawPlainOutline(&painter, rect(), m_borderColor, m_borderWidth);
}

void TsuiForm::resizeEvent(QResizeEvent*) {
    placeTitleBar();
}

void TsuiForm::placeTitleBar() {
    // Between the outline's left and right columns; its top row is the outline's top.
    m_titleBar->setGeometry(m_borderWidth, 0, width() - 2 * m_borderWidth, TitleBarHeight);
}

void TsuiForm::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_popupMenu) {
        event->ignore();
        return;
    }
    m_popupMenu->popup(event->globalPos());
    event->accept();
}

void TsuiForm::mousePressEvent(QMouseEvent* event) {
    // The edge resizes the window; the rest of the title bar moves it, unless it fills the
    // screen. The title bar passes its presses on to here.
    const QPoint pos = event->position().toPoint();
    const Qt::Edges edges = WindowEdgesUnder(this, pos);
    const bool moves = m_titleBar->geometry().contains(pos) &&
                       !(m_window->isMaximized() || m_window->isFullScreen());
    if (event->button() != Qt::LeftButton || !(edges || moves)) {
        event->ignore();
        return;
    }
    m_drag.begin(m_window, edges, event->globalPosition().toPoint());
}

void TsuiForm::mouseMoveEvent(QMouseEvent* event) {
    if (m_drag.active()) {
        m_drag.follow(event->globalPosition().toPoint());
        return;
    }
    if (event->buttons() != Qt::NoButton)
        return;
    const Qt::Edges edges = WindowEdgesUnder(this, event->position().toPoint());
    if (edges)
        setCursor(CursorForEdges(edges));
    else
        unsetCursor();
}

void TsuiForm::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_drag.end();
}

void TsuiForm::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (!m_drag.active())
        unsetCursor();
}

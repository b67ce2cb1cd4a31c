#include "TsuiForm.h"

#include "Accessibility.h"
#include "TsuiTitleBar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaProperty>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {
// The window's own look; the window definition sets each of these again.
const QColor DefaultColor(0xE8, 0xE8, 0xE8);
const QColor DefaultBorderColor(0x00, 0x00, 0x00);
const QColor DefaultTitleFontColor(0xFF, 0xFF, 0xFF);
// The usual inactive-title colour of a desktop; light enough to read on the band.
const QColor DefaultInactiveCaptionColor(0xBF, 0xCD, 0xDB);

QFont DefaultTitleFont() {
    QFont font(u"Tahoma"_s);
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

// The window menu in the frame's colours.
QPalette WindowMenuPalette(QPalette palette) {
    palette.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
    palette.setColor(QPalette::Highlight, QColor(0x44, 0x4A, 0xA0));
    palette.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
    return palette;
}

QPainterPath WindowOutline(const QRectF& r, int topRadius, int bottomRadius) {
    QPainterPath path;
    const qreal t = topRadius, b = bottomRadius;
    path.moveTo(r.left(), r.top() + t);
    if (t > 0)
        path.arcTo(r.left(), r.top(), 2 * t, 2 * t, 180, -90);
    path.lineTo(r.right() - t, r.top());
    if (t > 0)
        path.arcTo(r.right() - 2 * t, r.top(), 2 * t, 2 * t, 90, -90);
    path.lineTo(r.right(), r.bottom() - b);
    if (b > 0)
        path.arcTo(r.right() - 2 * b, r.bottom() - 2 * b, 2 * b, 2 * b, 0, -90);
    path.lineTo(r.left() + b, r.bottom());
    if (b > 0)
        path.arcTo(r.left(), r.bottom() - 2 * b, 2 * b, 2 * b, 270, -90);
    path.closeSubpath();
    return path;
}
} // namespace

QRegion RoundedWindowRegion(QSize size, int topRadius, int bottomRadius) {
    if (topRadius <= 0 && bottomRadius <= 0)
        return {};
    const QRectF area(0, 0, size.width(), size.height());
    return QRegion(WindowOutline(area, std::max(0, topRadius), std::max(0, bottomRadius))
                       .toFillPolygon()
                       .toPolygon());
}

TsuiForm::TsuiForm(QWidget* parent)
    : QWidget(parent)
    , m_color(DefaultColor)
    , m_borderColor(DefaultBorderColor)
    , m_menuBarColor(DefaultColor)
    , m_menuBarToColor(DefaultColor)
    , m_titleFontColor(DefaultTitleFontColor)
    , m_inactiveCaptionColor(DefaultInactiveCaptionColor)
    , m_titleBar(new TsuiTitleBar(this))
    , m_windowMenu(new QMenu(this)) {
    InstallControlAccessibility();
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    updateBodyColor();

    m_titleBar->setTitleFont(DefaultTitleFont());
    m_titleBar->setActiveCaptionColor(m_titleFontColor);
    m_titleBar->setInactiveCaptionColor(m_inactiveCaptionColor);
    m_titleBar->lower();

    connect(m_titleBar->controlBox(), &QAbstractButton::clicked, this,
            [this] { showWindowMenu(m_titleBar->mapToGlobal(QPoint(0, TitleBarHeight))); });
    connect(m_titleBar->minimizeButton(), &QAbstractButton::clicked, this,
            [this] { window()->showMinimized(); });
    connect(m_titleBar->closeButton(), &QAbstractButton::clicked, this,
            [this] { window()->close(); });

    // The title bar offers no maximise button, so neither does its menu.
    m_windowMenu->setPalette(WindowMenuPalette(m_windowMenu->palette()));
    connect(m_windowMenu->addAction(u"Mi&nimize"_s), &QAction::triggered, this,
            [this] { window()->showMinimized(); });
    m_windowMenu->addAction(u"Ma&ximize/Restore"_s)->setEnabled(false);
    m_windowMenu->addSeparator();
    connect(m_windowMenu->addAction(u"&Close"_s), &QAction::triggered, this,
            [this] { window()->close(); });

    takeOverWindow();
    // Alt+Space must reach the frame wherever the focus is, before any control can take it.
    if (qApp)
        qApp->installEventFilter(this);
}

TsuiForm::~TsuiForm() = default;

void TsuiForm::takeOverWindow() {
    QWidget* top = window();
    if (top == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = top;

    // The frame draws the title bar and the edge; the window system keeps the taskbar button and
    // minimising.
    Qt::WindowFlags type = top->windowType();
    if (type == Qt::Widget)
        type = Qt::Window;
    top->setWindowFlags((top->windowFlags() & ~Qt::WindowType_Mask) | type |
                        Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    top->installEventFilter(this);
    m_titleBar->setCaption(top->windowTitle());
    followWindow();
}

void TsuiForm::followWindow() {
    if (m_window && m_window != this)
        setGeometry(m_window->rect());
    updateWindowShape();
}

void TsuiForm::setUIStyle(TsuiUIStyle style) {
    // Every style draws with the one set of title pictures the program carries.
    m_uiStyle = style;
    if (m_uiStyleAutoUpdateSub)
        pushStyleToControls();
    update();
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

void TsuiForm::setRoundCorner(int radius) {
    m_roundCorner = std::max(0, radius);
    updateWindowShape();
}

void TsuiForm::setRoundCornerBottom(int radius) {
    m_roundCornerBottom = std::max(0, radius);
    updateWindowShape();
}

void TsuiForm::setMenuBarHeight(int height) {
    m_menuBarHeight = std::max(0, height);
    update();
}

void TsuiForm::setMenuBarColor(const QColor& color) {
    m_menuBarColor = color;
    update();
}

void TsuiForm::setMenuBarToColor(const QColor& color) {
    m_menuBarToColor = color;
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

void TsuiForm::setUIStyleAutoUpdateSub(bool update) {
    m_uiStyleAutoUpdateSub = update;
    if (update)
        pushStyleToControls();
}

QString TsuiForm::caption() const {
    return m_titleBar->caption();
}

void TsuiForm::setCaption(const QString& caption) {
    window()->setWindowTitle(caption);
    m_titleBar->setCaption(caption);
}

void TsuiForm::setPopupMenu(QMenu* menu) {
    m_popupMenu = menu;
}

void TsuiForm::showWindowMenu(QPoint globalPos) {
    m_windowMenu->popup(globalPos);
}

void TsuiForm::updateBodyColor() {
    QPalette body = palette();
    body.setColor(QPalette::Window, m_color);
    setPalette(body);
    update();
}

void TsuiForm::updateWindowShape() {
    if (!m_window)
        return;
    const QRegion shape = RoundedWindowRegion(m_window->size(), m_roundCorner, m_roundCornerBottom);
    if (shape.isEmpty())
        m_window->clearMask();
    else
        m_window->setMask(shape);
}

void TsuiForm::pushStyleToControls() {
    for (QWidget* control : findChildren<QWidget*>()) {
        const QMetaObject* meta = control->metaObject();
        const int index = meta->indexOfProperty("UIStyle");
        if (index >= 0 && meta->property(index).isWritable())
            control->setProperty("UIStyle", QVariant::fromValue(m_uiStyle));
    }
}

bool TsuiForm::isWindowMenuKey(QObject* receiver, QEvent* event) const {
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto modifiers = key->modifiers() & (Qt::AltModifier | Qt::ControlModifier |
                                               Qt::MetaModifier | Qt::ShiftModifier);
    if (key->key() != Qt::Key_Space || modifiers != Qt::AltModifier || !m_window)
        return false;
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget->window() == m_window;
    if (auto* handle = qobject_cast<QWindow*>(receiver))
        return handle == m_window->windowHandle();
    return false;
}

bool TsuiForm::isContextMenuKey(QObject* receiver, QEvent* event) const {
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto modifiers = key->modifiers() & (Qt::AltModifier | Qt::ControlModifier |
                                               Qt::MetaModifier | Qt::ShiftModifier);
    if (key->key() != Qt::Key_F10 || modifiers != Qt::ShiftModifier || !m_window)
        return false;
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget->window() == m_window;
    if (auto* handle = qobject_cast<QWindow*>(receiver))
        return handle == m_window->windowHandle();
    return false;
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
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (isContextMenuKey(watched, event)) {
            if (event->type() == QEvent::KeyPress)
                openContextMenuFromKeyboard(static_cast<QKeyEvent*>(event)->modifiers());
            return true;
        }
        if (!isWindowMenuKey(watched, event))
            break;
        if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            showWindowMenu(mapToGlobal(QPoint(0, TitleBarHeight)));
        return true;
    case QEvent::Enter:
        // Controls inherit the frame's cursor; the resize arrows belong to the edge alone.
        if (watched != this && testAttribute(Qt::WA_SetCursor)) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && isAncestorOf(widget))
                unsetCursor();
        }
        break;
    case QEvent::Resize:
        if (watched == m_window)
            followWindow();
        break;
    case QEvent::WindowTitleChange:
        if (watched == m_window)
            m_titleBar->setCaption(m_window->windowTitle());
        break;
    case QEvent::ActivationChange:
        if (watched == m_window)
            m_titleBar->update();
        break;
    case QEvent::ParentChange:
        if (watched == this)
            takeOverWindow();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TsuiForm::paintEvent(QPaintEvent*) {
    const QRect area = rect();
    QPainter painter(this);

    // The body is the background; over it the menu strip, then the outline around everything.
    if (m_menuBarHeight > 0) {
        const QRect strip(m_borderWidth, TitleBarHeight, area.width() - 2 * m_borderWidth,
                          m_menuBarHeight);
        QLinearGradient gradient(strip.topLeft(), strip.topRight());
        gradient.setColorAt(0, m_menuBarColor);
        gradient.setColorAt(1, m_menuBarToColor);
        painter.fillRect(strip, gradient);
    }
    if (m_borderWidth <= 0)
        return;
    if (m_roundCorner > 0 || m_roundCornerBottom > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        const qreal inset = m_borderWidth / 2.0;
        painter.drawPath(WindowOutline(QRectF(area).adjusted(inset, inset, -inset, -inset),
                                       m_roundCorner, m_roundCornerBottom));
        return;
    }
    const int b = m_borderWidth;
    painter.fillRect(QRect(area.left(), area.top(), area.width(), b), m_borderColor);
    painter.fillRect(QRect(area.left(), area.bottom() + 1 - b, area.width(), b), m_borderColor);
    painter.fillRect(QRect(area.left(), area.top(), b, area.height()), m_borderColor);
    painter.fillRect(QRect(area.right() + 1 - b, area.top(), b, area.height()), m_borderColor);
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

Qt::Edges TsuiForm::edgesAt(QPoint pos) const {
    const QWidget* top = window();
    if (top->isMaximized() || top->isFullScreen())
        return {};
    return WindowEdgesAt(mapTo(top, pos), top->size());
}

void TsuiForm::mousePressEvent(QMouseEvent* event) {
    const Qt::Edges edges = edgesAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !edges) {
        event->ignore();
        return;
    }
    if (!StartSystemResize(window(), edges))
        m_drag.begin(window(), edges, event->globalPosition().toPoint());
}

void TsuiForm::mouseMoveEvent(QMouseEvent* event) {
    if (m_drag.active()) {
        m_drag.follow(event->globalPosition().toPoint());
        return;
    }
    if (event->buttons() != Qt::NoButton)
        return;
    const Qt::Edges edges = edgesAt(event->position().toPoint());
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

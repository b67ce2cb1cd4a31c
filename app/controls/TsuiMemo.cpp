#include "TsuiMemo.h"

#include "Fonts.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTextDocument>

using namespace Qt::StringLiterals;

QString MemoTextFromRaw(const QString& raw) {
    QString text;
    text.reserve(raw.size() + raw.size() / 16);
    for (const QChar ch : raw) {
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
            text += u"\r\n";
        else
            text += ch;
    }
    return text;
}

TsuiMemo::TsuiMemo(QWidget* parent)
    : QPlainTextEdit(parent)
    , m_fontColor(Qt::black) {
    // 1 px of outline around the viewport, then 1 px of the text's background before the text.
    setFrameStyle(QFrame::NoFrame);
    setViewportMargins(1, 1, 1, 1);
    document()->setDocumentMargin(1);

    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    setFont(PixelFont(u"Calibri"_s, 19, true));
    setFontColor(m_fontColor);
}

void TsuiMemo::setUIStyle(TsuiUIStyle style) {
    m_uiStyle = style;
    update();
}

void TsuiMemo::setAlign(TAlign align) {
    m_align = align;
    if (parentWidget()) {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(parentWidget(), &request);
    }
}

// Every style this window knows draws a memo's outline black.
QColor TsuiMemo::borderColor() const {
    return m_borderColor.isValid() ? m_borderColor : QColor(Qt::black);
}

void TsuiMemo::setBorderColor(const QColor& color) {
    m_borderColor = color;
    update();
}

// A disabled memo keeps the system's look for disabled text, so only the active and inactive
// colours are ours.
void TsuiMemo::setFontColor(const QColor& color) {
    m_fontColor = color;
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::Text, color);
    p.setColor(QPalette::Inactive, QPalette::Text, color);
    setPalette(p);
}

void TsuiMemo::setAcceptsPaste(bool accepts) {
    m_acceptsPaste = accepts;
}

QMenu* TsuiMemo::popupMenu() const {
    return m_popupMenu;
}

void TsuiMemo::setPopupMenu(QMenu* menu) {
    m_popupMenu = menu;
}

QString TsuiMemo::text() const {
    // toPlainText() would turn U+00A0 into a blank and so change what counts as a word.
    return MemoTextFromRaw(document()->toRawText());
}

void TsuiMemo::setText(const QString& text) {
    // The document takes CR LF, a lone CR or LF and U+2029 each as one line end; setting plain
    // text also empties the undo history and puts the caret and the view at the start.
    setPlainText(text);
}

bool TsuiMemo::event(QEvent* event) {
    // The viewport paints the text; the memo itself only shows the outline around it.
    if (event->type() == QEvent::Paint) {
        const QRect r = rect();
        const QColor line = borderColor();
        QPainter p(this);
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), line);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), line);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), line);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), line);
        return true;
    }
    return QPlainTextEdit::event(event);
}

void TsuiMemo::contextMenuEvent(QContextMenuEvent* event) {
    if (isEnabled())
        setFocus(Qt::MouseFocusReason);
    if (m_popupMenu) {
        m_popupMenu->popup(event->globalPos());
        event->accept();
        return;
    }
    // No menu of our own, and never the standard edit menu: the parent chain decides.
    event->ignore();
}

void TsuiMemo::keyPressEvent(QKeyEvent* event) {
    if (!m_acceptsPaste && event->matches(QKeySequence::Paste)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool TsuiMemo::canInsertFromMimeData(const QMimeData* source) const {
    return m_acceptsPaste && QPlainTextEdit::canInsertFromMimeData(source);
}

void TsuiMemo::insertFromMimeData(const QMimeData* source) {
    // The one way in for Ctrl+V, Shift+Insert, the middle button's selection paste and a drop.
    if (m_acceptsPaste)
        QPlainTextEdit::insertFromMimeData(source);
}

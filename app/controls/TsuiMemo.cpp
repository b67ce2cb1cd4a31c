// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TsuiMemo.h"

#include "PlainOutline.h"
#include "WindowFaces.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using namespace Qt::StringLiterals;

TsuiMemo::TsuiMemo(QWidget* parent)
    : TsuiMemo(parent, MemoParagraphs::ChunkTarget) {}

TsuiMemo::TsuiMemo(QWidget* parent, int chunkTarget)
    : QPlainTextEdit(parent)
    , m_fontColor(Qt::black)
    , m_paragraphs(document(), chunkTarget) {
    // 1 px of outline around the viewport, then 1 px of the text's background before the text.
    setFrameStyle(QFrame::NoFrame);
    setViewportMargins(1, 1, 1, 1);
    document()->setDocumentMargin(1);

    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    setFont(FontOf(faces::Answer));
    setFontColor(m_fontColor);
    m_enabledFocusPolicy = focusPolicy();
    // Any change of the content, or of a block's continuation mark, makes the kept text stale.
    // A change is settled when the event that made it has been handled; one made outside any
    // event (a call of cut() or paste()) is settled once the event loop takes over again, or
    // when a paste is about to be written.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int from, int removed, int added) {
                m_text = QString();
                m_paragraphs.noteChange(from, removed, added);
            });
    connect(document(), &QTextDocument::contentsChange, this, &TsuiMemo::settle,
            Qt::QueuedConnection);
    connect(document(), &QTextDocument::undoCommandAdded, this,
            [this] { m_paragraphs.noteUndoStep(); });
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

void TsuiMemo::setPopupMenu(QMenu* menu) {
    m_popupMenu = menu;
}

QString TsuiMemo::text() const {
    if (m_text.isNull())
        m_text = m_paragraphs.text();
    return m_text;
}

void TsuiMemo::setText(const QString& text) {
    // Long paragraphs are cut before the text goes in, so that the editor never lays out a whole
    // long paragraph at once. Setting plain text empties the undo history and puts the caret and
    // the view at the start.
    const MemoParagraphs::Split split = m_paragraphs.split(text, shownLineWidth());
    QPlainTextEdit::setPlainText(split.shown);
    m_paragraphs.markContinuations(split.continuations);
    m_text = m_paragraphs.text();
}

qreal TsuiMemo::shownLineWidth() {
    // A memo filled before it is first shown still waits for its resize; it gets it now, or the
    // document would be laid out at the viewport's first, made-up width.
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resize(size(), size());
        QCoreApplication::sendEvent(this, &resize);
    }
    // The width the document's own layout gives a line, read from a laid-out block.
    const QTextBlock probe = document()->firstBlock();
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    if (!layout)
        return 0;
    layout->ensureBlockLayout(probe);
    return probe.layout()->lineCount() > 0 ? probe.layout()->lineAt(0).width() : 0;
}

void TsuiMemo::settle() {
    if (m_handling > 0 || !m_paragraphs.hasPendingChange())
        return;
    // The remaking of a change moves the caret about; it ends where the editor left it, or
    // where the settling says. Kept as numbers: a cursor would move along with the remaking.
    const QTextCursor caret = textCursor();
    int anchor = caret.anchor();
    int position = caret.position();
    const int left = position;
    const int column = caret.verticalMovementX();
    if (!m_paragraphs.settle(anchor, position, [this] { return shownLineWidth(); }))
        return;
    QTextCursor restored = textCursor();
    if (restored.anchor() != anchor || restored.position() != position) {
        const bool stays = position == left;
        restored.setPosition(anchor);
        restored.setPosition(position, QTextCursor::KeepAnchor);
        if (stays)
            restored.setVerticalMovementX(column);
        setTextCursor(restored);
    }
    ensureCursorVisible();
}

bool TsuiMemo::event(QEvent* event) {
    // The viewport paints the text; the memo itself only shows the outline around it.
    if (event->type() == QEvent::Paint) {
        QPainter p(this);
        DrawPlainOutline(&p, rect(), borderColor());
        return true;
    }
    if (event->type() == QEvent::KeyPress && !isReadOnly() &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::InsertParagraphSeparator)) {
        const QTextCursor caret = textCursor();
        if (caret.block().length() == 1)
            m_paragraphs.noteEnterInEmptyBlock(caret.anchor(), caret.position());
    }
    const bool inputMethod = event->type() == QEvent::InputMethod;
    return settlingAfter([&] {
        m_paragraphs.noteInputMethod(inputMethod);
        const bool handled = QPlainTextEdit::event(event);
        m_paragraphs.noteInputMethod(false);
        return handled;
    });
}

bool TsuiMemo::viewportEvent(QEvent* event) {
    return settlingAfter([&] { return QPlainTextEdit::viewportEvent(event); });
}

template <typename Handle> bool TsuiMemo::settlingAfter(Handle handle) {
    ++m_handling;
    const bool handled = handle();
    if (--m_handling == 0)
        settle();
    return handled;
}

void TsuiMemo::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    // A locked memo is not offered to screen readers as a place to type.
    if (event->type() == QEvent::EnabledChange)
        setFocusPolicy(isEnabled() ? m_enabledFocusPolicy : Qt::NoFocus);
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

bool TsuiMemo::canInsertFromMimeData(const QMimeData* source) const {
    return m_acceptsPaste && QPlainTextEdit::canInsertFromMimeData(source);
}

void TsuiMemo::dropEvent(QDropEvent* event) {
    // A text dragged within the area is taken out before it is written at the drop. Taken out
    // from a block's start into a later block, it leaves the block's line break before the later
    // block's content, and with it the later block's format: a piece's mark, where the line
    // break is a paragraph's own. The block is given its own format again before the text is
    // written, in the same undo step, as the settling does for a removal of its own.
    const QTextCursor selection = textCursor();
    const QTextBlock first = document()->findBlock(selection.selectionStart());
    m_dropJoin = {};
    if (selection.hasSelection() && first.position() == selection.selectionStart() &&
        document()->findBlock(selection.selectionEnd()) != first)
        m_dropJoin = {first.position(), first.blockFormat()};
    const QScopedValueRollback dropping(m_dropping, true);
    QPlainTextEdit::dropEvent(event);
}

void TsuiMemo::insertFromMimeData(const QMimeData* source) {
    // The one way in for Ctrl+V, Shift+Insert, the middle button's selection paste and a drop.
    if (!m_acceptsPaste)
        return;
    // A caller's change before the paste (a cut(), then paste(), before the event loop takes
    // over) is settled first, as one an event made would have been: settled with the paste, the
    // cut's undo step would not be taken back, and what it left could not be mended.
    if (m_handling == 0)
        settle();
    m_paragraphs.notePaste();
    if (m_dropping) {
        // The dragged text is out by now: the block it was taken from the start of gets its own
        // format back (see dropEvent).
        const QTextBlock joined = document()->findBlock(m_dropJoin.at);
        if (m_dropJoin.at >= 0 && joined.position() == m_dropJoin.at &&
            joined.blockFormat() != m_dropJoin.format) {
            QTextCursor cursor(joined);
            cursor.setBlockFormat(m_dropJoin.format);
        }
        // A drop takes the dragged text out and writes it here in one undo step, and before that
        // step is over the editor (Qt 6.4) scrolls to the caret by the lines the block had before
        // the step: where the text made the block longer and the caret ends past those lines, it
        // finds no line there and crashes, once the block's start is scrolled out of view. The
        // editor lays out anew a block that has no lines, so the block written into loses its
        // old ones first. A piece, being short, grows past its old lines even from a short text
        // dropped near its end.
        textCursor().block().layout()->clearLayout();
    }
    QPlainTextEdit::insertFromMimeData(source);
}

QMimeData* TsuiMemo::createMimeDataFromSelection() const {
    // Copied text carries the blanks that the long-paragraph cuts stand for.
    const QTextCursor selection = textCursor();
    const QString text =
        m_paragraphs.textBetween(selection.selectionStart(), selection.selectionEnd());
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

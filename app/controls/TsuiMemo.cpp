#include "TsuiMemo.h"

#include "Fonts.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Marks a block whose preceding line break stands for a blank (see the class comment).
constexpr int ContinuationProperty = QTextFormat::UserProperty + 1;

// A paragraph is laid out at most this much at a time while looking for its cuts.
constexpr int CutWindow = 16 * TsuiMemo::ChunkTarget;

// Takes each line end that lies at least `target` past the previous cut and ends in a blank.
void AppendCuts(const QString& paragraph, const QList<int>& lineEnds, int target, int& lastCutEnd,
                QList<int>& cuts) {
    for (const int end : lineEnds) {
        if (end - lastCutEnd >= target && end < paragraph.size() && paragraph[end - 1] == u' ') {
            cuts.append(end - 1);
            lastCutEnd = end;
        }
    }
}

bool IsParagraphEnd(QChar ch) {
    // The characters at which the document starts a new block when text is put in.
    return ch == u'\r' || ch == u'\n' || ch == QChar::ParagraphSeparator || ch == QChar(0xFDD0) ||
           ch == QChar(0xFDD1);
}

} // namespace

QList<int> MemoCuts(const QString& paragraph, const QFont& font, const QTextOption& option,
                    qreal lineWidth, int target) {
    QList<int> cuts;
    const int size = int(paragraph.size());
    if (size <= 2 * target)
        return cuts;

    const bool widthKnown = lineWidth > 0 && lineWidth < 1e6;
    if (!widthKnown) {
        for (int last = 0; size - last > 2 * target;) {
            const int blank = int(paragraph.indexOf(u' ', last + target));
            if (blank < 0)
                break;
            cuts.append(blank);
            last = blank + 1;
        }
        return cuts;
    }

    // Line breaking is greedy from a line's start, so laying out from any line start gives the
    // same lines as the whole paragraph would.
    int lastCutEnd = 0;
    for (int start = 0; start < size;) {
        const int length = qMin(size - start, CutWindow);
        const bool reachesEnd = start + length == size;
        QTextLayout layout(paragraph.mid(start, length), font);
        layout.setTextOption(option);
        QList<int> ends;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            ends.append(start + line.textStart() + line.textLength());
        }
        layout.endLayout();
        if (!reachesEnd)
            ends.removeLast(); // the window may have cut it short
        if (ends.isEmpty()) {
            start += length; // one endless word: nothing to align with
            continue;
        }
        AppendCuts(paragraph, ends, target, lastCutEnd, cuts);
        if (reachesEnd)
            break;
        start = ends.last();
    }
    return cuts;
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
    m_enabledFocusPolicy = focusPolicy();
    // Any change of the content, or of a block's continuation mark, makes the kept text stale.
    connect(document(), &QTextDocument::contentsChange, this, [this] { m_text = QString(); });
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

bool TsuiMemo::isContinuation(const QTextBlock& block) {
    return block.blockFormat().boolProperty(ContinuationProperty);
}

QString TsuiMemo::text() const {
    if (m_text.isNull())
        m_text = readText();
    return m_text;
}

QString TsuiMemo::readText() const {
    // Built from the document's raw text: toPlainText() would turn U+00A0 into a blank and so
    // change what counts as a word. The raw text holds a paragraph separator between blocks and
    // a line separator for each Shift+Enter; both become CR LF, except the break before a
    // continuation block, which is the blank it stands for.
    const QTextDocument* doc = document();
    const QList<QTextFormat> formats = doc->allFormats();
    std::vector<bool> continuationFormat(size_t(formats.size()));
    for (qsizetype i = 0; i < formats.size(); ++i)
        continuationFormat[size_t(i)] = formats[i].boolProperty(ContinuationProperty);

    const QString raw = doc->toRawText();
    QString text(u""_s); // an empty content is read too, and so is never null
    text.reserve(raw.size() + doc->blockCount());
    QTextBlock block = doc->begin();
    const QChar* const begin = raw.constData();
    const QChar* const end = begin + raw.size();
    const QChar* run = begin;
    for (const QChar* at = begin; at != end; ++at) {
        const char16_t c = at->unicode();
        if (c != QChar::ParagraphSeparator && c != QChar::LineSeparator)
            continue;
        text.append(run, at - run);
        run = at + 1;
        if (c == QChar::ParagraphSeparator) {
            block = block.next();
            const auto format = size_t(block.blockFormatIndex());
            if (format < continuationFormat.size() && continuationFormat[format]) {
                text += u' ';
                continue;
            }
        }
        text += u"\r\n"_s;
    }
    text.append(run, end - run);
    return text;
}

void TsuiMemo::setText(const QString& text) {
    // Long paragraphs are cut before the text goes in, so that the editor never lays out a whole
    // long paragraph at once; each cut blank becomes a line break, and its block is marked
    // afterwards.
    QString shown = text;
    QList<int> continuations;
    const qreal lineWidth = shownLineWidth();
    int block = 0;
    qsizetype start = 0;
    const auto endParagraph = [&](qsizetype end) {
        if (end - start <= LongestBlock)
            return;
        const QList<int> cuts = MemoCuts(text.mid(start, end - start), document()->defaultFont(),
                                         document()->defaultTextOption(), lineWidth, ChunkTarget);
        for (const int cut : cuts) {
            shown[start + cut] = u'\n';
            continuations.append(++block);
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsParagraphEnd(text[i]))
            continue;
        endParagraph(i);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        ++block;
        start = i + 1;
    }
    endParagraph(text.size());

    // Setting plain text empties the undo history and puts the caret and the view at the start.
    setPlainText(shown);
    if (!continuations.isEmpty())
        markContinuations(continuations);
    m_text = readText();
}

void TsuiMemo::markContinuations(const QList<int>& continuations) {
    QTextDocument* doc = document();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (const int number : std::as_const(continuations)) {
        const QTextBlock continuation = doc->findBlockByNumber(number);
        QTextBlockFormat format = continuation.blockFormat();
        format.setProperty(ContinuationProperty, true);
        cursor.setPosition(continuation.position());
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
    doc->setUndoRedoEnabled(true);
    doc->setModified(false);
}

qreal TsuiMemo::shownLineWidth() const {
    // A memo filled before it is first shown still waits for its resize; the document would
    // otherwise be laid out at the viewport's first, made-up width.
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resize(size(), size());
        QCoreApplication::sendEvent(const_cast<TsuiMemo*>(this), &resize);
    }
    // The width the document's own layout gives a line, read from a laid-out block.
    const QTextBlock probe = document()->firstBlock();
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    if (!layout)
        return 0;
    layout->ensureBlockLayout(probe);
    return probe.layout()->lineCount() > 0 ? probe.layout()->lineAt(0).width() : 0;
}

void TsuiMemo::cutLongBlock(const QTextBlock& block, bool joinPreviousStep) {
    const QList<int> cuts =
        MemoCuts(block.text(), document()->defaultFont(), document()->defaultTextOption(),
                 shownLineWidth(), ChunkTarget);
    if (cuts.isEmpty())
        return;
    const int base = block.position();
    QTextCursor cursor(document());
    if (joinPreviousStep)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    for (auto cut = cuts.crbegin(); cut != cuts.crend(); ++cut) {
        cursor.setPosition(base + *cut);
        cursor.setPosition(base + *cut + 1, QTextCursor::KeepAnchor);
        QTextBlockFormat format = cursor.blockFormat();
        format.setProperty(ContinuationProperty, true);
        cursor.insertBlock(format);
    }
    cursor.endEditBlock();
}

// Whether an edit at the caret that adds `added` characters could leave a block longer than
// LongestBlock: the blocks it touches, and a neighbour it may join, are counted whole.
bool TsuiMemo::mayOutgrowBlock(qsizetype added) const {
    const QTextCursor caret = textCursor();
    const QTextDocument* doc = document();
    const QTextBlock first = doc->findBlock(caret.selectionStart());
    const QTextBlock last = doc->findBlock(caret.selectionEnd());
    qsizetype length = added;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        length += block.length();
        if (block == last)
            break;
    }
    if (caret.selectionStart() == first.position() && first.previous().isValid())
        length += first.previous().length();
    if (caret.selectionEnd() == last.position() + last.length() - 1 && last.next().isValid())
        length += last.next().length();
    return length > LongestBlock;
}

// An edit that may need cuts, or that makes new paragraphs, runs in one edit block with them, so
// that one undo takes back the whole of it; other edits keep Qt's joining of typed runs.
TsuiMemo::Edit TsuiMemo::beginEdit(bool group, bool newBlocksAreParagraphs) {
    const Edit edit{textCursor().selectionStart(), document()->revision(), group,
                    newBlocksAreParagraphs};
    if (group)
        QTextCursor(document()).beginEditBlock();
    return edit;
}

void TsuiMemo::endEdit(const Edit& edit) {
    QTextDocument* doc = document();
    if (doc->revision() != edit.revision) {
        QTextBlock first = doc->findBlock(edit.start);
        QTextBlock last = textCursor().block();
        if (!first.isValid())
            first = doc->lastBlock();
        if (last.blockNumber() < first.blockNumber())
            std::swap(first, last);
        const QTextBlock stop = last.next();

        // A line break typed or pasted in takes over the mark of the block it splits; it is a
        // real paragraph end, so the mark goes.
        if (edit.newBlocksAreParagraphs) {
            QTextCursor cursor(doc);
            for (QTextBlock block = first.next(); block.isValid() && block != stop;
                 block = block.next()) {
                if (!isContinuation(block))
                    continue;
                QTextBlockFormat format = block.blockFormat();
                format.clearProperty(ContinuationProperty);
                cursor.setPosition(block.position());
                cursor.setBlockFormat(format);
            }
        }
        for (QTextBlock block = first; block.isValid() && block != stop;) {
            const QTextBlock next = block.next();
            if (block.length() > LongestBlock)
                cutLongBlock(block, !edit.grouped);
            block = next;
        }
    }
    if (edit.grouped) {
        QTextCursor(doc).endEditBlock();
        ensureCursorVisible();
    }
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

void TsuiMemo::keyPressEvent(QKeyEvent* event) {
    if (!m_acceptsPaste && event->matches(QKeySequence::Paste)) {
        event->accept();
        return;
    }
    const bool newParagraph = event->matches(QKeySequence::InsertParagraphSeparator);
    const Edit edit =
        beginEdit(newParagraph || mayOutgrowBlock(event->text().size()), newParagraph);
    QPlainTextEdit::keyPressEvent(event);
    endEdit(edit);
}

void TsuiMemo::inputMethodEvent(QInputMethodEvent* event) {
    const QString& text = event->commitString();
    const bool lineEnds = std::any_of(text.cbegin(), text.cend(), IsParagraphEnd);
    const Edit edit = beginEdit(lineEnds || mayOutgrowBlock(text.size()), true);
    QPlainTextEdit::inputMethodEvent(event);
    endEdit(edit);
}

bool TsuiMemo::canInsertFromMimeData(const QMimeData* source) const {
    return m_acceptsPaste && QPlainTextEdit::canInsertFromMimeData(source);
}

void TsuiMemo::insertFromMimeData(const QMimeData* source) {
    // The one way in for Ctrl+V, Shift+Insert, the middle button's selection paste and a drop.
    if (!m_acceptsPaste)
        return;
    const Edit edit = beginEdit(true, true);
    QPlainTextEdit::insertFromMimeData(source);
    endEdit(edit);
}

QMimeData* TsuiMemo::createMimeDataFromSelection() const {
    // Copied text carries the blanks that the long-paragraph cuts stand for.
    const QTextCursor selection = textCursor();
    const int from = selection.selectionStart();
    const int to = selection.selectionEnd();
    QString text;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.position() > from)
            text += isContinuation(block) ? u' ' : u'\n';
        const int begin = qMax(from, block.position()) - block.position();
        const int end = qMin(to, block.position() + block.length() - 1) - block.position();
        text += block.text().mid(begin, end - begin).replace(QChar::LineSeparator, u'\n');
    }
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MemoParagraphs.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Marks a block whose preceding line break stands for a blank (see the class comment). Each cut
// has a mark of its own: the editor gives a block it starts at a line break the format of the
// block it splits, so a block with its predecessor's mark was started by a line break typed or
// put in, and is a paragraph of its own.
constexpr int ContinuationProperty = QTextFormat::UserProperty + 1;

int MarkOf(const QTextBlock& block) {
    return block.blockFormat().intProperty(ContinuationProperty);
}

// A block that still has the mark of the block it was split from, and so is no continuation.
bool CopiedMark(const QTextBlock& block) {
    const int mark = MarkOf(block);
    return mark != 0 && block.previous().isValid() && MarkOf(block.previous()) == mark;
}

// A block the editor started since the memo last looked at it: the document gives a block it
// starts no state of its own, and the memo gives each block it has seen one. Only so can a mark
// the editor copied onto a line break it put in be told from a cut that stayed where it was.
constexpr int NoState = -1;
constexpr int SeenState = 0;

bool NewBlock(const QTextBlock& block) {
    return block.userState() == NoState;
}

void MarkSeen(QTextDocument* document, int from, int to) {
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.userState() != SeenState)
            block.setUserState(SeenState);
    }
}

// A paragraph is laid out at most this much at a time while looking for its cuts.
constexpr int CutWindow = 16 * MemoParagraphs::ChunkTarget;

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

// Where the document stands at the end of a change, over the range the change wrote.
struct Written {
    QString text;                    // block separators as U+2029
    QList<QTextBlockFormat> formats; // of the block each separator starts, in order
    QList<int> marks;                // of those blocks as they stand, copied marks too
};

// Turns the blank at `at` into the start of a continuation block with the given mark.
// A redo leaves the caret after the last command's insertion, counting every insertion just
// before it at the same place too: where text is written at `at` next, the line break goes in
// after the blank and the blank is taken out last, so that the text's insertion is counted alone.
enum class TextFollows : bool { No, Yes };
void CutAt(QTextCursor& cursor, int at, int mark, TextFollows textFollows = TextFollows::No) {
    cursor.setPosition(textFollows == TextFollows::Yes ? at + 1 : at);
    QTextBlockFormat format = cursor.blockFormat();
    format.setProperty(ContinuationProperty, mark);
    if (textFollows == TextFollows::Yes) {
        cursor.insertBlock(format);
        cursor.setPosition(at);
        cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        return;
    }
    cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
    cursor.insertBlock(format);
}

// A command that changes nothing, on the nearest character to the one at `at` that is no line
// break: an edit block whose first command lies at its cursor's position gets no record of that
// position for its undo.
void NothingElsewhere(QTextCursor& cursor, int at) {
    QTextDocument* document = cursor.document();
    const int characters = document->characterCount() - 1;
    for (int distance = 1; distance <= qMax(at, characters - at); ++distance) {
        for (const int other : {at - distance, at + distance}) {
            if (other < 0 || other >= characters ||
                document->characterAt(other) == QChar::ParagraphSeparator)
                continue;
            cursor.setPosition(other);
            cursor.setPosition(other + 1, QTextCursor::KeepAnchor);
            cursor.setCharFormat(cursor.charFormat());
            return;
        }
    }
}

// `copies` holds the line breaks whose marks the editor copied, by position.
// A command that changes nothing, on the character before `at`: a redo of the edit block it ends
// puts the caret at `at`, where a block's format set last would put it at the end of the block's
// changes.
void CaretAt(QTextCursor& cursor, int at) {
    if (at <= 0)
        return;
    cursor.setPosition(at - 1);
    cursor.setPosition(at, QTextCursor::KeepAnchor);
    cursor.setCharFormat(cursor.charFormat());
    cursor.clearSelection();
}

Written ReadWritten(QTextDocument* document, int from, int to, const QSet<int>& copies = {}) {
    QTextCursor cursor(document);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    Written written{cursor.selectedText(), {}, {}};
    for (qsizetype i = 0; i < written.text.size(); ++i) {
        if (written.text[i] != QChar::ParagraphSeparator)
            continue;
        const QTextBlock block = document->findBlock(from + int(i) + 1);
        QTextBlockFormat format = block.blockFormat();
        written.marks.append(MarkOf(block));
        if (CopiedMark(block) || copies.contains(from + int(i)))
            format.clearProperty(ContinuationProperty);
        written.formats.append(format);
    }
    return written;
}

// The characters at which the document starts a new block when text is put in.
bool IsParagraphEnd(QChar ch) {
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

bool MemoParagraphs::isContinuation(const QTextBlock& block) {
    return MarkOf(block) != 0 && !CopiedMark(block);
}

MemoParagraphs::Split MemoParagraphs::split(const QString& text, qreal lineWidth) const {
    Split split{text, {}};
    int block = 0;
    qsizetype start = 0;
    const auto endParagraph = [&](qsizetype end) {
        if (end - start <= m_longestBlock)
            return;
        const QList<int> cuts = MemoCuts(text.mid(start, end - start), m_document->defaultFont(),
                                         m_document->defaultTextOption(), lineWidth, m_chunkTarget);
        for (const int cut : cuts) {
            split.shown[start + cut] = u'\n';
            split.continuations.append(++block);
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
    return split;
}

void MemoParagraphs::markContinuations(const QList<int>& continuations) {
    MarkSeen(m_document, 0, m_document->characterCount());
    if (continuations.isEmpty())
        return;
    m_document->setUndoRedoEnabled(false);
    QTextCursor cursor(m_document);
    cursor.beginEditBlock();
    for (const int number : continuations) {
        const QTextBlock continuation = m_document->findBlockByNumber(number);
        QTextBlockFormat format = continuation.blockFormat();
        format.setProperty(ContinuationProperty, ++m_lastMark);
        cursor.setPosition(continuation.position());
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
    m_document->setUndoRedoEnabled(true);
    m_document->setModified(false);
}

QString MemoParagraphs::text() const {
    // Built from the document's raw text: toPlainText() would turn U+00A0 into a blank and so
    // change what counts as a word. The raw text holds a paragraph separator between blocks and
    // a line separator for each Shift+Enter; both become CR LF, except the break before a
    // continuation block, which is the blank it stands for.
    const QList<QTextFormat> formats = m_document->allFormats();
    std::vector<bool> continuationFormat(size_t(formats.size()));
    for (qsizetype i = 0; i < formats.size(); ++i)
        continuationFormat[size_t(i)] = formats[i].intProperty(ContinuationProperty) != 0;

    const QString raw = m_document->toRawText();
    QString text(u""_s); // an empty content is read too, and so is never null
    text.reserve(raw.size() + m_document->blockCount());
    QTextBlock block = m_document->begin();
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

QString MemoParagraphs::textBetween(int from, int to) const {
    QString text;
    for (QTextBlock block = m_document->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.position() > from)
            text += isContinuation(block) ? u' ' : u'\n';
        const int begin = qMax(from, block.position()) - block.position();
        const int end = qMin(to, block.position() + block.length() - 1) - block.position();
        text += block.text().mid(begin, end - begin).replace(QChar::LineSeparator, u'\n');
    }
    return text;
}

void MemoParagraphs::noteChange(int from, int removed, int added) {
    if (m_settling) {
        MarkSeen(m_document, from, from + added);
        m_undone = {from, added};
        m_undoneRemoved = removed;
        return;
    }
    // Undo and redo bring back states that were settled already; a whole new text is cut before
    // it goes in, with the undo stack switched off.
    const int depth = m_document->availableUndoSteps();
    const bool undoOrRedo = depth < m_undoDepth || (depth > m_undoDepth && !m_stepAdded);
    m_undoDepth = depth;
    m_stepAdded = false;
    // A change that takes out a line break leaves the block before it with the format of the
    // block after it, and so perhaps with a mark that is not its own.
    const int blocks = m_document->blockCount();
    int lineBreaksWritten = 0;
    int newBlocks = 0;
    for (QTextBlock block = m_document->findBlock(from).next();
         block.isValid() && block.position() <= from + added; block = block.next()) {
        ++lineBreaksWritten;
        newBlocks += NewBlock(block) ? 1 : 0;
    }
    // A change of formats alone reports its range as written again, line breaks and all, and so
    // is taken for a join too; so is a line break written over one, which may be one. An input
    // method's commit reports its whole block written again, but changes no format: only the
    // line breaks it put in count.
    const bool joins = m_blockCount + (m_inputMethod ? newBlocks : lineBreaksWritten) > blocks;
    m_blockCount = blocks;
    if (undoOrRedo || !m_document->isUndoRedoEnabled()) {
        MarkSeen(m_document, from, from + added);
        return;
    }
    if (m_pending.from < 0) {
        m_pending = {from, added, joins};
        return;
    }
    // What was pending, moved along by this change, and this change together.
    const auto moved = [&](int at) {
        if (at <= from)
            return at;
        return at >= from + removed ? at - removed + added : from + added;
    };
    const int start = qMin(moved(m_pending.from), from);
    const int end = qMax(moved(m_pending.from + m_pending.length), from + added);
    m_pending = {start, end - start, m_pending.joins || joins};
}

void MemoParagraphs::catchUp() {
    m_undoDepth = m_document->availableUndoSteps();
    m_stepAdded = false;
    m_blockCount = m_document->blockCount();
}

bool MemoParagraphs::marksNeedMending(const Range& range) const {
    // A block joined with the ones after it keeps its format, and so its mark, unless the change
    // emptied it first: then it takes the format of the block it is joined with.
    if (range.joins && m_document->findBlock(range.from).position() == range.from)
        return true;
    const int end = range.from + range.length;
    for (QTextBlock block = m_document->findBlock(range.from);
         block.isValid() && block.position() <= end; block = block.next()) {
        if (CopiedMark(block) || (NewBlock(block) && MarkOf(block) != 0))
            return true;
    }
    return false;
}

bool MemoParagraphs::holdsLongBlock(const Range& range) const {
    const int end = range.from + range.length;
    for (QTextBlock block = m_document->findBlock(range.from);
         block.isValid() && block.position() <= end; block = block.next()) {
        if (block.length() > m_longestBlock)
            return true;
    }
    return false;
}

bool MemoParagraphs::settle(int& anchor, int& caret, const std::function<qreal()>& lineWidth) {
    const Enter enter = std::exchange(m_enter, {});
    const bool pasted = std::exchange(m_pasted, false);
    if (m_pending.from < 0)
        return false;
    if (const int after = enter.steps > 0 ? remakeEnter(enter) : -1; after >= 0) {
        anchor = caret = after;
        settle(anchor, caret, lineWidth); // the line break, as any other change
        return true;
    }
    Range change = m_pending;
    m_pending = {};
    const int last = m_document->characterCount() - 1;
    change.from = qBound(0, change.from, last);
    change.length = qBound(0, change.length, last - change.from);
    const bool mending = marksNeedMending(change);
    if (!mending && !holdsLongBlock(change)) {
        MarkSeen(m_document, change.from, change.from + change.length);
        return false;
    }
    // Even a remaking that finds nothing to do takes the change back and makes it again.
    if (!remake(change, caret, lineWidth(), pasted, mending))
        MarkSeen(m_document, change.from, change.from + change.length);
    return true;
}

int MemoParagraphs::remakeEnter(const Enter& enter) {
    const bool wasSettling = std::exchange(m_settling, true);
    const auto done = qScopeGuard([&] {
        m_settling = wasSettling;
        catchUp();
    });
    for (int i = 0; i < enter.steps; ++i)
        m_document->undo();
    const int start = qMin(enter.anchor, enter.caret);
    const int end = qMax(enter.anchor, enter.caret);
    const QTextBlock block = m_document->findBlock(enter.caret);
    if (end >= m_document->characterCount() || block.length() != 1) {
        for (int i = 0; i < enter.steps; ++i) // not the steps of that Enter after all
            m_document->redo();
        return -1;
    }
    QTextCursor cursor(m_document);
    // The line break, as the editor's own change.
    const auto lineBreak = [&](const QTextBlockFormat& format, const QTextCharFormat& charFormat) {
        cursor.setPosition(enter.anchor);
        cursor.setPosition(enter.caret, QTextCursor::KeepAnchor);
        m_pending = {};
        m_settling = false;
        catchUp();
        cursor.insertBlock(format, charFormat);
        return cursor.position();
    };
    // An empty block beside a cut is no empty paragraph: the cut's blank is in it, and the
    // editor puts in a line break there as in any paragraph with text.
    if (isContinuation(block) || (block.next().isValid() && isContinuation(block.next()))) {
        cursor.setPosition(enter.caret);
        return lineBreak(block.blockFormat(), cursor.charFormat());
    }
    // In an empty paragraph the formats are set again as the editor sets them in any other: to
    // what they are, with no record of the caret for the undo.
    const QTextBlock first = m_document->findBlock(start);
    const QTextBlock last = m_document->findBlock(end);
    cursor.setPosition(first.position());
    cursor.beginEditBlock();
    for (QTextBlock each = first; each.isValid() && each != last.next(); each = each.next()) {
        cursor.setPosition(each.position());
        cursor.setBlockFormat(each.blockFormat());
    }
    cursor.endEditBlock();
    cursor.setPosition(enter.anchor);
    cursor.setPosition(enter.caret, QTextCursor::KeepAnchor);
    if (cursor.hasSelection())
        cursor.setCharFormat(QTextCharFormat());
    return lineBreak(QTextBlockFormat(), QTextCharFormat());
}

bool MemoParagraphs::remake(const Range& change, int caret, qreal lineWidth, bool pasted,
                            bool mending) {
    const bool wasSettling = std::exchange(m_settling, true);
    const auto done = qScopeGuard([&] {
        m_settling = wasSettling;
        catchUp();
    });

    // The undo step the change belongs to, taken back once to learn what it wrote, and the caret
    // the editor's undo of it would leave.
    // The line breaks the editor put in with a mark copied from their block, before the undo
    // below makes every block of the step anew.
    QSet<int> copies;
    for (QTextBlock block = m_document->findBlock(change.from).next();
         block.isValid() && block.position() <= change.from + change.length; block = block.next()) {
        if (NewBlock(block) && MarkOf(block) != 0)
            copies.insert(block.position() - 1);
    }
    m_undone = {};
    QTextCursor probe(m_document);
    m_document->undo(&probe);
    const int undoCaret = probe.position(); // before the cursor moves on with the edits below
    // What the step replaced, as it was before, and the length it wrote; never the document's
    // own end, which no edit writes.
    Range before = m_undone;
    const int endBefore = m_document->characterCount() - 1;
    int written = m_undoneRemoved;
    m_document->redo();
    const int endAfter = m_document->characterCount() - 1;
    before.length = qMin(before.length, endBefore - before.from);
    written = qMin(written, endAfter - before.from);
    if (before.from < 0) {
        // Nothing to take back: the cuts stand as a step of their own.
        QTextCursor cursor(m_document);
        cursor.beginEditBlock();
        for (QTextBlock block = m_document->findBlock(change.from);
             block.isValid() && block.position() <= change.from + change.length;) {
            const QTextBlock next = block.next();
            const QList<int> cuts =
                MemoCuts(block.text(), m_document->defaultFont(), m_document->defaultTextOption(),
                         lineWidth, m_chunkTarget);
            for (auto cut = cuts.crbegin(); cut != cuts.crend(); ++cut)
                CutAt(cursor, block.position() + *cut, ++m_lastMark);
            block = next;
        }
        cursor.endEditBlock();
        return true;
    }

    // The range to write again: what the step wrote, and the change within it.
    int from = qMin(before.from, change.from);
    int to = qMax(before.from + written, change.from + change.length);
    int replaced = before.length + (to - from) - written; // its length before the step
    const Written after = ReadWritten(m_document, from, to, copies);
    // Written again in the character format the editor wrote it in, so that typing on joins it.
    QTextCursor lastWritten(m_document);
    lastWritten.setPosition(to);
    const QTextCharFormat writtenFormat = lastWritten.charFormat();

    // The cuts of every block the range touches, as the document stands after the change.
    QList<int> cuts;
    for (QTextBlock block = m_document->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.length() <= m_longestBlock)
            continue;
        for (const int cut : MemoCuts(block.text(), m_document->defaultFont(),
                                      m_document->defaultTextOption(), lineWidth, m_chunkTarget)) {
            // Never at the blank just typed: typing on would start a step of its own after the
            // line break, where it joins the typed run in a plain text. The next key cuts there.
            if (block.position() + cut != caret - 1)
                cuts.append(block.position() + cut);
        }
    }
    if (cuts.isEmpty() && !mending)
        return false; // the change stands as the editor made it

    m_document->undo();
    const int stepsBefore = m_document->availableUndoSteps();

    // The marks of the cuts the step replaced.
    QSet<int> replacedMarks;
    for (QTextBlock block = m_document->findBlock(from).next();
         block.isValid() && block.position() <= from + replaced; block = block.next()) {
        if (const int mark = MarkOf(block))
            replacedMarks.insert(mark);
    }
    // Only what differs is written again: the editor reports more than it changed at times (an
    // input method's commit, the whole block), and a step remade before holds cuts of its own.
    // What it left alone at the end stays, so that a change at the end of a line break's block
    // goes before that line break, as the editor puts it; at the start, only up to a line break.
    // A cut this step made counts as the blank it stands for, and is made again. A line break
    // counts as left alone only with the same mark, as it stands and as it is meant.
    const QString beforeText = ReadWritten(m_document, from, from + replaced).text;
    QList<int> afterMarks;    // of each character of `after`, for line breaks
    QList<int> afterRawMarks; // the same, copied marks too
    afterMarks.reserve(after.text.size());
    afterRawMarks.reserve(after.text.size());
    for (qsizetype i = 0, n = 0; i < after.text.size(); ++i) {
        const bool lineBreak = after.text[i] == QChar::ParagraphSeparator;
        afterMarks.append(lineBreak ? after.formats[n].intProperty(ContinuationProperty) : 0);
        afterRawMarks.append(lineBreak ? after.marks[n++] : 0);
    }
    const auto markBefore = [&](qsizetype j) {
        return MarkOf(m_document->findBlock(from + int(j) + 1));
    };
    // Whether the line breaks at i after the step and j before it are the same.
    const auto sameLineBreak = [&](qsizetype i, qsizetype j) {
        const int mark = markBefore(j);
        return afterMarks[i] == mark && afterRawMarks[i] == mark;
    };
    const auto stepCut = [&](qsizetype i, qsizetype j) {
        return after.text[i] == QChar::ParagraphSeparator && beforeText[j] == u' ' &&
               afterMarks[i] != 0 && !replacedMarks.contains(afterMarks[i]);
    };
    QList<std::pair<int, int>> recuts; // where, before the step, and the mark
    // Whether the characters at i after the step and at j before it were left alone; a cut this
    // step made is noted to be made again.
    const auto leftAlone = [&](qsizetype i, qsizetype j) {
        if (stepCut(i, j)) {
            recuts.append({from + int(j), afterMarks[i]});
            return true;
        }
        return after.text[i] == beforeText[j] &&
               (after.text[i] != QChar::ParagraphSeparator || sameLineBreak(i, j));
    };
    // Never into what the step wrote: an edit that writes what stood before it goes where the
    // editor put it, and an undo takes it back from there.
    const qsizetype keptStart = qMax(0, before.from - from);
    qsizetype same = 0;
    while (same < after.text.size() && same < beforeText.size() && same < keptStart &&
           leftAlone(same, same))
        ++same;
    // Never past the caret: what was typed up to it is written again last, so that typing on
    // joins it.
    const qsizetype keptEnd = caret >= from && caret <= to ? to - caret : after.text.size();
    qsizetype sameEnd = 0;
    while (sameEnd < after.text.size() - same && sameEnd < beforeText.size() - same &&
           sameEnd < keptEnd &&
           leftAlone(after.text.size() - 1 - sameEnd, beforeText.size() - 1 - sameEnd))
        ++sameEnd;
    const QString text = after.text.mid(same, after.text.size() - same - sameEnd);
    qsizetype separators = after.text.left(same).count(QChar::ParagraphSeparator);
    from += int(same);
    to -= int(sameEnd);
    replaced -= int(same + sameEnd);

    QTextCursor cursor(m_document);
    // Outside the range first, where the text before the step is the same; the range last, so
    // that typing on at its end joins this step as it would have joined the change alone.
    QList<int> outside;
    for (const int cut : cuts) {
        if (cut < from)
            outside.append(cut);
        else if (cut >= to)
            outside.append(cut - to + from + replaced);
    }
    // An undo of this step puts the caret where an undo of the change alone would have: the
    // caret the step starts at, kept only when its first command lies elsewhere.
    // A removal that joins blocks leaves the first with the format of the last: the last is given
    // the first's format before, so that the removal is the step's last command where nothing is
    // written, as in the editor's step, and a redo leaves the caret where it does.
    const auto lastToFormat = [&] {
        const QTextBlock firstBlock = m_document->findBlock(from);
        const QTextBlock lastBlock = m_document->findBlock(from + replaced);
        return lastBlock != firstBlock && lastBlock.blockFormat() != firstBlock.blockFormat()
                   ? lastBlock
                   : QTextBlock();
    };
    int first = outside.isEmpty() ? from : outside.first();
    if (outside.isEmpty() && recuts.isEmpty() && lastToFormat().isValid())
        first = lastToFormat().position();
    if (!recuts.isEmpty() && outside.isEmpty())
        first = recuts.first().first;
    cursor.setPosition(undoCaret);
    cursor.beginEditBlock();
    if (first == undoCaret)
        NothingElsewhere(cursor, first);
    const auto textFollows = [&](int at) {
        return at == from && !text.isEmpty() ? TextFollows::Yes : TextFollows::No;
    };
    for (const int cut : outside)
        CutAt(cursor, cut, ++m_lastMark, textFollows(cut));
    for (const auto& [at, mark] : recuts)
        CutAt(cursor, at, mark, textFollows(at));
    // The block the range starts in keeps its own format, whatever the blocks taken out had.
    const QTextBlockFormat firstFormat = m_document->findBlock(from).blockFormat();
    if (const QTextBlock last = lastToFormat(); last.isValid()) {
        cursor.setPosition(last.position());
        cursor.setBlockFormat(firstFormat);
    }
    cursor.setPosition(from);
    cursor.setPosition(from + replaced, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (cursor.blockFormat() != firstFormat)
        cursor.setBlockFormat(firstFormat);
    auto nextCut = std::lower_bound(cuts.cbegin(), cuts.cend(), from);
    const auto formats = after.formats.cbegin() + separators;
    const bool userBreaks = std::any_of(
        formats, formats + text.count(QChar::ParagraphSeparator),
        [](const QTextBlockFormat& format) { return !format.hasProperty(ContinuationProperty); });
    bool caretSet = !text.isEmpty(); // by the last command, for a redo
    if (userBreaks && !pasted) {
        // Written in one piece, its cuts among its line breaks, as the editor writes a typed text
        // with line breaks, so that typing on starts a step of its own as it does after the
        // editor's; the formats follow, which leaves an undo's and a redo's caret alone.
        QString written = text;
        QList<bool> cutHere(text.size(), false);
        for (; nextCut != cuts.cend() && *nextCut < from + int(text.size()); ++nextCut) {
            written[*nextCut - from] = QChar::ParagraphSeparator;
            cutHere[*nextCut - from] = true;
        }
        cursor.insertText(written, writtenFormat);
        QTextBlockFormat previous = m_document->findBlock(from).blockFormat();
        for (qsizetype i = 0; i < written.size(); ++i) {
            if (written[i] != QChar::ParagraphSeparator)
                continue;
            QTextBlockFormat format = previous;
            if (cutHere[i])
                format.setProperty(ContinuationProperty, ++m_lastMark);
            else
                format = after.formats[separators++];
            const QTextBlock block = m_document->findBlock(from + int(i) + 1);
            if (block.blockFormat() != format) {
                cursor.setPosition(block.position());
                cursor.setBlockFormat(format);
                caretSet = false;
            }
            previous = format;
        }
    } else {
        // Written in runs between its line breaks, which get the formats the editor gave them,
        // and its cuts, the last run last, as the editor pastes a text: typing on joins this
        // step where it would have joined the editor's, and an undo or redo leaves the caret
        // where the editor's would.
        qsizetype run = 0;
        const auto writeRun = [&](qsizetype end) {
            if (end > run)
                cursor.insertText(text.mid(run, end - run), writtenFormat);
            run = end + 1;
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QChar::ParagraphSeparator) {
                writeRun(i);
                cursor.insertBlock(after.formats[separators++], writtenFormat);
            } else if (nextCut != cuts.cend() && *nextCut == from + int(i)) {
                ++nextCut;
                writeRun(i);
                QTextBlockFormat format = cursor.blockFormat();
                format.setProperty(ContinuationProperty, ++m_lastMark);
                cursor.insertBlock(format, writtenFormat);
            }
        }
        writeRun(text.size());
    }
    // A line break left alone after the range may now follow a block with its own mark.
    cursor.setPosition(from + int(text.size()));
    const QTextBlock next = cursor.block().next();
    if (next.isValid() && CopiedMark(next)) {
        QTextBlockFormat format = next.blockFormat();
        format.clearProperty(ContinuationProperty);
        cursor.setPosition(next.position());
        cursor.setBlockFormat(format);
        caretSet = false;
    }
    if (!caretSet && !text.isEmpty())
        CaretAt(cursor, from + int(text.size()));
    cursor.endEditBlock();
    // Nothing to write again after all: the change stands as the editor made it.
    if (m_document->availableUndoSteps() == stepsBefore) {
        m_document->redo();
        return false;
    }
    return true;
}

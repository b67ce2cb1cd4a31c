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
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

// The life of a key press in a memo that holds long paragraphs in pieces:
//
// 1. The editor handles the key as in any plain text, and the document reports its change:
//    noteChange() adds the range written to what the editor's changes since the last settling
//    wrote, and notes whether it may have joined blocks; noteUndoStep() counts the undo steps.
// 2. Once the editor is done with the event, the memo calls settle(). Most changes stop there:
//    no block in the range is longer than LongestBlock and no mark needs mending, so the change
//    stands as the editor made it. An Enter in an empty block is made again as a plain line
//    break first (remakeEnter).
// 3. Otherwise remake() takes the editor's undo step back once to learn what it replaced and
//    wrote, finds the cuts, takes the step back for good, and writes it again with the cuts as
//    one edit block, leaving out what the step left alone at both ends. The order of its commands
//    is chosen so that undo, redo and typing on behave as after the editor's own step.
// 4. The memo puts the selection back where the editor left it.
//
// What the order of the commands relies on, in Qt's undo stack:
// (a) An undo leaves the caret at the position of its step's first command. Where the cursor
//     that made the step stood elsewhere when the step began, that position is recorded as a
//     first command of its own (FirstCommand, NothingElsewhere).
// (b) A redo leaves the caret at the step's last command: after its insertion, where that is one
//     (CaretAt, CutAt with text following).
// (c) A typed insertion joins the undo step before it only when it lies side by side with that
//     step's last insertion in the document's store of written text, in the same character
//     format; an insertion of a line break does not join, and a text with line breaks is one
//     command where the editor types it and runs between line breaks where it pastes it
//     (cutsIn never cuts at the blank just typed; the text goes last, in the editor's format;
//     WriteAsTyped, WriteAsPasted).
// (d) Enter in an empty block with a format of its own leaves a list instead of breaking the
//     line (remakeEnter).
// (e) A block started at a line break copies the format of the block it splits, so a new block
//     copies a cut's mark; a removal that joins blocks leaves the first with the format of the
//     last (CopiedMark, ClearCopiedMarkAfter, BlockToFormat).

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

// The range as it stands; `copies` holds the line breaks whose marks the editor copied, by
// position, which are read without their marks.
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

// The line breaks in the range that the editor put in with a mark copied from their block, by
// position: read before an undo makes every block of the step anew.
QSet<int> CopiedLineBreaks(QTextDocument* document, int from, int to) {
    QSet<int> copies;
    for (QTextBlock block = document->findBlock(from).next();
         block.isValid() && block.position() <= to; block = block.next()) {
        if (NewBlock(block) && MarkOf(block) != 0)
            copies.insert(block.position() - 1);
    }
    return copies;
}

// The formats an Enter's line break is written with.
struct LineBreakFormats {
    QTextBlockFormat block;
    QTextCharFormat characters;
};

// Takes back the editor's steps of an Enter in an empty block, and sets the formats of its
// selection again as the editor does in any paragraph; returns the formats of its line break.
// None where the steps were not that Enter's after all: they are made again.
std::optional<LineBreakFormats> TakeBackEnter(QTextDocument* document, int anchor, int caret,
                                              int steps) {
    for (int i = 0; i < steps; ++i)
        document->undo();
    const QTextBlock block = document->findBlock(caret);
    if (qMax(anchor, caret) >= document->characterCount() || block.length() != 1) {
        for (int i = 0; i < steps; ++i)
            document->redo();
        return std::nullopt;
    }
    QTextCursor cursor(document);
    // An empty block beside a cut is no empty paragraph: the cut's blank is in it, and the
    // editor puts in a line break there as in any paragraph with text.
    if (MemoParagraphs::isContinuation(block) ||
        (block.next().isValid() && MemoParagraphs::isContinuation(block.next()))) {
        cursor.setPosition(caret);
        return LineBreakFormats{block.blockFormat(), cursor.charFormat()};
    }
    // In an empty paragraph the formats are set again as the editor sets them in any other: to
    // what they are, with no record of the caret for the undo.
    const QTextBlock first = document->findBlock(qMin(anchor, caret));
    const QTextBlock last = document->findBlock(qMax(anchor, caret));
    cursor.setPosition(first.position());
    cursor.beginEditBlock();
    for (QTextBlock each = first; each.isValid() && each != last.next(); each = each.next()) {
        cursor.setPosition(each.position());
        cursor.setBlockFormat(each.blockFormat());
    }
    cursor.endEditBlock();
    cursor.setPosition(anchor);
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    if (cursor.hasSelection())
        cursor.setCharFormat(QTextCharFormat());
    return LineBreakFormats{};
}

// A change and the undo step it belongs to, written again as one step with their cuts: from
// `from` to `to` as the document stands after the step, `replaced` characters long before it.
struct Rewrite {
    int from = 0;
    int to = 0;
    int replaced = 0;
    Written after;            // the range as the step left it
    QString text;             // what is written: `after` less what the step left alone
    qsizetype separators = 0; // the line breaks of `after` before `text`
    // The cuts the step made where it is left alone, to be made again: where, before the step,
    // and the mark.
    QList<std::pair<int, int>> recuts;
};

// Tells, character by character, what a step left alone: the range as the step left it against
// the same range with the step taken back. A cut the step made counts as the blank it stands
// for, and is noted to be made again. A line break counts as left alone only with the same mark,
// as it stands and as it is meant.
class LeftAlone {
public:
    LeftAlone(QTextDocument* document, int from, int replaced, const Written& after)
        : m_document(document)
        , m_from(from)
        , m_after(after)
        , m_before(ReadWritten(document, from, from + replaced).text) {
        for (QTextBlock block = document->findBlock(from).next();
             block.isValid() && block.position() <= from + replaced; block = block.next()) {
            if (const int mark = MarkOf(block))
                m_replacedMarks.insert(mark);
        }
        m_marks.reserve(after.text.size());
        m_rawMarks.reserve(after.text.size());
        for (qsizetype i = 0, n = 0; i < after.text.size(); ++i) {
            const bool lineBreak = after.text[i] == QChar::ParagraphSeparator;
            m_marks.append(lineBreak ? after.formats[n].intProperty(ContinuationProperty) : 0);
            m_rawMarks.append(lineBreak ? after.marks[n++] : 0);
        }
    }

    qsizetype sizeBefore() const { return m_before.size(); }

    // Whether the characters at i after the step and at j before it were left alone.
    bool operator()(qsizetype i, qsizetype j) {
        if (stepCut(i, j)) {
            recuts.append({m_from + int(j), m_marks[i]});
            return true;
        }
        return m_after.text[i] == m_before[j] &&
               (m_after.text[i] != QChar::ParagraphSeparator || sameLineBreak(i, j));
    }

    QList<std::pair<int, int>> recuts; // as in Rewrite

private:
    bool stepCut(qsizetype i, qsizetype j) const {
        return m_after.text[i] == QChar::ParagraphSeparator && m_before[j] == u' ' &&
               m_marks[i] != 0 && !m_replacedMarks.contains(m_marks[i]);
    }
    bool sameLineBreak(qsizetype i, qsizetype j) const {
        const int mark = MarkOf(m_document->findBlock(m_from + int(j) + 1));
        return m_marks[i] == mark && m_rawMarks[i] == mark;
    }

    QTextDocument* m_document;
    int m_from;
    const Written& m_after;
    QString m_before;
    QSet<int> m_replacedMarks; // of the cuts the step replaced
    QList<int> m_marks;        // of each character of `after`, for line breaks
    QList<int> m_rawMarks;     // the same, copied marks too
};

// Only what differs is written again: the editor reports more than it changed at times (an input
// method's commit, the whole block), and a step remade before holds cuts of its own. Never into
// what the step wrote, from `stepFrom` on: an edit that writes what stood before it goes where
// the editor put it, and an undo takes it back from there. What it left alone at the end stays,
// so that a change at the end of a line break's block goes before that line break, as the editor
// puts it; but never past the caret: what was typed up to it is written again last, so that
// typing on joins it.
void TrimUnchanged(QTextDocument* document, Rewrite& rewrite, int stepFrom, int caret) {
    LeftAlone leftAlone(document, rewrite.from, rewrite.replaced, rewrite.after);
    const QString& after = rewrite.after.text;
    const qsizetype before = leftAlone.sizeBefore();
    const qsizetype keptStart = qMax(0, stepFrom - rewrite.from);
    qsizetype same = 0;
    while (same < after.size() && same < before && same < keptStart && leftAlone(same, same))
        ++same;
    const qsizetype keptEnd =
        caret >= rewrite.from && caret <= rewrite.to ? rewrite.to - caret : after.size();
    qsizetype sameEnd = 0;
    while (sameEnd < after.size() - same && sameEnd < before - same && sameEnd < keptEnd &&
           leftAlone(after.size() - 1 - sameEnd, before - 1 - sameEnd))
        ++sameEnd;
    rewrite.text = after.mid(same, after.size() - same - sameEnd);
    rewrite.separators = after.left(same).count(QChar::ParagraphSeparator);
    rewrite.from += int(same);
    rewrite.to -= int(sameEnd);
    rewrite.replaced -= int(same + sameEnd);
    rewrite.recuts = std::move(leftAlone.recuts);
}

// The cuts outside the range, where the text before the step is the same, as they stand with
// the step taken back.
QList<int> CutsOutside(const QList<int>& cuts, const Rewrite& rewrite) {
    QList<int> outside;
    for (const int cut : cuts) {
        if (cut < rewrite.from)
            outside.append(cut);
        else if (cut >= rewrite.to)
            outside.append(cut - rewrite.to + rewrite.from + rewrite.replaced);
    }
    return outside;
}

// A removal that joins blocks leaves the first with the format of the last: the last is given
// the first's format before, so that the removal is the step's last command where nothing is
// written, as in the editor's step, and a redo leaves the caret where it does. None where the
// formats are the same already.
QTextBlock BlockToFormat(const QTextDocument* document, const Rewrite& rewrite) {
    const QTextBlock first = document->findBlock(rewrite.from);
    const QTextBlock last = document->findBlock(rewrite.from + rewrite.replaced);
    return last != first && last.blockFormat() != first.blockFormat() ? last : QTextBlock();
}

// Where the step's first command goes: the cuts outside the range come first, then the cuts
// made again, then the format of a block joined.
int FirstCommand(const QTextDocument* document, const Rewrite& rewrite, const QList<int>& outside) {
    if (!outside.isEmpty())
        return outside.first();
    if (!rewrite.recuts.isEmpty())
        return rewrite.recuts.first().first;
    const QTextBlock joined = BlockToFormat(document, rewrite);
    return joined.isValid() ? joined.position() : rewrite.from;
}

// The step's commands before its text: the cuts outside the range first, where the text before
// the step is the same, the cuts made again, and the removal of what the step replaced.
void CutAndRemove(QTextCursor& cursor, const Rewrite& rewrite, const QList<int>& outside,
                  int& lastMark) {
    const auto textFollows = [&](int at) {
        return at == rewrite.from && !rewrite.text.isEmpty() ? TextFollows::Yes : TextFollows::No;
    };
    for (const int cut : outside)
        CutAt(cursor, cut, ++lastMark, textFollows(cut));
    for (const auto& [at, mark] : rewrite.recuts)
        CutAt(cursor, at, mark, textFollows(at));
    // The block the range starts in keeps its own format, whatever the blocks taken out had.
    const QTextDocument* document = cursor.document();
    const QTextBlockFormat firstFormat = document->findBlock(rewrite.from).blockFormat();
    if (const QTextBlock joined = BlockToFormat(document, rewrite); joined.isValid()) {
        cursor.setPosition(joined.position());
        cursor.setBlockFormat(firstFormat);
    }
    cursor.setPosition(rewrite.from);
    cursor.setPosition(rewrite.from + rewrite.replaced, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (cursor.blockFormat() != firstFormat)
        cursor.setBlockFormat(firstFormat);
}

// Whether the text holds line breaks of its own, beside the cuts.
bool HoldsLineBreaks(const Rewrite& rewrite) {
    const auto formats = rewrite.after.formats.cbegin() + rewrite.separators;
    return std::any_of(
        formats, formats + rewrite.text.count(QChar::ParagraphSeparator),
        [](const QTextBlockFormat& format) { return !format.hasProperty(ContinuationProperty); });
}

// Writes the text in one piece, its cuts among its line breaks, as the editor writes a typed
// text with line breaks, so that typing on starts a step of its own as it does after the
// editor's; the formats follow, which leaves an undo's and a redo's caret alone. Returns whether
// a format was set after the text.
bool WriteAsTyped(QTextCursor& cursor, const Rewrite& rewrite, const QList<int>& cuts,
                  const QTextCharFormat& format, int& lastMark) {
    const int from = rewrite.from;
    QString written = rewrite.text;
    QList<bool> cutHere(written.size(), false);
    for (auto cut = std::lower_bound(cuts.cbegin(), cuts.cend(), from);
         cut != cuts.cend() && *cut < from + int(written.size()); ++cut) {
        written[*cut - from] = QChar::ParagraphSeparator;
        cutHere[*cut - from] = true;
    }
    cursor.insertText(written, format);
    const QTextDocument* document = cursor.document();
    qsizetype separators = rewrite.separators;
    bool formatSet = false;
    QTextBlockFormat previous = document->findBlock(from).blockFormat();
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (written[i] != QChar::ParagraphSeparator)
            continue;
        QTextBlockFormat blockFormat = previous;
        if (cutHere[i])
            blockFormat.setProperty(ContinuationProperty, ++lastMark);
        else
            blockFormat = rewrite.after.formats[separators++];
        const QTextBlock block = document->findBlock(from + int(i) + 1);
        if (block.blockFormat() != blockFormat) {
            cursor.setPosition(block.position());
            cursor.setBlockFormat(blockFormat);
            formatSet = true;
        }
        previous = blockFormat;
    }
    return formatSet;
}

// Writes the text in runs between its line breaks, which get the formats the editor gave them,
// and its cuts, the last run last, as the editor pastes a text: typing on joins this step where
// it would have joined the editor's, and an undo or redo leaves the caret where the editor's
// would.
void WriteAsPasted(QTextCursor& cursor, const Rewrite& rewrite, const QList<int>& cuts,
                   const QTextCharFormat& format, int& lastMark) {
    const QString& text = rewrite.text;
    auto nextCut = std::lower_bound(cuts.cbegin(), cuts.cend(), rewrite.from);
    qsizetype separators = rewrite.separators;
    qsizetype run = 0;
    const auto writeRun = [&](qsizetype end) {
        if (end > run)
            cursor.insertText(text.mid(run, end - run), format);
        run = end + 1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QChar::ParagraphSeparator) {
            writeRun(i);
            cursor.insertBlock(rewrite.after.formats[separators++], format);
        } else if (nextCut != cuts.cend() && *nextCut == rewrite.from + int(i)) {
            ++nextCut;
            writeRun(i);
            QTextBlockFormat blockFormat = cursor.blockFormat();
            blockFormat.setProperty(ContinuationProperty, ++lastMark);
            cursor.insertBlock(blockFormat, format);
        }
    }
    writeRun(text.size());
}

// A line break left alone after the text written at `at` may now follow a block with its own
// mark: the copy is taken off. Returns whether it was.
bool ClearCopiedMarkAfter(QTextCursor& cursor, int at) {
    cursor.setPosition(at);
    const QTextBlock next = cursor.block().next();
    if (!next.isValid() || !CopiedMark(next))
        return false;
    QTextBlockFormat format = next.blockFormat();
    format.clearProperty(ContinuationProperty);
    cursor.setPosition(next.position());
    cursor.setBlockFormat(format);
    return true;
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

class MemoParagraphs::OwnChanges {
public:
    explicit OwnChanges(MemoParagraphs& paragraphs)
        : m_paragraphs(paragraphs) {
        m_paragraphs.m_remaking.active = true;
    }
    ~OwnChanges() {
        m_paragraphs.m_remaking.active = false;
        m_paragraphs.catchUp();
    }
    OwnChanges(const OwnChanges&) = delete;
    OwnChanges& operator=(const OwnChanges&) = delete;

private:
    MemoParagraphs& m_paragraphs;
};

void MemoParagraphs::noteChange(int from, int removed, int added) {
    if (m_remaking.active) {
        MarkSeen(m_document, from, from + added);
        m_remaking.reported = {from, added};
        m_remaking.reportedRemoved = removed;
        return;
    }
    const bool undoOrRedo = noteUndoDepth();
    const bool mayJoin = noteBlockCount(from, added);
    // Undo and redo bring back states that were settled already; a whole new text is cut before
    // it goes in, with the undo stack switched off.
    if (undoOrRedo || !m_document->isUndoRedoEnabled()) {
        MarkSeen(m_document, from, from + added);
        return;
    }
    addWritten(from, removed, added, mayJoin);
}

bool MemoParagraphs::noteUndoDepth() {
    const int depth = m_document->availableUndoSteps();
    const bool undoOrRedo =
        depth < m_seen.undoDepth || (depth > m_seen.undoDepth && !m_seen.stepAdded);
    m_seen.undoDepth = depth;
    m_seen.stepAdded = false;
    return undoOrRedo;
}

bool MemoParagraphs::noteBlockCount(int from, int added) {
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
    // A change of formats alone reports its range as written again, line breaks and all; so does
    // a line break written over one, which may be one. An input method's commit reports its
    // whole block written again, but changes no format: only the line breaks it put in count.
    const bool mayJoin =
        m_seen.blockCount + (m_editor.inputMethod ? newBlocks : lineBreaksWritten) > blocks;
    m_seen.blockCount = blocks;
    return mayJoin;
}

void MemoParagraphs::addWritten(int from, int removed, int added, bool mayJoin) {
    Range& written = m_editor.written;
    if (written.from < 0) {
        written = {from, added, mayJoin};
        return;
    }
    // What was written before, moved along by this change, and this change together.
    const auto moved = [&](int at) {
        if (at <= from)
            return at;
        return at >= from + removed ? at - removed + added : from + added;
    };
    const int start = qMin(moved(written.from), from);
    const int end = qMax(moved(written.from + written.length), from + added);
    written = {start, end - start, written.mayJoin || mayJoin};
}

void MemoParagraphs::catchUp() {
    m_seen.undoDepth = m_document->availableUndoSteps();
    m_seen.stepAdded = false;
    m_seen.blockCount = m_document->blockCount();
}

bool MemoParagraphs::marksNeedMending(const Range& range) const {
    // A block joined with the ones after it keeps its format, and so its mark, unless the change
    // emptied it first: then it takes the format of the block it is joined with.
    if (range.mayJoin && m_document->findBlock(range.from).position() == range.from)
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
    const Enter enter = std::exchange(m_editor.enter, {});
    const bool pasted = std::exchange(m_editor.pasted, false);
    if (m_editor.written.from < 0)
        return false;
    if (const int after = enter.steps > 0 ? remakeEnter(enter) : -1; after >= 0) {
        // The Enter made again is a line break the editor put in, settled as any other.
        anchor = caret = after;
        settleWritten(caret, lineWidth, false);
        return true;
    }
    return settleWritten(caret, lineWidth, pasted);
}

bool MemoParagraphs::settleWritten(int caret, const std::function<qreal()>& lineWidth,
                                   bool pasted) {
    Range change = std::exchange(m_editor.written, {});
    if (change.from < 0)
        return false;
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
    std::optional<LineBreakFormats> formats;
    {
        const OwnChanges own(*this);
        formats = TakeBackEnter(m_document, enter.anchor, enter.caret, enter.steps);
    }
    if (!formats)
        return -1;
    // The line break, as the editor's own change.
    m_editor.written = {};
    QTextCursor cursor(m_document);
    cursor.setPosition(enter.anchor);
    cursor.setPosition(enter.caret, QTextCursor::KeepAnchor);
    cursor.insertBlock(formats->block, formats->characters);
    return cursor.position();
}

bool MemoParagraphs::remake(const Range& change, int caret, qreal lineWidth, bool pasted,
                            bool mending) {
    const OwnChanges own(*this);
    const QSet<int> copies = CopiedLineBreaks(m_document, change.from, change.from + change.length);
    const std::optional<StepTaken> step = takeStepBack();
    if (!step) {
        cutAsOwnStep(change, lineWidth);
        return true;
    }
    // The range to write again: what the step wrote, and the change within it.
    Rewrite rewrite;
    rewrite.from = qMin(step->before.from, change.from);
    rewrite.to = qMax(step->before.from + step->written, change.from + change.length);
    rewrite.replaced = step->before.length + (rewrite.to - rewrite.from) - step->written;
    rewrite.after = ReadWritten(m_document, rewrite.from, rewrite.to, copies);
    // Written again in the character format the editor wrote it in, so that typing on joins it.
    QTextCursor lastWritten(m_document);
    lastWritten.setPosition(rewrite.to);
    const QTextCharFormat format = lastWritten.charFormat();
    const QList<int> cuts = cutsIn(rewrite.from, rewrite.to, caret, lineWidth);
    if (cuts.isEmpty() && !mending)
        return false; // the change stands as the editor made it

    m_document->undo();
    const int stepsBefore = m_document->availableUndoSteps();
    TrimUnchanged(m_document, rewrite, step->before.from, caret);
    const QList<int> outside = CutsOutside(cuts, rewrite);
    QTextCursor cursor(m_document);
    cursor.setPosition(step->undoCaret);
    cursor.beginEditBlock();
    // An undo of this step puts the caret where an undo of the change alone would have: the
    // caret the step starts at, kept only when its first command lies elsewhere.
    if (FirstCommand(m_document, rewrite, outside) == step->undoCaret)
        NothingElsewhere(cursor, step->undoCaret);
    CutAndRemove(cursor, rewrite, outside, m_lastMark);
    bool commandsAfterText = false;
    if (HoldsLineBreaks(rewrite) && !pasted)
        commandsAfterText = WriteAsTyped(cursor, rewrite, cuts, format, m_lastMark);
    else
        WriteAsPasted(cursor, rewrite, cuts, format, m_lastMark);
    const int end = rewrite.from + int(rewrite.text.size());
    commandsAfterText = ClearCopiedMarkAfter(cursor, end) || commandsAfterText;
    if (commandsAfterText && !rewrite.text.isEmpty())
        CaretAt(cursor, end);
    cursor.endEditBlock();
    // Nothing to write again after all: the change stands as the editor made it.
    if (m_document->availableUndoSteps() == stepsBefore) {
        m_document->redo();
        return false;
    }
    return true;
}

std::optional<MemoParagraphs::StepTaken> MemoParagraphs::takeStepBack() {
    m_remaking.reported = {};
    QTextCursor probe(m_document);
    m_document->undo(&probe);
    // Read before the redo reports its own range, and moves the cursor on.
    StepTaken step{m_remaking.reported, m_remaking.reportedRemoved, probe.position()};
    const int endBefore = m_document->characterCount() - 1;
    m_document->redo();
    if (step.before.from < 0)
        return std::nullopt;
    // Never the document's own end, which no edit writes.
    const int endAfter = m_document->characterCount() - 1;
    step.before.length = qMin(step.before.length, endBefore - step.before.from);
    step.written = qMin(step.written, endAfter - step.before.from);
    return step;
}

void MemoParagraphs::cutAsOwnStep(const Range& change, qreal lineWidth) {
    QTextCursor cursor(m_document);
    cursor.beginEditBlock();
    for (QTextBlock block = m_document->findBlock(change.from);
         block.isValid() && block.position() <= change.from + change.length;) {
        const QTextBlock next = block.next();
        const QList<int> cuts = MemoCuts(block.text(), m_document->defaultFont(),
                                         m_document->defaultTextOption(), lineWidth, m_chunkTarget);
        for (auto cut = cuts.crbegin(); cut != cuts.crend(); ++cut)
            CutAt(cursor, block.position() + *cut, ++m_lastMark);
        block = next;
    }
    cursor.endEditBlock();
}

QList<int> MemoParagraphs::cutsIn(int from, int to, int caret, qreal lineWidth) const {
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
    return cuts;
}

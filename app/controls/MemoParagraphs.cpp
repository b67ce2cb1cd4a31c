// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MemoParagraphs.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Marks a block whose preceding line break stands for a blank (see the class comment).
constexpr int ContinuationProperty = QTextFormat::UserProperty + 1;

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

} // namespace

bool IsParagraphEnd(QChar ch) {
    return ch == u'\r' || ch == u'\n' || ch == QChar::ParagraphSeparator || ch == QChar(0xFDD0) ||
           ch == QChar(0xFDD1);
}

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
    return block.blockFormat().boolProperty(ContinuationProperty);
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
    if (continuations.isEmpty())
        return;
    m_document->setUndoRedoEnabled(false);
    QTextCursor cursor(m_document);
    cursor.beginEditBlock();
    for (const int number : continuations) {
        const QTextBlock continuation = m_document->findBlockByNumber(number);
        QTextBlockFormat format = continuation.blockFormat();
        format.setProperty(ContinuationProperty, true);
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
        continuationFormat[size_t(i)] = formats[i].boolProperty(ContinuationProperty);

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

// The blocks the edit touches, and a neighbour it may join, are counted whole.
bool MemoParagraphs::mayOutgrowBlock(const QTextCursor& caret, qsizetype added) const {
    const QTextBlock first = m_document->findBlock(caret.selectionStart());
    const QTextBlock last = m_document->findBlock(caret.selectionEnd());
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
    return length > m_longestBlock;
}

void MemoParagraphs::settle(int from, int to, bool newParagraphs, bool joinPreviousStep,
                            const std::function<qreal()>& lineWidth) {
    QTextBlock first = m_document->findBlock(from);
    QTextBlock last = m_document->findBlock(to);
    if (!first.isValid())
        first = m_document->lastBlock();
    if (last.blockNumber() < first.blockNumber())
        std::swap(first, last);
    const QTextBlock stop = last.next();

    // A line break typed or pasted in takes over the mark of the block it splits; it is a real
    // paragraph end, so the mark goes.
    if (newParagraphs) {
        QTextCursor cursor(m_document);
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
        if (block.length() > m_longestBlock)
            cutLongBlock(block, joinPreviousStep, lineWidth());
        block = next;
    }
}

void MemoParagraphs::cutLongBlock(const QTextBlock& block, bool joinPreviousStep, qreal lineWidth) {
    const QList<int> cuts = MemoCuts(block.text(), m_document->defaultFont(),
                                     m_document->defaultTextOption(), lineWidth, m_chunkTarget);
    if (cuts.isEmpty())
        return;
    const int base = block.position();
    QTextCursor cursor(m_document);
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

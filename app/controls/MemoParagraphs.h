// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

#include <functional>

class QFont;
class QTextBlock;
class QTextCursor;
class QTextDocument;
class QTextOption;

// Where a paragraph longer than twice `target` is cut into pieces of at least `target` characters:
// at the blank that ends a wrapped line, so the pieces show the very lines the whole paragraph
// would show at that line width. Without a usable width it cuts at the first blank after each
// `target` characters. The result holds the offsets of the blanks.
QList<int> MemoCuts(const QString& paragraph, const QFont& font, const QTextOption& option,
                    qreal lineWidth, int target);

// The long paragraphs of a plain-text document, each held as several blocks. Typing into one very
// long paragraph would lay the whole paragraph out again at every key; a block marked as a
// continuation stands for a blank in place of its line break, cut where the line wraps anyway.
// The document's text as read here, and copied text, give the blank back.
class MemoParagraphs {
public:
    // A block longer than LongestBlock is cut into pieces of about ChunkTarget characters, so a
    // key press lays out at most LongestBlock characters again. The gap between the two keeps two
    // pieces joined by a deleted blank from being cut again at once.
    static constexpr int ChunkTarget = 2048;
    static constexpr int LongestBlock = 3 * ChunkTarget;

    // `chunkTarget` other than ChunkTarget is for tests that want cuts at almost every edit.
    explicit MemoParagraphs(QTextDocument* document, int chunkTarget = ChunkTarget)
        : m_document(document)
        , m_chunkTarget(chunkTarget)
        , m_longestBlock(3 * chunkTarget) {}

    int longestBlock() const { return m_longestBlock; }

    // Whether the block's line break stands for a blank of a longer paragraph.
    static bool isContinuation(const QTextBlock& block);

    // A CR LF text as it goes into the document: each cut blank of a long paragraph becomes a
    // line break, cut for lines `lineWidth` wide, and `continuations` numbers the blocks that the
    // breaks start, to be marked once the text is in.
    struct Split {
        QString shown;
        QList<int> continuations;
    };
    Split split(const QString& text, qreal lineWidth) const;
    void markContinuations(const QList<int>& continuations);
    // The whole content, lines joined by CR LF, every character as held.
    QString text() const;
    // The characters from `from` to `to`, lines joined by LF.
    QString textBetween(int from, int to) const;

    // Whether an edit at `caret` that adds `added` characters could leave a block longer than
    // LongestBlock.
    bool mayOutgrowBlock(const QTextCursor& caret, qsizetype added) const;
    // After an edit of the blocks from the one at `from` to the one at `to`: the blocks that
    // `newParagraphs` says were started by a line break lose their mark, and blocks grown too
    // long are cut, in the edit's own undo step when `joinPreviousStep`.
    // `lineWidth` is asked only when a block needs cutting.
    void settle(int from, int to, bool newParagraphs, bool joinPreviousStep,
                const std::function<qreal()>& lineWidth);

private:
    void cutLongBlock(const QTextBlock& block, bool joinPreviousStep, qreal lineWidth);

    QTextDocument* m_document;
    int m_chunkTarget;
    int m_longestBlock;
};

// The characters at which the document starts a new block when text is put in.
bool IsParagraphEnd(QChar ch);

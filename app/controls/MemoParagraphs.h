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

    // Called with each change the document reports, and with each step the document adds to its
    // undo stack. Changes made by undo and redo, by setting a whole text, or by settle() itself
    // are left alone.
    void noteChange(int from, int removed, int added);
    void noteUndoStep() {
        m_stepAdded = true;
        if (!m_settling && m_enter.anchor >= 0)
            ++m_enter.steps;
    }
    // Called before the editor's Enter with the caret in an empty block. The editor takes that
    // for a way out of a list or heading: it gives the selected blocks the plain format, and
    // puts in no line break where the block had a format of its own. The cuts' marks are no
    // formats the user sees; settle() makes that Enter again as in a plain text.
    void noteEnterInEmptyBlock(int anchor, int caret) { m_enter = {anchor, caret}; }
    // Called before the editor pastes or drops a text: it writes it otherwise than a typed one.
    void notePaste() { m_pasted = true; }
    // Called before and after the editor takes an input method's event.
    void noteInputMethod(bool handling) { m_inputMethod = handling; }
    bool hasPendingChange() const { return m_pending.from >= 0 || m_enter.anchor >= 0; }
    // After the editor's change: the line breaks it put in start paragraphs of their own, and the
    // blocks it made too long are cut. When there is anything to do, the change is taken back
    // and made again with its cuts as one undo step, so that one undo takes back both, and a run
    // of typing goes on joining that step as it would have joined the change alone.
    // `lineWidth` is asked only when the change is made again; `anchor` and `caret` are where
    // the editor left its selection, and where it is to be afterwards. Returns whether the
    // document was touched, and so the selection is to be set again.
    bool settle(int& anchor, int& caret, const std::function<qreal()>& lineWidth);

private:
    struct Range {
        int from = -1;
        int length = 0;
        bool joins = false; // whether it took out a line break
    };
    struct Enter {
        int anchor = -1;
        int caret = -1;
        int steps = 0; // the undo steps the editor made of it
    };
    // The document as it stands becomes the one the next change is measured against.
    void catchUp();
    // Whether the range took out a line break, or holds a mark the editor copied.
    bool marksNeedMending(const Range& range) const;
    bool holdsLongBlock(const Range& range) const;
    // Returns the caret after the line break, or -1 where the editor's steps were none of that.
    int remakeEnter(const Enter& enter);
    // Returns whether it changed the document.
    bool remake(const Range& change, int caret, qreal lineWidth, bool pasted, bool mending);

    QTextDocument* m_document;
    // The characters the editor's changes since the last settle() wrote, as they stand now.
    Range m_pending;
    // The range the last undo or redo reported, while settle() takes a change back.
    Range m_undone;
    int m_undoneRemoved = 0;
    bool m_settling = false;
    // The last cut's mark: every cut gets a new one.
    int m_lastMark = 0;
    Enter m_enter;
    bool m_pasted = false;      // whether the changes since the last settle() were a paste
    bool m_inputMethod = false; // whether the editor is taking an input method's event
    // The undo stack's depth at the last change, and whether a step was added since: an undo
    // makes it shallower, a redo deeper without adding a step.
    int m_undoDepth = 0;
    bool m_stepAdded = false;
    // The number of blocks at the last change.
    int m_blockCount = 1;
    int m_chunkTarget;
    int m_longestBlock;
};

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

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
    static constexpr int LongestPerTarget = 3;
    static constexpr int LongestBlock = LongestPerTarget * ChunkTarget;

    // `chunkTarget` other than ChunkTarget is for tests that want cuts at almost every edit.
    explicit MemoParagraphs(QTextDocument* document, int chunkTarget = ChunkTarget)
        : m_document(document)
        , m_chunkTarget(chunkTarget)
        , m_longestBlock(LongestPerTarget * chunkTarget) {}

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
        m_seen.stepAdded = true;
        if (!m_remaking.active && m_editor.enter.anchor >= 0)
            ++m_editor.enter.steps;
    }
    // Called before the editor's Enter with the caret in an empty block. The editor takes that
    // for a way out of a list or heading: it gives the selected blocks the plain format, and
    // puts in no line break where the block had a format of its own. The cuts' marks are no
    // formats the user sees; settle() makes that Enter again as in a plain text.
    void noteEnterInEmptyBlock(int anchor, int caret) { m_editor.enter = {anchor, caret}; }
    // Called before the editor pastes or drops a text: it writes it otherwise than a typed one.
    void notePaste() { m_editor.pasted = true; }
    // Called before and after the editor takes an input method's event.
    void noteInputMethod(bool handling) { m_editor.inputMethod = handling; }
    bool hasPendingChange() const {
        return m_editor.written.from >= 0 || m_editor.enter.anchor >= 0;
    }
    // After the editor's change: the line breaks it put in start paragraphs of their own, and the
    // blocks it made too long are cut. When there is anything to do, the change is taken back
    // and made again with its cuts as one undo step, so that one undo takes back both, and a run
    // of typing goes on joining that step as it would have joined the change alone.
    // `lineWidth` is asked only when the change is made again; `anchor` and `caret` are where
    // the editor left its selection, and where it is to be afterwards. Returns whether the
    // selection is to be set again: whether the document was touched, if only by taking the
    // change back and making it again unchanged.
    bool settle(int& anchor, int& caret, const std::function<qreal()>& lineWidth);

private:
    struct Range {
        int from = -1;
        int length = 0;
        // Whether it may have taken out a line break: a change of formats alone reports its
        // line breaks as written again, and counts too.
        bool mayJoin = false;
    };
    struct Enter {
        int anchor = -1;
        int caret = -1;
        int steps = 0; // the undo steps the editor made of it
    };
    // What taking the editor's undo step back and making it again showed.
    struct StepTaken {
        Range before;      // what the step replaced, as it stood before it
        int written = 0;   // the length the step wrote
        int undoCaret = 0; // where the editor's undo of it leaves the caret
    };
    // While one lives, the document's changes are the memo's own (see noteChange); when it ends,
    // the document as it stands is the one the next change is measured against.
    class OwnChanges;

    // The document as it stands becomes the one the next change is measured against.
    void catchUp();
    // Notes the undo stack as a change left it; returns whether the change was an undo or redo.
    bool noteUndoDepth();
    // Notes the blocks a change from `from` that wrote `added` characters left; returns whether
    // it may have taken out a line break.
    bool noteBlockCount(int from, int added);
    // Adds the change to what the editor's changes since the last settle() wrote.
    void addWritten(int from, int removed, int added, bool mayJoin);
    // settle() for what the editor wrote, once an Enter in an empty block is dealt with.
    bool settleWritten(int caret, const std::function<qreal()>& lineWidth, bool pasted);
    // Whether the range took out a line break, or holds a mark the editor copied.
    bool marksNeedMending(const Range& range) const;
    bool holdsLongBlock(const Range& range) const;
    // Returns the caret after the line break, or -1 where the editor's steps were none of that.
    int remakeEnter(const Enter& enter);
    // Returns whether it changed the document.
    bool remake(const Range& change, int caret, qreal lineWidth, bool pasted, bool mending);
    std::optional<StepTaken> takeStepBack();
    void cutAsOwnStep(const Range& change, qreal lineWidth);
    QList<int> cutsIn(int from, int to, int caret, qreal lineWidth) const;

    QTextDocument* m_document;
    // The editor: what its changes since the last settle() wrote, as they stand now, and how.
    struct {
        Range written;
        Enter enter;              // an Enter in an empty block
        bool pasted = false;      // whether the changes were a paste
        bool inputMethod = false; // whether the editor is taking an input method's event
    } m_editor;
    // The document at the last change: an undo makes its undo stack shallower, a redo deeper
    // without adding a step.
    struct {
        int undoDepth = 0;
        bool stepAdded = false; // since the last change
        int blockCount = 1;
    } m_seen;
    // What settle() is doing while it takes a change back and makes it again: the range the last
    // undo or redo reported, and the length it took out.
    struct {
        bool active = false;
        Range reported;
        int reportedRemoved = 0;
    } m_remaking;
    // The last cut's mark: every cut gets a new one.
    int m_lastMark = 0;
    int m_chunkTarget;
    int m_longestBlock;
};

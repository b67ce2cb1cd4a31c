// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "MemoParagraphs.h"
#include "suiStyle.h"

#include <QColor>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextFormat>

class QMenu;

// The multi-line text area: owns its outline colour, its text colour, its context menu and
// whether it takes pasted or dropped text. It never shows scroll bars; long lines wrap at its
// width on screen only, and Tab moves the focus on.
// Its long paragraphs are held in pieces (MemoParagraphs). The editor does every edit its own way;
// after each, the memo cuts what grew too long, in the edit's own undo step.
class TsuiMemo : public QPlainTextEdit, public TAligned {
    Q_OBJECT
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(QColor FontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(bool AcceptsPaste READ acceptsPaste WRITE setAcceptsPaste)

public:
    static constexpr int LongestBlock = MemoParagraphs::LongestBlock;

    explicit TsuiMemo(QWidget* parent = nullptr);
    // Long paragraphs held in pieces of about `chunkTarget` characters instead of the usual ones:
    // for tests that want pieces cut and joined at almost every edit.
    TsuiMemo(QWidget* parent, int chunkTarget);

    // alClient lets the parent size the memo to its client area.
    void setAlign(TAlign align);

    // A colour never set follows the skin style.
    QColor borderColor() const;
    void setBorderColor(const QColor& color);
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor& color);

    // Off: pasted and dropped text is refused, typing still works.
    bool acceptsPaste() const { return m_acceptsPaste; }
    void setAcceptsPaste(bool accepts);

    // The menu a right-click opens; without one the request goes on to the parent.
    void setPopupMenu(QMenu* menu);

    // The whole content, lines joined by CR LF, every character as held. Read once after each
    // change and kept until the next: a text set in one piece is read as it goes in, so that
    // reading it at the end of an exam costs nothing.
    QString text() const;
    // Replaces the whole content in one step from a CR LF text; shows the first line with the
    // caret at the start.
    void setText(const QString& text);
    // The editor's own is no virtual: a text set through a QPlainTextEdit pointer goes in whole,
    // and its long paragraphs are cut only where an edit reaches them.
    void setPlainText(const QString& text) { setText(text); }

    static bool isContinuation(const QTextBlock& block) {
        return MemoParagraphs::isContinuation(block);
    }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    // They would put text in past the long-paragraph marks.
    using QPlainTextEdit::appendHtml;
    using QPlainTextEdit::appendPlainText;
    using QPlainTextEdit::insertPlainText;

    // Cuts what the last changes made too long, once the editor is done with them: never while
    // it is still handling an event, which may have made only part of its change.
    void settle();
    // Lets the editor handle an event, then settles.
    template <typename Handle> bool settlingAfter(Handle handle);
    qreal shownLineWidth();

    QColor m_borderColor;
    QColor m_fontColor;
    bool m_acceptsPaste = true;
    // How the memo takes the focus while it is enabled; a disabled memo takes none, and says so.
    Qt::FocusPolicy m_enabledFocusPolicy = Qt::StrongFocus;
    QPointer<QMenu> m_popupMenu;
    MemoParagraphs m_paragraphs;
    int m_handling = 0;      // events the editor is handling, one inside another
    bool m_dropping = false; // whether the editor is writing a dropped text
    // Where the text being dropped was taken out from a block's start into a later block, and
    // that block's format.
    struct DropJoin {
        int at = -1;
        QTextBlockFormat format;
    } m_dropJoin;
    // The content as text() gives it; null while unread since the last change.
    mutable QString m_text;
};

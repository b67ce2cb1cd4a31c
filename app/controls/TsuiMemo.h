#pragma once

#include "suiStyle.h"

#include <QColor>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>

class QMenu;
class QTextOption;

// Where a paragraph longer than twice `target` is cut into pieces of at least `target` characters:
// at the blank that ends a wrapped line, so the pieces show the very lines the whole paragraph
// would show at that line width. Without a usable width it cuts at the first blank after each
// `target` characters. The result holds the offsets of the blanks.
QList<int> MemoCuts(const QString& paragraph, const QFont& font, const QTextOption& option,
                    qreal lineWidth, int target);

// The multi-line text area: owns its outline colour, its text colour, its context menu and
// whether it takes pasted or dropped text. It never shows scroll bars; long lines wrap at its
// width on screen only, and Tab moves the focus on.
//
// Typing into one very long paragraph would lay the whole paragraph out again at every key, so
// such a paragraph is held as several blocks: a block marked as a continuation stands for a blank
// in place of its line break, cut where the line wraps anyway. text() and copied text give the
// blank back. Change the content through setText, typing, paste or drop (not insertPlainText or
// appendPlainText, which know nothing of the marks).
class TsuiMemo : public QPlainTextEdit, public TsuiStyled, public TAligned {
    Q_OBJECT
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(QColor FontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(bool AcceptsPaste READ acceptsPaste WRITE setAcceptsPaste)

public:
    // A block longer than LongestBlock is cut into pieces of about ChunkTarget characters, so a
    // key press lays out at most LongestBlock characters again. The gap between the two keeps two
    // pieces joined by a deleted blank from being cut again at once.
    static constexpr int ChunkTarget = 2048;
    static constexpr int LongestBlock = 3 * ChunkTarget;

    explicit TsuiMemo(QWidget* parent = nullptr);

    TsuiUIStyle uiStyle() const { return m_uiStyle; }
    void setUIStyle(TsuiUIStyle style);

    TAlign align() const { return m_align; }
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
    QMenu* popupMenu() const;
    void setPopupMenu(QMenu* menu);

    // The whole content, lines joined by CR LF, every character as held. Read once after each
    // change and kept until the next: a text set in one piece is read as it goes in, so that
    // reading it at the end of an exam costs nothing.
    QString text() const;
    // Replaces the whole content in one step from a CR LF text; shows the first line with the
    // caret at the start.
    void setText(const QString& text);

    // Whether the block's line break stands for a blank of a longer paragraph.
    static bool isContinuation(const QTextBlock& block);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    // One user edit: what it may change and whether it runs as one undo step with its cuts.
    struct Edit {
        int start;
        int revision;
        bool grouped;
        bool newBlocksAreParagraphs;
    };
    Edit beginEdit(bool group, bool newBlocksAreParagraphs);
    void endEdit(const Edit& edit);
    bool mayOutgrowBlock(qsizetype added) const;
    qreal shownLineWidth() const;
    QString readText() const;
    void markContinuations(const QList<int>& continuations);
    void cutLongBlock(const QTextBlock& block, bool joinPreviousStep);

    TsuiUIStyle m_uiStyle = DeepBlue;
    TAlign m_align = alClient;
    QColor m_borderColor;
    QColor m_fontColor;
    bool m_acceptsPaste = true;
    // How the memo takes the focus while it is enabled; a disabled memo takes none, and says so.
    Qt::FocusPolicy m_enabledFocusPolicy = Qt::StrongFocus;
    QPointer<QMenu> m_popupMenu;
    // The content as text() gives it; null while unread since the last change.
    mutable QString m_text;
};

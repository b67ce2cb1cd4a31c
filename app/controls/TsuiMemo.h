#pragma once

#include "suiStyle.h"

#include <QColor>
#include <QPlainTextEdit>
#include <QPointer>

class QMenu;

// A memo's whole content, lines joined by CR LF, from a document's raw text: paragraph and line
// separators become CR LF and every other character, U+00A0 included, stays as it is.
QString MemoTextFromRaw(const QString& raw);

// The multi-line text area: owns its outline colour, its text colour, its context menu and
// whether it takes pasted or dropped text. It never shows scroll bars; long lines wrap at its width
// on screen only, and Tab moves the focus on.
class TsuiMemo : public QPlainTextEdit, public TsuiStyled, public TAligned {
    Q_OBJECT
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(QColor FontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(bool AcceptsPaste READ acceptsPaste WRITE setAcceptsPaste)

public:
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

    // The whole content, lines joined by CR LF, every character as held.
    QString text() const;
    // Replaces the whole content in one step from a CR LF text; shows the first line with the
    // caret at the start.
    void setText(const QString& text);

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    TsuiUIStyle m_uiStyle = DeepBlue;
    TAlign m_align = alClient;
    QColor m_borderColor;
    QColor m_fontColor;
    bool m_acceptsPaste = true;
    QPointer<QMenu> m_popupMenu;
};

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MemoSteps.h"

#include "Fonts.h"
#include "LinesShown.h"
#include "TsuiMemo.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <random>

using namespace Qt::StringLiterals;

namespace memosteps {
namespace {

// The plain editor the memo is held against: the memo's geometry, font and settings, and the
// memo's rule for pasted and dropped text, which is a choice of the program and not an editing
// behaviour.
class Reference : public QPlainTextEdit {
public:
    Reference(QWidget* parent, bool acceptsPaste)
        : QPlainTextEdit(parent)
        , m_acceptsPaste(acceptsPaste) {
        setFrameStyle(QFrame::NoFrame);
        setViewportMargins(1, 1, 1, 1);
        document()->setDocumentMargin(1);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setTabChangesFocus(true);
    }

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return m_acceptsPaste && QPlainTextEdit::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (m_acceptsPaste)
            QPlainTextEdit::insertFromMimeData(source);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // As the memo does: a refused paste key is taken, not passed on.
        if (!m_acceptsPaste && event->matches(QKeySequence::Paste)) {
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

private:
    bool m_acceptsPaste;
};

// The text as the program reads the memo: the raw characters (U+00A0 kept), each paragraph and
// line separator a CR LF.
QString ReadAsProgram(const QPlainTextEdit* editor) {
    QString text = editor->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u"\r\n"_s).replace(QChar::LineSeparator, u"\r\n"_s);
    return text;
}

// The positions shown at the start of the view's top, middle and bottom line.
QString ViewMarks(const QPlainTextEdit* editor) {
    const int height = editor->viewport()->height();
    QStringList marks;
    for (const int y : {1, height / 2, height - 2})
        marks.append(QString::number(editor->cursorForPosition(QPoint(1, y)).position()));
    return marks.join(u' ');
}

// A selection as copied text is read: its raw characters, each line end an LF.
QString SelectionAsCopied(const QPlainTextEdit* editor) {
    QString text = editor->textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return text;
}

QString Visible(QString text) {
    text.replace(u"\r"_s, u"\\r"_s).replace(u"\n"_s, u"\\n"_s);
    text.replace(QChar::Nbsp, u"⍽"_s);
    return u"“"_s + text + u"”"_s;
}

const std::array<QString, 12> Words = {u"sınav"_s, u"öğrenci"_s, u"İstanbul"_s,  u"çalışır"_s,
                                       u"Şimdi"_s, u"ÜÇ"_s,      u"ığdır"_s,     u"Ğ"_s,
                                       u"yazı"_s,  u"Öç"_s,      u"kelimeler"_s, u"ve"_s};

const std::array<QString, 9> Commits = {
    u"ş"_s,         u"ğı"_s, u"İstanbul "_s,
    u" "_s,         u"ÖÇ"_s, u"a\nb"_s,
    u"satır\r\n"_s, u"\n"_s, u"bir iki üç dört beş altı yedi sekiz dokuz on"_s};

// What a paste puts in; the last entry is what the memo last copied.
const std::array<QString, 7> Pastes = {
    u"kelime"_s,     u"bir iki"_s,        u"satır\nsonu"_s,
    u"a\r\nb\r\n"_s, u"ğüşıöçİ ĞÜŞIÖÇ"_s, u"uzun bir paragraf ki parçalara bölünecek kadar uzun"_s,
    u"a\u00A0b c"_s};

struct Key {
    const char* name = nullptr;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
};

const std::array<Key, 5> Erasers = {{
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
    {"Delete", Qt::Key_Delete, Qt::NoModifier},
    {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier},
    {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier},
    {"Shift+Backspace", Qt::Key_Backspace, Qt::ShiftModifier},
}};

// Each also with Shift, which selects.
const std::array<Key, 12> Moves = {{
    {"Left", Qt::Key_Left, Qt::NoModifier},
    {"Right", Qt::Key_Right, Qt::NoModifier},
    {"Up", Qt::Key_Up, Qt::NoModifier},
    {"Down", Qt::Key_Down, Qt::NoModifier},
    {"Home", Qt::Key_Home, Qt::NoModifier},
    {"End", Qt::Key_End, Qt::NoModifier},
    {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier},
    {"Ctrl+End", Qt::Key_End, Qt::ControlModifier},
    {"PageUp", Qt::Key_PageUp, Qt::NoModifier},
    {"PageDown", Qt::Key_PageDown, Qt::NoModifier},
    {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier},
    {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier},
}};

// A new content for setText: a few paragraphs, some just short, some just over three pieces
// (so that they are cut), with double blanks, U+00A0 and empty lines, joined by CR LF.
QString NewText(std::uint16_t arg, int chunkTarget) {
    std::mt19937 random(arg);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    QString text;
    const int paragraphs = 1 + pick(4);
    for (int p = 0; p < paragraphs; ++p) {
        if (p > 0)
            text += u"\r\n"_s;
        static constexpr std::array<int, 5> Lengths = {0, 9, 27, 42, 75};
        // Lengths for pieces of 8 characters, scaled to the memo's.
        const int length = Lengths[size_t(pick(int(Lengths.size())))] * chunkTarget / 8 + pick(6);
        QString paragraph;
        while (paragraph.size() < length) {
            paragraph += Words[size_t(pick(int(Words.size())))];
            const int gap = pick(10);
            paragraph += gap == 0 ? u"  "_s : gap == 1 ? QString(QChar::Nbsp) : u" "_s;
        }
        paragraph.truncate(length);
        text += paragraph;
    }
    return text;
}

// Where a click or drag goes, read from the memo before the step: half the time a block's start
// or end, or one beside it, since that is where pieces are cut and paragraphs join.
int PlaceIn(const QPlainTextEdit* memo, unsigned arg) {
    const QTextDocument* document = memo->document();
    const int size = document->characterCount() - 1;
    if (arg % 2 == 0)
        return int((arg / 2) % unsigned(size + 1));
    const QTextBlock block =
        document->findBlockByNumber(int((arg / 2) % unsigned(document->blockCount())));
    const int end = block.position() + block.length() - 1;
    const int at = (arg / 64) % 2 ? end : block.position();
    const int beside = int((arg / 128) % 3) - 1;
    return qBound(0, at + beside, size);
}

// The point of the viewport that shows `position`, or one to the right of it, or past the end of
// its line: the three places a user clicks at.
QPoint PointOf(const QPlainTextEdit* editor, int position, unsigned where) {
    QTextCursor cursor(editor->document());
    cursor.setPosition(position);
    const QRect caret = editor->cursorRect(cursor);
    // Just inside the character after the place, not on the boundary, where a half pixel
    // decides.
    QPoint point = caret.center() + QPoint(1, 0);
    if (where == 1)
        point.rx() += 4;
    else if (where == 2)
        point.setX(editor->viewport()->width() - 2);
    const QRect inside = editor->viewport()->rect().adjusted(1, 1, -2, -2);
    return {qBound(inside.left(), point.x(), inside.right()),
            qBound(inside.top(), point.y(), inside.bottom())};
}

void SendMouse(QWidget* viewport, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, modifiers);
    QCoreApplication::sendEvent(viewport, &event);
}

// Where the memo's text after each key typed is kept while a step is done to the memo, for
// telling an undo that goes back to one of them from one that makes a text never seen.
QSet<QString>* KeystrokeTexts = nullptr;

void TypeText(QWidget* editor, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(editor, &release);
        if (auto* memo = qobject_cast<TsuiMemo*>(editor); memo && KeystrokeTexts)
            KeystrokeTexts->insert(memo->text());
    }
}

// What a step needs beyond its number: the places a click or drag goes, read from the memo
// before the step, and the points of the screen that show them there: both editors are clicked
// at the same points, as a user clicks at what is shown.
struct Places {
    int chunkTarget = 8; // the memo's, for texts with paragraphs of a few pieces
    int from = 0;
    int to = 0;
    QPoint click;
    QPoint dragFrom;
    QPoint dragTo;
};

// One kind of step: its name as the listing shows it, how often the generator draws it, what its
// number means, and how it is done to one editor. Steps that act on the window (which pair has
// the focus) have no `apply` and are done by the runner.
struct Kind {
    const char* name;
    int weight;
    QString (*detail)(std::uint16_t arg);
    void (*apply)(QPlainTextEdit* editor, std::uint16_t arg, const Places& places);
};

QString NoDetail(std::uint16_t) {
    return {};
}

void Press(QPlainTextEdit* editor, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(editor, key, modifiers);
}

QString ClickDetail(std::uint16_t arg) {
    static const char* const Where[] = {"on", "just right of", "past the line's end of"};
    return QString::fromLatin1("%1%2 the place")
        .arg(QLatin1StringView((arg >> 11) % 4 == 0 ? "with Shift " : ""),
             QLatin1StringView(Where[(arg >> 9) % 3]));
}

// The table of step kinds. Their order is part of the byte format the fuzzer's seeds are in:
// new kinds go at the end.
const std::array<Kind, 22> Kinds = {{
    {"type", 16, [](std::uint16_t arg) { return Visible(Words[arg % Words.size()]); },
     [](QPlainTextEdit* e, std::uint16_t arg, const Places&) {
         TypeText(e, Words[arg % Words.size()]);
     }},
    {"blank", 6, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) { TypeText(e, u" "_s); }},
    {"double blank", 2, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) { TypeText(e, u"  "_s); }},
    {"Enter", 5, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) { Press(e, Qt::Key_Return); }},
    {"Shift+Enter", 2, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) {
         Press(e, Qt::Key_Return, Qt::ShiftModifier);
     }},
    {"erase", 14,
     [](std::uint16_t arg) { return QString::fromLatin1(Erasers[arg % Erasers.size()].name); },
     [](QPlainTextEdit* e, std::uint16_t arg, const Places&) {
         const Key& key = Erasers[arg % Erasers.size()];
         Press(e, key.key, key.modifiers);
     }},
    {"move", 16,
     [](std::uint16_t arg) {
         const QString name = QString::fromLatin1(Moves[arg % Moves.size()].name);
         return (arg / Moves.size()) % 2 ? u"Shift+"_s + name : name;
     },
     [](QPlainTextEdit* e, std::uint16_t arg, const Places&) {
         const Key& key = Moves[arg % Moves.size()];
         Press(e, key.key,
               key.modifiers | ((arg / Moves.size()) % 2 ? Qt::ShiftModifier : Qt::NoModifier));
     }},
    {"Ctrl+A", 1, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) {
         Press(e, Qt::Key_A, Qt::ControlModifier);
     }},
    {"click", 7, ClickDetail,
     [](QPlainTextEdit* e, std::uint16_t arg, const Places& places) {
         const QPoint at = places.click;
         const Qt::KeyboardModifiers modifiers =
             (arg >> 11) % 4 == 0 ? Qt::ShiftModifier : Qt::NoModifier;
         SendMouse(e->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
         SendMouse(e->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers);
     }},
    {"drag", 3, [](std::uint16_t) { return u"from one place to another"_s; },
     [](QPlainTextEdit* e, std::uint16_t, const Places& places) {
         const QPoint from = places.dragFrom;
         const QPoint to = places.dragTo;
         // A press on the selection would start dragging the text out, in a loop of its own:
         // a click first puts the caret there.
         const QTextCursor hit = e->cursorForPosition(from);
         if (e->textCursor().hasSelection() && hit.position() >= e->textCursor().selectionStart() &&
             hit.position() <= e->textCursor().selectionEnd()) {
             SendMouse(e->viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton, {});
             SendMouse(e->viewport(), QEvent::MouseButtonRelease, from, Qt::NoButton, {});
         }
         SendMouse(e->viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton, {});
         SendMouse(e->viewport(), QEvent::MouseMove, (from + to) / 2, Qt::LeftButton, {});
         SendMouse(e->viewport(), QEvent::MouseMove, to, Qt::LeftButton, {});
         SendMouse(e->viewport(), QEvent::MouseButtonRelease, to, Qt::NoButton, {});
     }},
    {"Ctrl+Z", 4, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) {
         Press(e, Qt::Key_Z, Qt::ControlModifier);
     }},
    {"Ctrl+Shift+Z", 2, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) {
         Press(e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
     }},
    {"undo()", 2, NoDetail, [](QPlainTextEdit* e, std::uint16_t, const Places&) { e->undo(); }},
    {"redo()", 1, NoDetail, [](QPlainTextEdit* e, std::uint16_t, const Places&) { e->redo(); }},
    {"input method commits", 4,
     [](std::uint16_t arg) { return Visible(Commits[arg % Commits.size()]); },
     [](QPlainTextEdit* e, std::uint16_t arg, const Places&) {
         QInputMethodEvent event;
         event.setCommitString(Commits[arg % Commits.size()]);
         QCoreApplication::sendEvent(e, &event);
     }},
    {"Ctrl+X", 2, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) {
         Press(e, Qt::Key_X, Qt::ControlModifier);
     }},
    {"Ctrl+C", 2, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) {
         Press(e, Qt::Key_C, Qt::ControlModifier);
     }},
    {"paste", 3,
     [](std::uint16_t arg) {
         const QString how = arg % 2 ? u"Shift+Insert"_s : u"Ctrl+V"_s;
         const size_t which = (arg / 2) % (Pastes.size() + 1);
         return how + u" of "_s +
                (which < Pastes.size() ? Visible(Pastes[which]) : u"what was copied last"_s);
     },
     [](QPlainTextEdit* e, std::uint16_t arg, const Places&) {
         if (arg % 2)
             Press(e, Qt::Key_Insert, Qt::ShiftModifier);
         else
             Press(e, Qt::Key_V, Qt::ControlModifier);
     }},
    {"lock or unlock (setEnabled)", 1, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) {
         // As the window locks its answer area: the focus goes first.
         const bool enable = !e->isEnabled();
         if (!enable && e->hasFocus())
             e->clearFocus();
         e->setEnabled(enable);
     }},
    {"read-only on or off", 1, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) { e->setReadOnly(!e->isReadOnly()); }},
    {"set text", 2,
     [](std::uint16_t arg) {
         return QString::fromLatin1(arg & 0x8000 ? "setPlainText" : "setText");
     },
     [](QPlainTextEdit* e, std::uint16_t arg, const Places& places) {
         const QString text = NewText(arg & 0x7fff, places.chunkTarget);
         if (auto* memo = qobject_cast<TsuiMemo*>(e))
             (arg & 0x8000) ? memo->setPlainText(text) : memo->setText(text);
         else
             e->setPlainText(text);
     }},
    {"focus goes to the other area", 2, NoDetail, nullptr},
}};

const Kind& KindOf(const Step& step) {
    return Kinds[step.kind % Kinds.size()];
}

bool IsKind(const Step& step, const char* name) {
    return qstrcmp(KindOf(step).name, name) == 0;
}

// A memo and the plain editor it is held against.
struct Pair {
    const char* name;
    TsuiMemo* memo;
    Reference* reference;
    int chunkTarget;
    // The lines or the view went apart (a known difference): they are no longer compared, and
    // a step that goes by them may land elsewhere.
    bool layoutDiffers = false;
};

// What a known difference is recognised by: the step, the pair after it, and the memo before it.
struct Situation {
    const Step& step;
    const Pair& pair;
    bool wasReadOnly;
    bool hadSelection;
    // The caret stood where a piece of a long paragraph starts or ends.
    bool wasAtCut;
    QString textBefore;
    // Every text the memo has read since the window was made.
    const QSet<QString>& history;
};

bool IsWordKey(const Step& step) {
    const QString name = Describe(step);
    return name.contains(u"Ctrl+Left"_s) || name.contains(u"Ctrl+Right"_s) ||
           name.contains(u"Ctrl+Backspace"_s) || name.contains(u"Ctrl+Delete"_s);
}

bool AtCut(const TsuiMemo* memo, int position) {
    const QTextBlock block = memo->document()->findBlock(position);
    return (position == block.position() && TsuiMemo::isContinuation(block)) ||
           (position == block.position() + block.length() - 1 && block.next().isValid() &&
            TsuiMemo::isContinuation(block.next()));
}

// Whether a cut lies at most `distance` places before `position` (or, for a short distance, after
// it): a word typed or a double blank clicked at stands between them.
bool NearCut(const TsuiMemo* memo, int position, int distance) {
    const int after = distance <= 2 ? distance : 0;
    for (int at = qMax(0, position - distance); at <= position + after; ++at) {
        if (at < memo->document()->characterCount() && AtCut(memo, at))
            return true;
    }
    return false;
}

// Whether `position` lies in a run of blanks that a cut ends.
bool InBlanksBeforeCut(const TsuiMemo* memo, int position) {
    const QTextDocument* document = memo->document();
    int at = position;
    while (at < document->characterCount() - 1 && document->characterAt(at) == u' ')
        ++at;
    return at > position && AtCut(memo, at);
}

bool IsCaretOrView(const Difference& d) {
    return d.field == u"caret"_s || d.field == u"selection's other end"_s || d.field == u"view"_s;
}

bool IsLineKey(const Step& step) {
    if (!IsKind(step, "move"))
        return false;
    const QString name = Describe(step);
    return !name.contains(u"Ctrl+"_s) && !name.endsWith(u"Left"_s) && !name.endsWith(u"Right"_s);
}

// Differences between the memo and the plain editor that are known, one entry a kind, with why
// it happens: what holding a paragraph in pieces means for the editor's own movement, layout and
// undo steps, or the plain editor's own doing. An entry for a fault found and not yet mended
// starts its reason with "not yet mended", one not understood yet with "not explained". While an
// entry is tolerated, a sequence that meets it goes on from a fresh window instead of failing (a
// crash: the step is left out), so the rest is still tested; switch an entry off to see its
// sequences fail. TV_MEMO_KNOWN=none switches them all off.
struct KnownDifference {
    const char* name = nullptr;
    const char* reason = nullptr;
    bool tolerated = false;
    bool (*beforeStep)(const Situation&) = nullptr; // the step would crash the memo
    bool (*afterStep)(const Situation&, const Difference&) = nullptr;
    // The sequence goes on in the same window, without comparing lines and view any more.
    bool goesOn = false;
};

const std::array<KnownDifference, 8> KnownDifferences = {{
    {"an undone paste leaves the caret at the next piece",
     "the editor writes a pasted text so that its undo puts the caret at the start of the block "
     "after the one pasted into, or at the end of the text where there is none: in the plain "
     "editor the next paragraph, or the end, in the memo the next piece",
     true, nullptr,
     [](const Situation& s, const Difference& d) {
         const int reference = s.pair.reference->textCursor().position();
         return (IsKind(s.step, "Ctrl+Z") || IsKind(s.step, "undo()")) && d.field == u"caret"_s &&
                AtCut(s.pair.memo, s.pair.memo->textCursor().position()) &&
                (reference == s.pair.reference->document()->findBlock(reference).position() ||
                 reference == s.pair.reference->document()->characterCount() - 1);
     }},
    {"an undo step ends where the memo's store of text breaks off",
     "the editor joins a typed or erased character to the undo step before only when it lies "
     "side by side, in the editor's store of written text, with the characters of that step; "
     "a cut's line break was written there when the cut was made, where the plain editor has "
     "the blank it stands for, and a remade step writes its text anew. So a run of erasing "
     "over a cut, or typing on after an undo, ends a step in the memo where the plain "
     "editor's goes on: the undo or redo goes back to a text the memo had, and one or two more to "
     "the plain editor's. Joining the steps would mean taking back and making again the whole run "
     "at every later key",
     true, nullptr,
     [](const Situation& s, const Difference& d) {
         const bool undo = IsKind(s.step, "Ctrl+Z") || IsKind(s.step, "undo()");
         const bool redo = IsKind(s.step, "Ctrl+Shift+Z") || IsKind(s.step, "redo()");
         TsuiMemo* memo = s.pair.memo;
         if (!(undo || redo) || d.field != u"text"_s || memo->text() == s.textBefore ||
             !s.history.contains(memo->text()))
             return false;
         // A few more, taken back where they do not explain the difference.
         const QString plain = ReadAsProgram(s.pair.reference);
         int more = 0;
         while (more < 3 && memo->text() != plain) {
             undo ? memo->undo() : memo->redo();
             ++more;
         }
         const bool explained = memo->text() == plain;
         for (; !explained && more > 0; --more)
             undo ? memo->redo() : memo->undo();
         return explained;
     }},
    {"word keys stop at a cut",
     "Ctrl+Left/Right move and Ctrl+Backspace/Delete delete by the editor's word, which ends "
     "at a block's start or end: at a piece's edge they stop at the cut's line break, where the "
     "plain editor goes on over the blank to the word's other end",
     true, nullptr,
     [](const Situation& s, const Difference& d) {
         return IsWordKey(s.step) &&
                (s.wasAtCut || AtCut(s.pair.memo, s.pair.memo->textCursor().position())) &&
                (d.field == u"text"_s || IsCaretOrView(d));
     }},
    {"line keys go elsewhere",
     "a caret at a cut is at the start of the next piece, where the plain editor, at the same "
     "position, stands at the end of the wrapped line before; Up, Down, PageUp, PageDown, Home "
     "and End then start from another line",
     true, nullptr,
     [](const Situation& s, const Difference& d) { return IsLineKey(s.step) && IsCaretOrView(d); }},
    {"clicks at a cut land across its blank",
     "a click at the start of a piece's first line, or past the end of the line before a cut, "
     "lands on the other side of the cut's blank than in the plain editor; where blanks stand "
     "before the cut, the plain editor lets them hang past the end of the wrapped line, the "
     "piece shows them at the end of its own, and a click among them lands elsewhere",
     true, nullptr,
     [](const Situation& s, const Difference& d) {
         const QTextCursor caret = s.pair.memo->textCursor();
         return (IsKind(s.step, "click") || IsKind(s.step, "drag")) && IsCaretOrView(d) &&
                (NearCut(s.pair.memo, caret.position(), 2) ||
                 NearCut(s.pair.memo, caret.anchor(), 2) ||
                 InBlanksBeforeCut(s.pair.memo, caret.position()) ||
                 InBlanksBeforeCut(s.pair.memo, caret.anchor()));
     }},
    {"clicks land elsewhere where the plain editor scrolled sideways",
     "the plain editor scrolls its wrapped lines sideways, by the blanks that hang past the "
     "end of a wrapped line, to show a caret among them, and stays so, with no scroll bar to "
     "show it; the memo's piece ends its line at the cut and does not scroll. Both editors "
     "are clicked at the same point of the screen, which then shows another place in each",
     true, nullptr,
     [](const Situation& s, const Difference& d) {
         return (IsKind(s.step, "click") || IsKind(s.step, "drag")) && IsCaretOrView(d) &&
                s.pair.memo->horizontalScrollBar()->value() !=
                    s.pair.reference->horizontalScrollBar()->value();
     }},
    {"pieces do not flow",
     "a piece is cut where a line wrapped when it was cut; an edit before the cut changes where "
     "the whole paragraph would wrap, but the piece still starts a line, so the lines shown "
     "differ, and with them where clicks, Up/Down, Home/End and PageUp/PageDown land; the "
     "sequence goes on, the lines no longer compared",
     true, nullptr,
     [](const Situation& s, const Difference& d) {
         const bool byLayout =
             IsKind(s.step, "click") || IsKind(s.step, "drag") || IsLineKey(s.step);
         return d.field == u"lines shown"_s ||
                (s.pair.layoutDiffers && byLayout && IsCaretOrView(d));
     },
     true},
    {"the view scrolls by pieces",
     "the editor scrolls to show whole blocks where it can: a paragraph in pieces scrolls by "
     "pieces, the whole paragraph by lines, so the first line shown differs; the sequence goes "
     "on, the view no longer compared",
     true, nullptr, [](const Situation&, const Difference& d) { return d.field == u"view"_s; },
     true},
}};

bool KnownTolerated() {
    static const bool all = qEnvironmentVariable("TV_MEMO_KNOWN") != u"none"_s;
    return all;
}

// TV_MEMO_KNOWN=explained tolerates only the differences that are the pieces' own, failing on
// those still to be mended or explained.
bool OnlyExplained = false;

bool Tolerated(const KnownDifference& known) {
    static const bool explainedOnlyAsked = qEnvironmentVariable("TV_MEMO_KNOWN") == u"explained"_s;
    const bool explainedOnly = explainedOnlyAsked || OnlyExplained;
    const QLatin1StringView reason(known.reason);
    return KnownTolerated() && known.tolerated &&
           !(explainedOnly &&
             (reason.startsWith("not yet mended"_L1) || reason.startsWith("not explained"_L1)));
}

} // namespace

void TolerateOnlyExplained(bool only) {
    OnlyExplained = only;
}

namespace {

// The window of a run: the answer area (paste refused) and the exam-text area (paste taken), each
// beside its plain editor, narrow enough that a line holds about two dozen characters.
class Session {
public:
    explicit Session(Pieces pieces) {
        static bool fontsRegistered = false;
        if (!fontsRegistered) {
            RegisterFonts();
            fontsRegistered = true;
        }
        m_window = std::make_unique<QWidget>();
        m_window->resize(4 * 190, 160);
        const std::array<std::pair<const char*, int>, 2> setups = {
            {{"answer area", pieces.answer}, {"exam-text area", pieces.examText}}};
        for (size_t i = 0; i < setups.size(); ++i) {
            auto* memo = new TsuiMemo(m_window.get(), setups[i].second);
            memo->setAcceptsPaste(i == 1);
            memo->setGeometry(int(i) * 380 + 5, 5, 180, 150);
            auto* reference = new Reference(m_window.get(), i == 1);
            reference->setGeometry(memo->geometry().translated(190, 0));
            reference->setFont(memo->font());
            m_pairs[i] = {setups[i].first, memo, reference, setups[i].second};
            // Every text the memo passes through, keystroke by keystroke, for telling an undo
            // that goes back to one of them from one that makes a text never seen.
            QObject::connect(memo->document(), &QTextDocument::contentsChanged, m_window.get(),
                             [this, i] { m_history[i].insert(m_pairs[i].memo->text()); });
        }
        m_window->show();
        m_pairs[0].memo->setFocus();
    }

    // Does the step to the pair with the focus and compares; `described` gets the step with
    // the positions it went to.
    std::optional<Difference> apply(const Step& step, int number, QString* described);

private:
    std::optional<Difference> compare(const Pair& pair, int number) const;

    std::unique_ptr<QWidget> m_window;
    std::array<Pair, 2> m_pairs{};
    size_t m_current = 0;
    QString m_lastCopied = Pastes[0];
    std::array<QSet<QString>, 2> m_history{QSet<QString>{u""_s}, QSet<QString>{u""_s}};
};

// What is compared after every step: the text as the program reads it, the caret and the
// selection's other end, and whether undo and redo are there. Each is what a user sees or what
// the program goes on to read, so a difference in any is a difference in behaviour.
std::optional<Difference> Session::compare(const Pair& pair, int number) const {
    const auto differs = [&](const char* what, const QString& memo,
                             const QString& reference) -> std::optional<Difference> {
        if (memo == reference)
            return std::nullopt;
        return Difference{number,
                          QString::fromLatin1(pair.name) + u": "_s + QLatin1StringView(what),
                          memo,
                          reference,
                          QString::fromLatin1(what),
                          {}};
    };
    const QTextCursor memo = pair.memo->textCursor();
    const QTextCursor reference = pair.reference->textCursor();
    if (auto d =
            differs("text", Visible(pair.memo->text()), Visible(ReadAsProgram(pair.reference))))
        return d;
    if (auto d = differs("caret", QString::number(memo.position()),
                         QString::number(reference.position())))
        return d;
    if (auto d = differs("selection's other end", QString::number(memo.anchor()),
                         QString::number(reference.anchor())))
        return d;
    const QTextDocument* m = pair.memo->document();
    const QTextDocument* r = pair.reference->document();
    if (auto d = differs("undo available", QVariant(m->isUndoAvailable()).toString(),
                         QVariant(r->isUndoAvailable()).toString()))
        return d;
    if (auto d = differs("redo available", QVariant(m->isRedoAvailable()).toString(),
                         QVariant(r->isRedoAvailable()).toString()))
        return d;
    if (pair.layoutDiffers)
        return std::nullopt;
    if (auto d = differs("lines shown", LinesShown(pair.memo).join(u'|'),
                         LinesShown(pair.reference).join(u'|')))
        return d;
    // What the view shows at its top, middle and bottom: the next click lands by it.
    return differs("view", ViewMarks(pair.memo), ViewMarks(pair.reference));
}

std::optional<Difference> Session::apply(const Step& step, int number, QString* described) {
    const Kind& kind = KindOf(step);
    if (described)
        *described = Describe(step);
    if (!kind.apply) {
        m_current = 1 - m_current;
        m_pairs[m_current].memo->setFocus();
        return std::nullopt;
    }
    Pair& pair = m_pairs[m_current];
    const QTextCursor caret = pair.memo->textCursor();
    QSet<QString>& history = m_history[m_current];
    const Situation situation{step,
                              pair,
                              pair.memo->isReadOnly(),
                              caret.hasSelection(),
                              AtCut(pair.memo, caret.position()),
                              pair.memo->text(),
                              history};
    if (KnownTolerated()) {
        for (const KnownDifference& known : KnownDifferences) {
            if (Tolerated(known) && known.beforeStep && known.beforeStep(situation))
                return Difference{number, {}, {}, {}, {}, QString::fromLatin1(known.name)};
        }
    }
    Places places;
    places.from = PlaceIn(pair.memo, step.arg & 0x1ff);
    places.to = PlaceIn(pair.memo, (step.arg >> 8) | ((step.arg & 0xff) << 8));
    places.click = PointOf(pair.memo, places.from, (step.arg >> 9) % 3);
    places.dragFrom = PointOf(pair.memo, places.from, 0);
    places.dragTo = PointOf(pair.memo, places.to, 0);
    places.chunkTarget = pair.chunkTarget;
    if (described && IsKind(step, "set text")) {
        const QString text = NewText(step.arg & 0x7fff, pair.chunkTarget);
        *described += u' ' + (text.size() > 400 ? Visible(text.left(400)) +
                                                      u"… (%1 characters)"_s.arg(text.size())
                                                : Visible(text));
    }
    if (described && IsKind(step, "click"))
        *described += QString::fromLatin1(" %1").arg(places.from);
    else if (described && IsKind(step, "drag"))
        *described = QString::fromLatin1("drag from %1 to %2").arg(places.from).arg(places.to);
    if (described)
        *described = QString::fromLatin1(pair.name) + u": "_s + *described;

    // The clipboard holds a mark before each editor's step, or the text a paste takes, so that
    // what each copy put there is known.
    const bool copies = IsKind(step, "Ctrl+C") || IsKind(step, "Ctrl+X");
    const QString mark = u"(nothing copied)"_s;
    QString before = mark;
    if (IsKind(step, "paste")) {
        const size_t which = (step.arg / 2) % (Pastes.size() + 1);
        before = which < Pastes.size() ? Pastes[which] : m_lastCopied;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString referenceSelection = SelectionAsCopied(pair.reference);

    clipboard->setText(before);
    KeystrokeTexts = &history;
    kind.apply(pair.memo, step.arg, places);
    KeystrokeTexts = nullptr;
    QCoreApplication::sendPostedEvents();
    const QString memoCopied = clipboard->text();
    clipboard->setText(before);
    kind.apply(pair.reference, step.arg, places);
    QCoreApplication::sendPostedEvents();
    const QString referenceCopied = clipboard->text();

    if (copies) {
        // The plain editor's clipboard turns U+00A0 into a blank; the program's reading rule
        // keeps it, so its copy is held against the selection it copied, read by that rule.
        const QString expected = referenceCopied == mark ? mark : referenceSelection;
        if (memoCopied != mark)
            m_lastCopied = memoCopied;
        if (memoCopied != expected)
            return Difference{number,
                              QString::fromLatin1(pair.name) + u": copied text"_s,
                              Visible(memoCopied),
                              Visible(expected),
                              u"copied text"_s,
                              {}};
    }
    if (described) {
        const auto where = [](const QPlainTextEdit* editor) {
            const QTextCursor cursor = editor->textCursor();
            return cursor.hasSelection()
                       ? QString::fromLatin1("%1-%2").arg(cursor.anchor()).arg(cursor.position())
                       : QString::number(cursor.position());
        };
        *described +=
            QString::fromLatin1("  [caret %1 | %2]").arg(where(pair.memo), where(pair.reference));
    }
    for (const Pair& each : m_pairs) {
        std::optional<Difference> d = compare(each, number);
        if (!d)
            continue;
        for (const KnownDifference& known : KnownDifferences) {
            if (Tolerated(known) && known.afterStep && known.afterStep(situation, *d)) {
                d->known = QString::fromLatin1(known.name);
                if (known.goesOn && (d->field == u"lines shown"_s || d->field == u"view"_s)) {
                    m_pairs[size_t(&each - m_pairs.data())].layoutDiffers = true;
                    d->what.clear(); // goes on in this window
                    history.insert(pair.memo->text());
                }
                break;
            }
        }
        return d;
    }
    history.insert(pair.memo->text());
    return std::nullopt;
}

} // namespace

QString Describe(const Step& step) {
    const Kind& kind = KindOf(step);
    const QString detail = kind.detail(step.arg);
    return detail.isEmpty() ? QString::fromLatin1(kind.name)
                            : QString::fromLatin1(kind.name) + u' ' + detail;
}

QString Listing(const QList<Step>& steps, Pieces pieces) {
    QStringList described;
    Run(steps, pieces, &described);
    QString listing;
    for (qsizetype i = 0; i < described.size(); ++i)
        listing += QString::number(i + 1) + u". "_s + described[i] + u'\n';
    return listing;
}

QString Describe(const Difference& difference) {
    return QString::fromLatin1("after step %1, %2 differs:\n  memo:         %3\n  plain editor: %4")
        .arg(difference.step + 1)
        .arg(difference.what, difference.memo, difference.reference);
}

QList<Step> Generate(std::uint32_t seed, int count) {
    std::mt19937 random(seed);
    std::vector<int> weights;
    weights.reserve(Kinds.size());
    for (const Kind& kind : Kinds)
        weights.push_back(kind.weight);
    std::discrete_distribution<int> kinds(weights.begin(), weights.end());
    QList<Step> steps;
    steps.reserve(count);
    // Some kinds are followed by the kind that shows most there: half the clicks (which land at
    // a block's start or end half the time) by an erasing key, as joins of paragraphs and pieces
    // are where the memo departs most; half the drags by Ctrl+C or Ctrl+X, to copy across cuts;
    // a third of the Enters by undo, which must take the line break back whole.
    const auto kindNamed = [](const char* name) {
        return std::uint8_t(
            std::find_if(Kinds.begin(), Kinds.end(),
                         [name](const Kind& kind) { return qstrcmp(kind.name, name) == 0; }) -
            Kinds.begin());
    };
    struct Follower {
        std::uint8_t after;
        std::uint8_t then;
        unsigned outOf; // followed once in this many
    };
    const std::array<Follower, 4> followers = {{
        {kindNamed("click"), kindNamed("erase"), 2},
        {kindNamed("drag"), kindNamed("Ctrl+C"), 4},
        {kindNamed("drag"), kindNamed("Ctrl+X"), 4},
        {kindNamed("Enter"), kindNamed("undo()"), 3},
    }};
    for (int i = 0; i < count; ++i) {
        auto kind = std::uint8_t(kinds(random));
        const auto arg = std::uint16_t(random());
        for (size_t f = 0; f < followers.size(); ++f) {
            const Follower& follower = followers[f];
            if (!steps.isEmpty() && steps.last().kind == follower.after &&
                (arg >> (4 + 2 * f)) % follower.outOf == 0) {
                kind = follower.then;
                break;
            }
        }
        steps.append({kind, arg});
    }
    return steps;
}

QByteArray Encode(const QList<Step>& steps) {
    QByteArray bytes;
    for (const Step& step : steps) {
        bytes.append(char(step.kind));
        bytes.append(char(step.arg & 0xff));
        bytes.append(char(step.arg >> 8));
    }
    return bytes;
}

QList<Step> Decode(QByteArrayView bytes) {
    QList<Step> steps;
    for (qsizetype i = 0; i + 2 < bytes.size(); i += 3)
        steps.append({std::uint8_t(std::uint8_t(bytes[i]) % Kinds.size()),
                      std::uint16_t(std::uint8_t(bytes[i + 1]) | std::uint8_t(bytes[i + 2]) << 8)});
    return steps;
}

std::optional<Difference> Run(const QList<Step>& steps, Pieces pieces, QStringList* described,
                              QStringList* known) {
    auto session = std::make_unique<Session>(pieces);
    // A step that crashes ends the run before any listing: the trace says which it was.
    static const bool trace = qEnvironmentVariableIsSet("TV_MEMO_TRACE");
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (trace) // unbuffered, so that a crash does not swallow the last lines
            std::fprintf(stderr, "%lld %s\n", static_cast<long long>(i + 1),
                         qPrintable(Describe(steps[i])));
        QString step;
        std::optional<Difference> difference =
            session->apply(steps[i], int(i), described ? &step : nullptr);
        if (difference && !difference->known.isEmpty()) {
            // Known and tolerated: a step that would crash is left out, otherwise the rest of
            // the sequence goes on from a fresh window.
            if (known)
                known->append(difference->known);
            const bool leftOut = difference->field.isEmpty();
            const bool restarts = !difference->what.isEmpty();
            if (described)
                step += (leftOut    ? u"  — left out, known: "_s
                         : restarts ? u"  — known, goes on in a fresh window: "_s
                                    : u"  — known, goes on: "_s) +
                        difference->known;
            if (restarts)
                session = std::make_unique<Session>(pieces);
        } else if (difference) {
            if (described)
                described->append(step);
            return difference;
        }
        if (described)
            described->append(step);
    }
    return std::nullopt;
}

// Delta debugging: drop ever smaller chunks while the run from scratch still differs in the same
// thing (another difference would lead the shrinking away from the one found).
QList<Step> Shrink(QList<Step> steps, const Difference& found, Pieces pieces) {
    steps.resize(found.step + 1);
    const auto stillDiffers = [&](const QList<Step>& candidate) {
        const std::optional<Difference> d = Run(candidate, pieces);
        return d && d->what == found.what;
    };
    for (qsizetype chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
        for (qsizetype start = 0; start < steps.size();) {
            QList<Step> candidate = steps;
            candidate.remove(start, qMin(chunk, steps.size() - start));
            if (!candidate.isEmpty() && stillDiffers(candidate))
                steps = candidate;
            else
                start += chunk;
        }
    }
    if (const std::optional<Difference> d = Run(steps, pieces))
        steps.resize(d->step + 1);
    return steps;
}

} // namespace memosteps

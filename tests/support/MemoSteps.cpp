// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MemoSteps.h"

#include "Fonts.h"
#include "LinesShown.h"
#include "TsuiMemo.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDragLeaveEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSet>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>

using namespace Qt::StringLiterals;

namespace memosteps {
namespace {

// A selection as copied text is read: its raw characters, each line end an LF.
QString SelectionAsCopied(const QPlainTextEdit* editor) {
    QString text = editor->textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return text;
}

// The plain editor the memo is held against: the memo's geometry, font and settings, and the
// memo's rules for pasted, dropped and copied text, which are choices of the program and not
// editing behaviour. A dropped text is written as the memo writes it, into a block laid out
// anew: Qt 6.4's editor crashes on a drop into a paragraph whose start is scrolled out of view,
// where the caret ends past the paragraph's old lines (see TsuiMemo::insertFromMimeData).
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
    // As the memo copies and drags a selection: U+00A0 kept, where the editor's own rule makes it
    // a blank.
    QMimeData* createMimeDataFromSelection() const override {
        auto* data = new QMimeData;
        data->setText(SelectionAsCopied(this));
        return data;
    }
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return m_acceptsPaste && QPlainTextEdit::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (!m_acceptsPaste)
            return;
        if (m_dropping)
            textCursor().block().layout()->clearLayout();
        QPlainTextEdit::insertFromMimeData(source);
    }
    void dropEvent(QDropEvent* event) override {
        const QScopedValueRollback dropping(m_dropping, true);
        QPlainTextEdit::dropEvent(event);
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
    bool m_dropping = false;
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

// How far a key moves the caret or erases: a key that goes by words or lines stops elsewhere at a
// cut than at the blank it stands for.
enum class Reach : std::uint8_t { Character, Word, Line, Page, Text };

struct Key {
    const char* name = nullptr;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    Reach reach = Reach::Character;
};

const std::array<Key, 5> Erasers = {{
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, Reach::Character},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, Reach::Character},
    {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, Reach::Word},
    {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, Reach::Word},
    {"Shift+Backspace", Qt::Key_Backspace, Qt::ShiftModifier, Reach::Character},
}};

// Each also with Shift, which selects.
const std::array<Key, 12> Moves = {{
    {"Left", Qt::Key_Left, Qt::NoModifier, Reach::Character},
    {"Right", Qt::Key_Right, Qt::NoModifier, Reach::Character},
    {"Up", Qt::Key_Up, Qt::NoModifier, Reach::Line},
    {"Down", Qt::Key_Down, Qt::NoModifier, Reach::Line},
    {"Home", Qt::Key_Home, Qt::NoModifier, Reach::Line},
    {"End", Qt::Key_End, Qt::NoModifier, Reach::Line},
    {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, Reach::Text},
    {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, Reach::Text},
    {"PageUp", Qt::Key_PageUp, Qt::NoModifier, Reach::Page},
    {"PageDown", Qt::Key_PageDown, Qt::NoModifier, Reach::Page},
    {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, Reach::Word},
    {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, Reach::Word},
}};

const Key& EraserOf(std::uint16_t arg) {
    return Erasers[arg % Erasers.size()];
}

const Key& MoveOf(std::uint16_t arg) {
    return Moves[arg % Moves.size()];
}

bool MoveSelects(std::uint16_t arg) {
    return (arg / Moves.size()) % 2 != 0;
}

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

void TypeText(QWidget* editor, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(editor, &release);
    }
}

// What a step needs beyond its number: the places a click or drag goes, read from the memo
// before the step, and the points of the screen that show them there: both editors are clicked
// at the same points, as a user clicks at what is shown.
struct Places {
    int chunkTarget = 8; // the memo's, for texts with paragraphs of a few pieces
    int from = 0;
    int to = 0;
    int dropAt = 0;
    QPoint click;
    QPoint dragFrom;
    QPoint dragTo;
    QPoint grab; // inside the selection a text is dragged by
    QPoint drop;
    // Filled by the step: the places its points landed on in the editor, each as the editor
    // stood when the point was used. Where the two editors' differ, the step did not do the same
    // to both.
    QList<int>* landed = nullptr;
};

void Press(QPlainTextEdit* editor, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(editor, key, modifiers);
}

void NoteLanding(const QPlainTextEdit* e, QPoint point, QList<int>* landed) {
    if (landed)
        landed->append(e->cursorForPosition(point).position());
}

// A selection made with the mouse, from one point to another.
void SelectWithMouse(QPlainTextEdit* e, QPoint from, QPoint to, QList<int>* landed = nullptr) {
    // A press on the selection would start dragging the text out: a click first puts the caret
    // there.
    const QTextCursor hit = e->cursorForPosition(from);
    if (e->textCursor().hasSelection() && hit.position() >= e->textCursor().selectionStart() &&
        hit.position() <= e->textCursor().selectionEnd()) {
        NoteLanding(e, from, landed);
        SendMouse(e->viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton, {});
        SendMouse(e->viewport(), QEvent::MouseButtonRelease, from, Qt::NoButton, {});
    }
    NoteLanding(e, from, landed);
    SendMouse(e->viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton, {});
    NoteLanding(e, (from + to) / 2, landed);
    SendMouse(e->viewport(), QEvent::MouseMove, (from + to) / 2, Qt::LeftButton, {});
    NoteLanding(e, to, landed);
    SendMouse(e->viewport(), QEvent::MouseMove, to, Qt::LeftButton, {});
    SendMouse(e->viewport(), QEvent::MouseButtonRelease, to, Qt::NoButton, {});
}

// The selected text dragged to another place of the same area (a selection is made first where
// there is none). The editor drags it in an event loop of its own (QDrag::exec), which runs until
// the button is let go: the move to the drop and the release are queued for that loop, and it
// takes them. They go to the window, as the system's own do: the drag gives the release back to
// where it went, placed in the window. Where no drag starts, they end a selection made with the
// mouse.
void DragSelectedText(QPlainTextEdit* e, const Places& places) {
    if (!e->textCursor().hasSelection())
        SelectWithMouse(e, places.dragFrom, places.dragTo, places.landed);
    QWidget* viewport = e->viewport();
    NoteLanding(e, places.grab, places.landed);
    SendMouse(viewport, QEvent::MouseButtonPress, places.grab, Qt::LeftButton, {});
    QWindow* window = viewport->window()->windowHandle();
    const QPoint inWindow = viewport->mapTo(viewport->window(), places.drop);
    const QPoint global = viewport->mapToGlobal(places.drop);
    // Made only once the drag's loop runs, after the move that starts the drag: Qt 6.4 gives a
    // mouse event made before another the position of that other, and the text would be dropped
    // where the drag started.
    const auto queue = [e, window, inWindow, global, drop = places.drop, landed = places.landed] {
        NoteLanding(e, drop, landed);
        QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseMove, inWindow, global,
                                                            Qt::NoButton, Qt::LeftButton, {}));
        QCoreApplication::postEvent(window,
                                    new QMouseEvent(QEvent::MouseButtonRelease, inWindow, global,
                                                    Qt::LeftButton, Qt::NoButton, {}));
    };
    QTimer inDragLoop;
    inDragLoop.setSingleShot(true);
    QObject::connect(&inDragLoop, &QTimer::timeout, &inDragLoop, queue);
    inDragLoop.start(0);
    const QPoint away(places.grab.x() + QGuiApplication::styleHints()->startDragDistance() + 2,
                      places.grab.y());
    NoteLanding(e, away, places.landed);
    SendMouse(viewport, QEvent::MouseMove, away, Qt::LeftButton, {});
    if (inDragLoop.isActive()) { // no drag started
        inDragLoop.stop();
        queue();
    }
    // A drag the area refused ends with the window still taking it for under the mouse, where the
    // system would tell it the drag left: the next drag would start from there.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(window, &leave);
}

// What a step does. The order is part of the byte format the fuzzer's seeds are in: new acts go
// at the end.
enum class Act : std::uint8_t {
    Type,
    Blank,
    DoubleBlank,
    Enter,
    ShiftEnter,
    Erase,
    Move,
    SelectAll,
    Click,
    Drag,
    UndoKey,
    RedoKey,
    UndoCall,
    RedoCall,
    InputMethod,
    CutKey,
    CopyKey,
    Paste,
    Lock,
    ReadOnly,
    SetText,
    SwitchFocus,
    DragText,
    CutAndPasteCalls,
};

bool IsUndo(Act act) {
    return act == Act::UndoKey || act == Act::UndoCall;
}

bool IsRedo(Act act) {
    return act == Act::RedoKey || act == Act::RedoCall;
}

// Acts whose text the editor writes as a pasted one.
bool WritesAsPasted(Act act) {
    return act == Act::Paste || act == Act::DragText || act == Act::CutAndPasteCalls;
}

// One kind of step: its act, its name as the listing shows it, how often the generator draws it
// (none: only after another kind, or only in sequences read in; see Generate), what its number
// means, and how it is done to one editor. Switching the focus acts on the window, and is done by
// the session.
struct Kind {
    Act act;
    const char* name;
    int weight;
    QString (*detail)(std::uint16_t arg);
    void (*apply)(QPlainTextEdit* editor, std::uint16_t arg, const Places& places);
};

QString NoDetail(std::uint16_t) {
    return {};
}

QString ClickDetail(std::uint16_t arg) {
    static const char* const Where[] = {"on", "just right of", "past the line's end of"};
    return QString::fromLatin1("%1%2 the place")
        .arg(QLatin1StringView((arg >> 11) % 4 == 0 ? "with Shift " : ""),
             QLatin1StringView(Where[(arg >> 9) % 3]));
}

QString PasteDetail(std::uint16_t arg) {
    const QString how = arg % 2 ? u"Shift+Insert"_s : u"Ctrl+V"_s;
    const size_t which = (arg / 2) % (Pastes.size() + 1);
    return how + u" of "_s +
           (which < Pastes.size() ? Visible(Pastes[which]) : u"what was copied last"_s);
}

// Indexed by the act.
constexpr std::array<Kind, 24> Kinds = {{
    {Act::Type, "type", 16, [](std::uint16_t arg) { return Visible(Words[arg % Words.size()]); },
     [](QPlainTextEdit* e, std::uint16_t arg, const Places&) {
         TypeText(e, Words[arg % Words.size()]);
     }},
    {Act::Blank, "blank", 6, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) { TypeText(e, u" "_s); }},
    {Act::DoubleBlank, "double blank", 2, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) { TypeText(e, u"  "_s); }},
    {Act::Enter, "Enter", 5, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) { Press(e, Qt::Key_Return); }},
    {Act::ShiftEnter, "Shift+Enter", 2, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) {
         Press(e, Qt::Key_Return, Qt::ShiftModifier);
     }},
    {Act::Erase, "erase", 14,
     [](std::uint16_t arg) { return QString::fromLatin1(EraserOf(arg).name); },
     [](QPlainTextEdit* e, std::uint16_t arg, const Places&) {
         Press(e, EraserOf(arg).key, EraserOf(arg).modifiers);
     }},
    {Act::Move, "move", 16,
     [](std::uint16_t arg) {
         const QString name = QString::fromLatin1(MoveOf(arg).name);
         return MoveSelects(arg) ? u"Shift+"_s + name : name;
     },
     [](QPlainTextEdit* e, std::uint16_t arg, const Places&) {
         Press(e, MoveOf(arg).key,
               MoveOf(arg).modifiers | (MoveSelects(arg) ? Qt::ShiftModifier : Qt::NoModifier));
     }},
    {Act::SelectAll, "Ctrl+A", 1, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) {
         Press(e, Qt::Key_A, Qt::ControlModifier);
     }},
    {Act::Click, "click", 7, ClickDetail,
     [](QPlainTextEdit* e, std::uint16_t arg, const Places& places) {
         const QPoint at = places.click;
         const Qt::KeyboardModifiers modifiers =
             (arg >> 11) % 4 == 0 ? Qt::ShiftModifier : Qt::NoModifier;
         SendMouse(e->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
         SendMouse(e->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers);
     }},
    {Act::Drag, "drag", 3, [](std::uint16_t) { return u"from one place to another"_s; },
     [](QPlainTextEdit* e, std::uint16_t, const Places& places) {
         SelectWithMouse(e, places.dragFrom, places.dragTo);
     }},
    {Act::UndoKey, "Ctrl+Z", 4, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) {
         Press(e, Qt::Key_Z, Qt::ControlModifier);
     }},
    {Act::RedoKey, "Ctrl+Shift+Z", 2, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) {
         Press(e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
     }},
    {Act::UndoCall, "undo()", 2, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) { e->undo(); }},
    {Act::RedoCall, "redo()", 1, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) { e->redo(); }},
    {Act::InputMethod, "input method commits", 4,
     [](std::uint16_t arg) { return Visible(Commits[arg % Commits.size()]); },
     [](QPlainTextEdit* e, std::uint16_t arg, const Places&) {
         QInputMethodEvent event;
         event.setCommitString(Commits[arg % Commits.size()]);
         QCoreApplication::sendEvent(e, &event);
     }},
    {Act::CutKey, "Ctrl+X", 2, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) {
         Press(e, Qt::Key_X, Qt::ControlModifier);
     }},
    {Act::CopyKey, "Ctrl+C", 2, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) {
         Press(e, Qt::Key_C, Qt::ControlModifier);
     }},
    {Act::Paste, "paste", 3, PasteDetail,
     [](QPlainTextEdit* e, std::uint16_t arg, const Places&) {
         if (arg % 2)
             Press(e, Qt::Key_Insert, Qt::ShiftModifier);
         else
             Press(e, Qt::Key_V, Qt::ControlModifier);
     }},
    {Act::Lock, "lock or unlock (setEnabled)", 1, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) {
         // As the window locks its answer area: the focus goes first.
         const bool enable = !e->isEnabled();
         if (!enable && e->hasFocus())
             e->clearFocus();
         e->setEnabled(enable);
     }},
    {Act::ReadOnly, "read-only on or off", 1, NoDetail,
     [](QPlainTextEdit* e, std::uint16_t, const Places&) { e->setReadOnly(!e->isReadOnly()); }},
    {Act::SetText, "set text", 2,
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
    {Act::SwitchFocus, "focus goes to the other area", 2, NoDetail, nullptr},
    {Act::DragText, "drag the selected text", 3,
     [](std::uint16_t) { return u"to another place"_s; },
     [](QPlainTextEdit* e, std::uint16_t, const Places& places) { DragSelectedText(e, places); }},
    // Two changes settled as one, as a caller's calls are once the event loop takes over.
    {Act::CutAndPasteCalls, "cut() and paste() between two turns of the event loop", 0,
     [](std::uint16_t arg) { return u"of "_s + Visible(Pastes[arg % Pastes.size()]); },
     [](QPlainTextEdit* e, std::uint16_t arg, const Places&) {
         e->cut();
         QGuiApplication::clipboard()->setText(Pastes[arg % Pastes.size()]);
         e->paste();
     }},
}};

constexpr bool IndexedByAct() {
    for (size_t i = 0; i < Kinds.size(); ++i) {
        if (size_t(Kinds[i].act) != i)
            return false;
    }
    return true;
}

static_assert(IndexedByAct(), "the kinds stand in the order of their acts");

const Kind& KindOf(const Step& step) {
    return Kinds[step.kind % Kinds.size()];
}

Act ActOf(const Step& step) {
    return KindOf(step).act;
}

// One of the plain editor's undo steps: where its commands end on the document's stack, whether
// its text was written as a pasted one, where its change began, and the act that made it.
struct UndoStep {
    int end = 0;
    bool pasted = false;
    int at = 0;
    Act act = Act::Type;
    bool operator==(const UndoStep&) const = default;
};

// A memo and the plain editor it is held against.
struct Pair {
    const char* name;
    TsuiMemo* memo;
    Reference* reference;
    int chunkTarget;
    // The lines or the view went apart (a known difference): they are no longer compared, and
    // a step that goes by them may land elsewhere.
    bool layoutDiffers = false;
    // The plain editor's undo steps, oldest first, as far as it can undo and redo.
    QList<UndoStep> undoSteps;
};

// The step an undo just took back, as the plain editor's stack tells.
std::optional<UndoStep> UndoneStep(const Pair& pair) {
    const int depth = pair.reference->document()->availableUndoSteps();
    for (const UndoStep& step : pair.undoSteps) {
        if (step.end > depth)
            return step;
    }
    return std::nullopt;
}

// The step a redo just made again, as the plain editor's stack tells.
std::optional<UndoStep> RedoneStep(const Pair& pair) {
    const int depth = pair.reference->document()->availableUndoSteps();
    for (const UndoStep& step : pair.undoSteps) {
        if (step.end == depth)
            return step;
    }
    return std::nullopt;
}

// What a known difference is recognised by: the step, the pair after it, and the memo before it.
struct Situation {
    Act act;
    const Step& step;
    const Pair& pair;
    // The caret stood where a piece of a long paragraph starts or ends.
    bool wasAtCut;
    // The view showed a paragraph in pieces.
    bool showedPieces;
    QString textBefore;
    // Every text the memo has read since the window was made.
    const QSet<QString>& history;
    // Where the step's points landed in the memo and in the plain editor (see Places::landed).
    QList<int> landedInMemo;
    QList<int> landedInReference;
};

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

// Whether the block is part of a paragraph held in pieces.
bool InPieces(const QTextBlock& block) {
    return TsuiMemo::isContinuation(block) ||
           (block.next().isValid() && TsuiMemo::isContinuation(block.next()));
}

// Whether the view shows the caret, whole or cut off at an edge.
bool CaretShown(const QPlainTextEdit* editor) {
    return editor->viewport()->rect().intersects(editor->cursorRect());
}

// Whether a paragraph held in pieces is among those the memo shows.
bool ShowsPieces(const TsuiMemo* memo) {
    const QTextBlock last =
        memo->cursorForPosition(QPoint(1, memo->viewport()->height() - 1)).block();
    for (QTextBlock block = memo->cursorForPosition(QPoint(1, 1)).block(); block.isValid();
         block = block.next()) {
        if (InPieces(block))
            return true;
        if (block == last)
            break;
    }
    return false;
}

// The block that shows the first line the memo shows otherwise than the plain editor.
QTextBlock FirstLineApart(const TsuiMemo* memo, const QPlainTextEdit* reference) {
    const QStringList lines = LinesShown(memo);
    const QStringList plain = LinesShown(reference);
    qsizetype line = 0;
    while (line < lines.size() && line < plain.size() && lines[line] == plain[line])
        ++line;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        line -= block.layout()->lineCount();
        if (line < 0)
            return block;
    }
    return memo->document()->lastBlock();
}

// The memo's document text, with each cut's line break as the blank it stands for: the plain
// editor's document text, where both hold the same, place for place.
QString RawAsPlain(const TsuiMemo* memo) {
    QString text = memo->document()->toRawText();
    for (QTextBlock block = memo->document()->begin().next(); block.isValid();
         block = block.next()) {
        if (TsuiMemo::isContinuation(block))
            text[block.position() - 1] = u' ';
    }
    return text;
}

bool IsCaretOrView(const Difference& d) {
    return d.field == u"caret"_s || d.field == u"selection's other end"_s || d.field == u"view"_s;
}

bool IsWordKey(const Step& step) {
    const Act act = ActOf(step);
    return (act == Act::Erase && EraserOf(step.arg).reach == Reach::Word) ||
           (act == Act::Move && MoveOf(step.arg).reach == Reach::Word);
}

// A key that moves by lines or by the view's page.
bool IsLineKey(const Step& step) {
    return ActOf(step) == Act::Move &&
           (MoveOf(step.arg).reach == Reach::Line || MoveOf(step.arg).reach == Reach::Page);
}

bool IsPageKey(const Step& step) {
    return ActOf(step) == Act::Move && MoveOf(step.arg).reach == Reach::Page;
}

bool IsMouse(Act act) {
    return act == Act::Click || act == Act::Drag;
}

// Differences between the memo and the plain editor that are known, one entry a kind, with why
// it happens: what holding a paragraph in pieces means for the editor's own movement, layout and
// undo steps, or the plain editor's own doing. Each tells its difference by the situation that
// makes it, and by that difference alone. While tolerated, a sequence that meets one goes on from
// a fresh window instead of failing, so the rest is still tested; TV_MEMO_KNOWN=none switches
// them all off.
struct KnownDifference {
    const char* name = nullptr;
    const char* reason = nullptr;
    bool (*explains)(const Situation&, const Difference&) = nullptr;
    // The sequence goes on in the same window, without comparing lines and view any more.
    bool goesOn = false;
};

const std::array<KnownDifference, 11> KnownDifferences = {{
    {"an undone paste leaves the caret at the next piece",
     "the editor writes a pasted text so that its undo puts the caret at the start of the block "
     "after the one pasted into, or at the end of the text where there is none: in the plain "
     "editor the next paragraph, or the end, in the memo the next piece",
     [](const Situation& s, const Difference& d) {
         const std::optional<UndoStep> undone = UndoneStep(s.pair);
         if (!IsUndo(s.act) || d.field != u"caret"_s || !undone || !undone->pasted)
             return false;
         // A piece of the paragraph pasted into, or of one after it, where the plain editor
         // stands at the start of the paragraph after that one, or at the end.
         const QTextBlock piece = s.pair.memo->textCursor().block();
         const QTextDocument* plain = s.pair.reference->document();
         const QTextBlock paragraph = plain->findBlock(piece.position()).next();
         return TsuiMemo::isContinuation(piece) &&
                s.pair.memo->textCursor().position() == piece.position() &&
                plain->findBlock(undone->at).position() < piece.position() &&
                s.pair.reference->textCursor().position() ==
                    (paragraph.isValid() ? paragraph.position() : plain->characterCount() - 1);
     }},
    {"an undo step ends where the memo's store of text breaks off",
     "the editor joins a typed or erased character to the undo step before only when it lies "
     "side by side, in the editor's store of written text, with the characters of that step; "
     "a cut's line break was written there when the cut was made, where the plain editor has "
     "the blank it stands for. So a run of erasing over a cut ends a step in the memo at the "
     "cut where the plain editor's goes on: the undo or redo goes back to a text the memo had, "
     "and one or two more to the plain editor's, over the cut. Joining the steps would mean "
     "taking back and making again the whole run at every later key",
     [](const Situation& s, const Difference& d) {
         const bool undo = IsUndo(s.act);
         TsuiMemo* memo = s.pair.memo;
         if (!(undo || IsRedo(s.act)) || d.field != u"text"_s || memo->text() == s.textBefore ||
             !s.history.contains(memo->text()))
             return false;
         // Where the plain editor's step takes back more: a cut's line break at its edge or
         // within it, before the memo's next steps take back the rest, or after.
         const QString text = RawAsPlain(memo);
         const QString plain = s.pair.reference->document()->toRawText();
         qsizetype same = 0;
         while (same < text.size() && same < plain.size() && text[same] == plain[same])
             ++same;
         qsizetype sameEnd = 0;
         while (sameEnd < text.size() - same && sameEnd < plain.size() - same &&
                text[text.size() - 1 - sameEnd] == plain[plain.size() - 1 - sameEnd])
             ++sameEnd;
         const auto cutBetween = [memo](qsizetype from, qsizetype to) {
             for (auto at = int(from); at <= int(to); ++at) {
                 if (AtCut(memo, at))
                     return true;
             }
             return false;
         };
         const bool cutBefore = cutBetween(same, text.size() - sameEnd);
         const QString programs = ReadAsProgram(s.pair.reference);
         // Only steps there are to take back or make again count, so that as many are made
         // again or taken back after.
         int more = 0;
         while (
             more < 3 && memo->text() != programs &&
             (undo ? memo->document()->isUndoAvailable() : memo->document()->isRedoAvailable())) {
             undo ? memo->undo() : memo->redo();
             ++more;
         }
         const bool cutAfter = cutBetween(same, plain.size() - sameEnd);
         const bool explained = memo->text() == programs && (cutBefore || cutAfter);
         for (; !explained && more > 0; --more)
             undo ? memo->redo() : memo->undo();
         return explained;
     }},
    {"a dropped text written again ends its undo step where the text was taken",
     "a text dropped before the place it was dragged from is taken out there and written at the "
     "drop: the editor's undo step ends with the text written, at the caret. Where the memo "
     "writes that step again (to cut what grew too long, or to mend a line break's mark), it "
     "writes the stretch from the drop to where the text was taken as one text, which ends past "
     "the caret: a redo leaves the caret at that end, and what is typed next joins the drop's "
     "undo step where it is typed at that end, where in the plain editor it joins it at the "
     "caret",
     [](const Situation& s, const Difference& d) {
         TsuiMemo* memo = s.pair.memo;
         if (IsRedo(s.act)) {
             const std::optional<UndoStep> redone = RedoneStep(s.pair);
             return redone && redone->act == Act::DragText && d.field == u"caret"_s &&
                    memo->textCursor().position() > s.pair.reference->textCursor().position();
         }
         const std::optional<UndoStep> undone = UndoneStep(s.pair);
         if (!IsUndo(s.act) || !undone || d.field != u"text"_s || !s.history.contains(memo->text()))
             return false;
         QPlainTextEdit* plain = s.pair.reference;
         if (undone->act == Act::DragText) {
             // Typed on into the plain editor's drop step: the memo took the typed text back
             // alone, and one more undo takes it to where the plain editor went back to.
             memo->undo();
             const bool explained = memo->text() == ReadAsProgram(plain);
             memo->redo();
             return explained;
         }
         // Typed on into the memo's drop step: the memo took the drop back too, where the plain
         // editor's undo took back what was typed just after the drop.
         const qsizetype index = s.pair.undoSteps.indexOf(*undone);
         if (index < 1 || s.pair.undoSteps[index - 1].act != Act::DragText ||
             s.pair.undoSteps[index - 1].end != undone->end - 1)
             return false;
         plain->undo();
         const bool explained = ReadAsProgram(plain) == memo->text();
         plain->redo();
         return explained;
     }},
    {"word keys stop at a cut",
     "Ctrl+Left/Right move and Ctrl+Backspace/Delete delete by the editor's word, which ends "
     "at a block's start or end: at a piece's edge they stop at the cut's line break, where the "
     "plain editor goes on over the blank to the word's other end",
     [](const Situation& s, const Difference& d) {
         return IsWordKey(s.step) &&
                (s.wasAtCut || AtCut(s.pair.memo, s.pair.memo->textCursor().position())) &&
                (d.field == u"text"_s || IsCaretOrView(d));
     }},
    {"line keys go elsewhere",
     "a caret at a cut is at the start of the next piece, where the plain editor, at the same "
     "position, stands at the end of the wrapped line before; Up, Down, PageUp, PageDown, Home "
     "and End then start from another line",
     [](const Situation& s, const Difference& d) {
         return IsLineKey(s.step) && s.wasAtCut && IsCaretOrView(d);
     }},
    {"page keys go by the view's pieces",
     "PageUp and PageDown move the caret by the view's height and scroll the view with it; the "
     "view scrolls by pieces where a paragraph in pieces is shown (see \"the view scrolls by "
     "pieces\"), so the page starts elsewhere and the caret lands elsewhere",
     [](const Situation& s, const Difference& d) {
         return IsPageKey(s.step) && (s.showedPieces || ShowsPieces(s.pair.memo)) &&
                IsCaretOrView(d);
     }},
    {"clicks at a cut land across its blank",
     "a click at the start of a piece's first line, or past the end of the line before a cut, "
     "lands on the other side of the cut's blank than in the plain editor; where blanks stand "
     "before the cut, the plain editor lets them hang past the end of the wrapped line, the "
     "piece shows them at the end of its own, and a click among them lands elsewhere",
     [](const Situation& s, const Difference& d) {
         const QTextCursor caret = s.pair.memo->textCursor();
         return IsMouse(s.act) && IsCaretOrView(d) &&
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
     [](const Situation& s, const Difference& d) {
         return IsMouse(s.act) && IsCaretOrView(d) &&
                s.pair.memo->horizontalScrollBar()->value() !=
                    s.pair.reference->horizontalScrollBar()->value();
     }},
    {"a text drag's points land on other places",
     "a text is dragged by points of the screen, as a user drags what is shown, and a point may "
     "show another place in the memo than in the plain editor: at a cut, where the plain editor "
     "scrolled sideways, where the lines or the view went apart (see the entries beside this "
     "one). The text is then selected, grabbed or dropped at another place in each, and what "
     "the two hold goes apart",
     [](const Situation& s, const Difference& d) {
         return s.act == Act::DragText && d.field == u"places the points landed on"_s;
     }},
    {"pieces do not flow",
     "a piece is cut where a line wrapped when it was cut; an edit before the cut changes where "
     "the whole paragraph would wrap, but the piece still starts a line, so the lines shown "
     "differ, and with them where clicks, Up/Down, Home/End and PageUp/PageDown land; the "
     "sequence goes on, the lines no longer compared",
     [](const Situation& s, const Difference& d) {
         if (d.field == u"lines shown"_s) {
             // At a piece's lines, or just after them, where the piece took a line the plain
             // editor shows in the paragraph.
             const QTextBlock apart = FirstLineApart(s.pair.memo, s.pair.reference);
             return InPieces(apart) || InPieces(apart.previous());
         }
         return s.pair.layoutDiffers && (IsMouse(s.act) || IsLineKey(s.step)) && IsCaretOrView(d);
     },
     true},
    {"the view scrolls by pieces",
     "the editor scrolls to show whole blocks where it can: a paragraph in pieces scrolls by "
     "pieces, the whole paragraph by lines, so the first line shown differs while both show "
     "the caret (a read-only editor's keys move its view alone); the sequence goes on, the view "
     "no longer compared",
     [](const Situation& s, const Difference& d) {
         return d.field == u"view"_s && (CaretShown(s.pair.memo) || s.pair.memo->isReadOnly());
     },
     true},
}};

bool KnownTolerated() {
    static const bool all = qEnvironmentVariable("TV_MEMO_KNOWN") != u"none"_s;
    return all;
}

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
            m_pairs[i] = {setups[i].first, memo, reference, setups[i].second, false, {}};
            // Every text the memo passes through, keystroke by keystroke, for telling an undo
            // that goes back to one of them from one that makes a text never seen.
            QObject::connect(memo->document(), &QTextDocument::contentsChanged, m_window.get(),
                             [this, i] { m_history[i].insert(m_pairs[i].memo->text()); });
            QObject::connect(reference->document(), &QTextDocument::undoCommandAdded,
                             m_window.get(), [this, i] { noteUndoStep(m_pairs[i]); });
        }
        m_window->show();
        m_pairs[0].memo->setFocus();
    }

    // Does the step to the pair with the focus and compares; `described` gets the step with
    // the positions it went to.
    std::optional<Difference> apply(const Step& step, int number, QString* described);

private:
    Places placesFor(const Step& step, const Pair& pair) const;
    QString describe(const Step& step, const Pair& pair, const Places& places) const;
    std::optional<Difference> doToBoth(const Step& step, Pair& pair, const Places& places,
                                       int number, Situation& situation);
    std::optional<Difference> compare(const Pair& pair, int number) const;
    std::optional<Difference> compareBoth(const Situation& situation, int number);
    void noteUndoStep(Pair& pair);

    std::unique_ptr<QWidget> m_window;
    std::array<Pair, 2> m_pairs{};
    size_t m_current = 0;
    QString m_lastCopied = Pastes[0];
    std::array<QSet<QString>, 2> m_history{QSet<QString>{u""_s}, QSet<QString>{u""_s}};
    // What the plain editor is doing, for the undo steps it adds: the act, the steps it added so
    // far, the depth of its undo stack before the last, and the document's text before.
    Act m_acting = Act::Type;
    int m_depth = 0;
    bool m_cutFirst = false;
    int m_stepsAdded = 0;
    QString m_rawBefore;
};

void Session::noteUndoStep(Pair& pair) {
    while (!pair.undoSteps.isEmpty() && pair.undoSteps.last().end > m_depth)
        pair.undoSteps.removeLast(); // steps undone, which can no longer be redone
    m_depth = pair.reference->document()->availableUndoSteps();
    const QString raw = pair.reference->document()->toRawText();
    int at = 0;
    while (at < raw.size() && at < m_rawBefore.size() && raw[at] == m_rawBefore[at])
        ++at;
    // A caller's cut() of a selection adds its step before the paste's.
    const bool pasted = WritesAsPasted(m_acting) && !(m_cutFirst && m_stepsAdded == 0);
    ++m_stepsAdded;
    pair.undoSteps.append({m_depth, pasted, at, m_acting});
}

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
    const auto yesNo = [](bool value) { return QVariant(value).toString(); };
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
    if (auto d =
            differs("undo available", yesNo(m->isUndoAvailable()), yesNo(r->isUndoAvailable())))
        return d;
    if (auto d =
            differs("redo available", yesNo(m->isRedoAvailable()), yesNo(r->isRedoAvailable())))
        return d;
    if (pair.layoutDiffers)
        return std::nullopt;
    if (auto d = differs("lines shown", LinesShown(pair.memo).join(u'|'),
                         LinesShown(pair.reference).join(u'|')))
        return d;
    // What the view shows at its top, middle and bottom: the next click lands by it.
    return differs("view", ViewMarks(pair.memo), ViewMarks(pair.reference));
}

Places Session::placesFor(const Step& step, const Pair& pair) const {
    Places places;
    places.chunkTarget = pair.chunkTarget;
    places.from = PlaceIn(pair.memo, step.arg & 0x1ff);
    places.to = PlaceIn(pair.memo, (step.arg >> 8) | ((step.arg & 0xff) << 8));
    places.dropAt = PlaceIn(pair.memo, (step.arg >> 4) | ((step.arg & 0xf) << 12));
    places.click = PointOf(pair.memo, places.from, (step.arg >> 9) % 3);
    places.dragFrom = PointOf(pair.memo, places.from, 0);
    places.dragTo = PointOf(pair.memo, places.to, 0);
    const QTextCursor selection = pair.memo->textCursor();
    places.grab = PointOf(pair.memo,
                          selection.hasSelection()
                              ? (selection.selectionStart() + selection.selectionEnd()) / 2
                              : (places.from + places.to) / 2,
                          0);
    places.drop = PointOf(pair.memo, places.dropAt, 0);
    return places;
}

QString Session::describe(const Step& step, const Pair& pair, const Places& places) const {
    QString described = Describe(step);
    switch (ActOf(step)) {
    case Act::SetText: {
        const QString text = NewText(step.arg & 0x7fff, pair.chunkTarget);
        described += u' ' + (text.size() > 400
                                 ? Visible(text.left(400)) + u"… (%1 characters)"_s.arg(text.size())
                                 : Visible(text));
        break;
    }
    case Act::Click:
        described += QString::fromLatin1(" %1").arg(places.from);
        break;
    case Act::Drag:
        described = QString::fromLatin1("drag from %1 to %2").arg(places.from).arg(places.to);
        break;
    case Act::DragText:
        described += QString::fromLatin1(" (%1 to %2 where none is) to %3")
                         .arg(places.from)
                         .arg(places.to)
                         .arg(places.dropAt);
        break;
    default:
        break;
    }
    return QString::fromLatin1(pair.name) + u": "_s + described;
}

// Does the step to the memo, then to the plain editor. The clipboard holds a mark before each
// editor's step, or the text a paste takes, so that what each copy put there is known.
std::optional<Difference> Session::doToBoth(const Step& step, Pair& pair, const Places& places,
                                            int number, Situation& situation) {
    const Act act = ActOf(step);
    const QString mark = u"(nothing copied)"_s;
    QString before = mark;
    if (act == Act::Paste) {
        const size_t which = (step.arg / 2) % (Pastes.size() + 1);
        before = which < Pastes.size() ? Pastes[which] : m_lastCopied;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    const Kind& kind = KindOf(step);

    Places memoPlaces = places;
    memoPlaces.landed = &situation.landedInMemo;
    Places referencePlaces = places;
    referencePlaces.landed = &situation.landedInReference;

    clipboard->setText(before);
    kind.apply(pair.memo, step.arg, memoPlaces);
    QCoreApplication::sendPostedEvents();
    const QString memoCopied = clipboard->text();
    clipboard->setText(before);
    m_acting = act;
    m_cutFirst = act == Act::CutAndPasteCalls && pair.reference->textCursor().hasSelection();
    m_stepsAdded = 0;
    m_depth = pair.reference->document()->availableUndoSteps();
    m_rawBefore = pair.reference->document()->toRawText();
    kind.apply(pair.reference, step.arg, referencePlaces);
    QCoreApplication::sendPostedEvents();
    const QString referenceCopied = clipboard->text();
    // A new text leaves nothing to undo or redo; a step that changed nothing (keys in a locked
    // area) leaves what can be redone.
    const int depth = pair.reference->document()->availableUndoSteps();
    while (!pair.undoSteps.isEmpty() && pair.undoSteps.last().end > depth &&
           !pair.reference->document()->isRedoAvailable())
        pair.undoSteps.removeLast();

    if (act != Act::CopyKey && act != Act::CutKey)
        return std::nullopt;
    if (memoCopied != mark)
        m_lastCopied = memoCopied;
    if (memoCopied == referenceCopied)
        return std::nullopt;
    return Difference{number,
                      QString::fromLatin1(pair.name) + u": copied text"_s,
                      Visible(memoCopied),
                      Visible(referenceCopied),
                      u"copied text"_s,
                      {}};
}

// Compares both pairs; the first difference is returned, with the known difference that explains
// it named. A difference in lines or view that a known difference lets go on marks its pair.
std::optional<Difference> Session::compareBoth(const Situation& situation, int number) {
    for (Pair& each : m_pairs) {
        // A step whose points landed on other places did something else to each editor, even
        // where both show the same after it: the undo steps it left may differ.
        std::optional<Difference> d;
        if (&each == &situation.pair && situation.landedInMemo != situation.landedInReference) {
            const auto places = [](const QList<int>& landed) {
                QStringList numbers;
                for (const int at : landed)
                    numbers.append(QString::number(at));
                return numbers.join(u' ');
            };
            d = Difference{number,
                           QString::fromLatin1(each.name) + u": places the points landed on"_s,
                           places(situation.landedInMemo),
                           places(situation.landedInReference),
                           u"places the points landed on"_s,
                           {}};
        }
        if (!d)
            d = compare(each, number);
        if (!d)
            continue;
        if (!KnownTolerated())
            return d;
        for (const KnownDifference& known : KnownDifferences) {
            if (!known.explains(situation, *d))
                continue;
            d->known = QString::fromLatin1(known.name);
            if (known.goesOn && (d->field == u"lines shown"_s || d->field == u"view"_s)) {
                each.layoutDiffers = true;
                d->what.clear(); // goes on in this window
            }
            break;
        }
        return d;
    }
    return std::nullopt;
}

std::optional<Difference> Session::apply(const Step& step, int number, QString* described) {
    if (ActOf(step) == Act::SwitchFocus) {
        if (described)
            *described = Describe(step);
        m_current = 1 - m_current;
        m_pairs[m_current].memo->setFocus();
        return std::nullopt;
    }
    Pair& pair = m_pairs[m_current];
    Situation situation{ActOf(step),
                        step,
                        pair,
                        AtCut(pair.memo, pair.memo->textCursor().position()),
                        ShowsPieces(pair.memo),
                        pair.memo->text(),
                        m_history[m_current],
                        {},
                        {}};
    const Places places = placesFor(step, pair);
    if (described)
        *described = describe(step, pair, places);
    if (std::optional<Difference> copied = doToBoth(step, pair, places, number, situation))
        return copied;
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
    return compareBoth(situation, number);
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
    // a third of the Enters by undo, which must take the line break back whole; a quarter of the
    // drags by a caller's cut() and paste(), which take the selection the drag made.
    struct Follower {
        Act after;
        Act then;
        unsigned outOf; // followed once in this many
    };
    const std::array<Follower, 5> followers = {{
        {Act::Click, Act::Erase, 2},
        {Act::Drag, Act::CopyKey, 4},
        {Act::Drag, Act::CutKey, 4},
        {Act::Enter, Act::UndoCall, 3},
        {Act::Drag, Act::CutAndPasteCalls, 4},
    }};
    for (int i = 0; i < count; ++i) {
        auto kind = std::uint8_t(kinds(random));
        const auto arg = std::uint16_t(random());
        for (size_t f = 0; f < followers.size(); ++f) {
            const Follower& follower = followers[f];
            if (!steps.isEmpty() && ActOf(steps.last()) == follower.after &&
                (arg >> (4 + 2 * f)) % follower.outOf == 0) {
                kind = std::uint8_t(follower.then);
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
        if (difference && difference->known.isEmpty()) {
            if (described)
                described->append(step);
            return difference;
        }
        if (difference) {
            // Known and tolerated: the rest of the sequence goes on from a fresh window, or in
            // this one where only lines and view went apart.
            if (known)
                known->append(difference->known);
            const bool restarts = !difference->what.isEmpty();
            if (described)
                step += (restarts ? u"  — known, goes on in a fresh window: "_s
                                  : u"  — known, goes on: "_s) +
                        difference->known;
            if (restarts)
                session = std::make_unique<Session>(pieces);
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

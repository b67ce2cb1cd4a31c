// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Mouse events go through the window system layer, so a right-click raises the context-menu
// request the way it does on screen.
#define QTEST_QPA_MOUSE_HANDLING

#include "Fonts.h"
#include "LinesShown.h"
#include "TsuiMemo.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace {

// A paragraph of Turkish words with no line end; `gap` separates the words.
QString Paragraph(int size, const QString& gap = u" "_s) {
    static const QStringList words = {u"sınav"_s,  u"metni"_s,   u"öğrenci"_s, u"yazı"_s,
                                      u"başarı"_s, u"kelime"_s,  u"ve"_s,      u"bir"_s,
                                      u"dakika"_s, u"İstanbul"_s};
    QString text;
    for (int i = 0; text.size() < size; ++i)
        text += words[i % words.size()] + gap;
    text.truncate(size);
    return text;
}

// Types text as a keyboard would deliver it, Turkish letters included.
void TypeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(widget, &release);
    }
}

// Records the context-menu requests that reach it, as the frame would show its menu.
class MenuRecorder : public QWidget {
public:
    int requests = 0;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        ++requests;
        event->accept();
    }
};

// A plain editor set up like the memo, to compare what the two show.
class PlainReference : public QPlainTextEdit {
public:
    explicit PlainReference(QWidget* parent)
        : QPlainTextEdit(parent) {
        setFrameStyle(QFrame::NoFrame);
        setViewportMargins(1, 1, 1, 1);
        document()->setDocumentMargin(1);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
};

} // namespace

class TestMemo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void setTextShowsTheStart();
    void typing_data();
    void typing();
    void pasteAndDrop_data();
    void pasteAndDrop();
    void dropPastAPiecesLines();
    void copy_data();
    void copy();
    void contextMenu_data();
    void contextMenu();
    void editingAtACut_data();
    void editingAtACut();
    void joiningLongParagraphs_data();
    void joiningLongParagraphs();
    void longParagraphLooksWhole_data();
    void longParagraphLooksWhole();
    void cutsWithoutALineWidth_data();
    void cutsWithoutALineWidth();
    void readInParagraphsCutWhenLonger_data();
    void readInParagraphsCutWhenLonger();
    void callersFormatChangeStands();
    void undoAmongEmptyLines_data();
    void undoAmongEmptyLines();
    void cutThenPasteByCalls();

private:
    MenuRecorder* m_window = nullptr;
    TsuiMemo* m_memo = nullptr;
    QWidget* m_next = nullptr;
};

void TestMemo::initTestCase() {
    RegisterFonts();
}

void TestMemo::init() {
    m_window = new MenuRecorder;
    m_window->resize(1044, 300);
    m_memo = new TsuiMemo(m_window);
    m_memo->setGeometry(11, 10, 1027, 244);
    m_memo->setFont(PixelFont(u"Tahoma"_s, 16, true));
    m_next = new QPlainTextEdit(m_window);
    m_next->setGeometry(11, 260, 200, 30);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_memo->setFocus();
}

void TestMemo::cleanup() {
    delete m_window;
}

void TestMemo::roundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");

    const QString nbsp(QChar(0x00A0));
    const QString longParagraph = Paragraph(40'000);
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one line") << u"Sınav"_s << u"Sınav"_s;
    QTest::newRow("CR LF between lines") << u"bir\r\niki"_s << u"bir\r\niki"_s;
    QTest::newRow("empty lines") << u"\r\n\r\nbir\r\n\r\n\r\niki"_s
                                 << u"\r\n\r\nbir\r\n\r\n\r\niki"_s;
    QTest::newRow("trailing line end") << u"bir\r\niki\r\n"_s << u"bir\r\niki\r\n"_s;
    QTest::newRow("U+00A0 stays, blanks and tabs stay")
        << (u"  a"_s + nbsp + u"b\t c  "_s) << (u"  a"_s + nbsp + u"b\t c  "_s);
    QTest::newRow("a lone LF or CR is a line end") << u"a\nb\rc"_s << u"a\r\nb\r\nc"_s;
    QTest::newRow("line separator is a line end") << u"a\u2028b"_s << u"a\r\nb"_s;
    QTest::newRow("long paragraph") << longParagraph << longParagraph;
    QTest::newRow("long paragraphs between lines")
        << (u"baş\r\n"_s + longParagraph + u"\r\n\r\n"_s + longParagraph + u"\r\n"_s)
        << (u"baş\r\n"_s + longParagraph + u"\r\n\r\n"_s + longParagraph + u"\r\n"_s);
    QTest::newRow("long paragraphs after lone LF and CR")
        << (u"a\nb\r"_s + longParagraph + u"\n"_s + longParagraph)
        << (u"a\r\nb\r\n"_s + longParagraph + u"\r\n"_s + longParagraph);
    const QString spaced = Paragraph(40'000, u"  "_s) + nbsp + Paragraph(20'000, nbsp);
    QTest::newRow("long paragraph, double blanks and U+00A0") << spaced << spaced;
    const QString unbroken = QString(30'000, u'x') + u" y"_s;
    QTest::newRow("long paragraph without blanks") << unbroken << unbroken;
}

void TestMemo::roundTrip() {
    QFETCH(QString, text);
    QFETCH(QString, readBack);
    m_memo->setText(text);
    QCOMPARE(m_memo->text(), readBack);
    // A disabled memo is read just the same.
    m_memo->setEnabled(false);
    QCOMPARE(m_memo->text(), readBack);
}

void TestMemo::setTextShowsTheStart() {
    m_memo->setText(Paragraph(2000) + u"\r\n"_s + Paragraph(60'000));
    m_memo->moveCursor(QTextCursor::End);
    QVERIFY(m_memo->cursorForPosition(QPoint(3, 3)).blockNumber() > 0);

    m_memo->setText(u"bir\r\niki\r\n"_s + Paragraph(60'000));
    QCOMPARE(m_memo->textCursor().position(), 0);
    QCOMPARE(m_memo->cursorForPosition(QPoint(3, 3)).position(), 0);
    // One step: nothing of the old text comes back with undo.
    m_memo->undo();
    QCOMPARE(m_memo->text(), u"bir\r\niki\r\n"_s + Paragraph(60'000));
}

void TestMemo::typing_data() {
    QTest::addColumn<QString>("keys"); // letters as typed; ⏎ Enter, ⇧ Shift+Enter, ⇥ Tab, ↶ undo
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("focusStays");

    QTest::newRow("Enter starts a line") << u"ab⏎⏎c⏎"_s << u"ab\r\n\r\nc\r\n"_s << true;
    QTest::newRow("Shift+Enter too") << u"a⇧b"_s << u"a\r\nb"_s << true;
    QTest::newRow("Tab moves the focus on and inserts nothing") << u"a⇥"_s << u"a"_s << false;
    QTest::newRow("undo takes back a typed run at once")
        << u"ab⏎bir kelime↶"_s << u"ab\r\n"_s << true;
}

void TestMemo::typing() {
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(bool, focusStays);
    for (const QChar key : keys) {
        if (key == u'⏎')
            QTest::keyClick(m_memo, Qt::Key_Return);
        else if (key == u'⇧')
            QTest::keyClick(m_memo, Qt::Key_Return, Qt::ShiftModifier);
        else if (key == u'⇥')
            QTest::keyClick(m_memo, Qt::Key_Tab);
        else if (key == u'↶')
            QTest::keyClick(m_memo, Qt::Key_Z, Qt::ControlModifier);
        else
            TypeText(m_memo, QString(key));
    }
    QCOMPARE(m_memo->text(), text);
    QCOMPARE(m_memo->hasFocus(), focusStays);
}

void TestMemo::pasteAndDrop_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("acceptsPaste");
    QTest::addColumn<QString>("text");

    for (const bool accepts : {true, false}) {
        const QString after = accepts ? u"yazıEKLE"_s : u"yazı"_s;
        const char* suffix = accepts ? ", accepted" : ", refused";
        QTest::addRow("Ctrl+V%s", suffix) << u"Ctrl+V"_s << accepts << after;
        QTest::addRow("Shift+Insert%s", suffix) << u"Shift+Insert"_s << accepts << after;
        QTest::addRow("drop%s", suffix) << u"drop"_s << accepts << after;
    }
}

void TestMemo::pasteAndDrop() {
    QFETCH(QString, way);
    QFETCH(bool, acceptsPaste);
    QFETCH(QString, text);
    m_memo->setAcceptsPaste(acceptsPaste);
    TypeText(m_memo, u"yazı"_s);
    QGuiApplication::clipboard()->setText(u"EKLE"_s);

    if (way == u"Ctrl+V"_s) {
        QTest::keyClick(m_memo, Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"Shift+Insert"_s) {
        QTest::keyClick(m_memo, Qt::Key_Insert, Qt::ShiftModifier);
    } else {
        QMimeData data;
        data.setText(u"EKLE"_s);
        const QPoint at = m_memo->cursorRect().center() + QPoint(40, 0);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_memo->viewport(), &enter);
        QCOMPARE(enter.isAccepted(), acceptsPaste);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_memo->viewport(), &drop);
    }
    QCOMPARE(m_memo->text(), text);
    // Typing goes on either way.
    TypeText(m_memo, u"!"_s);
    QCOMPARE(m_memo->text(), text + u"!"_s);
}

// A drop writes its text in one undo step, and the editor shows the caret before that step is
// over, by the lines the block had before it. Here the block is a piece whose start is scrolled
// out of view, and the caret ends past its old last line.
void TestMemo::dropPastAPiecesLines() {
    const QString paragraph = Paragraph(20'000);
    m_memo->setText(paragraph);
    const QTextBlock piece = m_memo->document()->firstBlock();
    QVERIFY(TsuiMemo::isContinuation(piece.next()));
    QTextCursor end(piece);
    end.movePosition(QTextCursor::EndOfBlock);
    m_memo->setTextCursor(end);
    QVERIFY2(m_memo->cursorForPosition(QPoint(3, 3)).block() == piece &&
                 m_memo->cursorForPosition(QPoint(3, 3)).position() > piece.position(),
             "the piece's start is out of view, its end in view");

    const QString dropped = u"sürüklenen bir metin"_s;
    QMimeData data;
    data.setText(dropped);
    end.movePosition(QTextCursor::PreviousCharacter, QTextCursor::MoveAnchor, 2);
    const QPoint at = m_memo->cursorRect(end).center();
    const int droppedAt = m_memo->cursorForPosition(at).position();
    QCOMPARE(m_memo->document()->findBlock(droppedAt), piece);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(m_memo->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(m_memo->viewport(), &drop);

    QCOMPARE(m_memo->text(), QString(paragraph).insert(droppedAt, dropped));
    QCOMPARE(m_memo->textCursor().position(), droppedAt + dropped.size());
}

void TestMemo::contextMenu_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("ownMenu");
    QTest::addColumn<int>("parentRequests");
    QTest::addColumn<bool>("focused");

    QTest::newRow("no menu of its own: the parent's") << true << false << 1 << true;
    QTest::newRow("its own menu") << true << true << 0 << true;
    QTest::newRow("disabled: the parent's, focus stays away") << false << false << 1 << false;
    QTest::newRow("disabled with a menu: still the parent's") << false << true << 1 << false;
}

void TestMemo::contextMenu() {
    QFETCH(bool, enabled);
    QFETCH(bool, ownMenu);
    QFETCH(int, parentRequests);
    QFETCH(bool, focused);

    QMenu menu;
    menu.addAction(u"TXT Metin Yükle"_s);
    if (ownMenu)
        m_memo->setPopupMenu(&menu);
    m_memo->setEnabled(enabled);
    m_next->setFocus();

    const QPoint at = m_memo->geometry().center();
    QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {}, at);
    QCOMPARE(m_window->requests, parentRequests);
    QCOMPARE(m_memo->hasFocus(), focused);
    QCOMPARE(menu.isVisible(), enabled && ownMenu);
    // Never the standard edit menu: no other menu opened.
    const QWidget* popup = QApplication::activePopupWidget();
    QVERIFY(!popup || popup == &menu);
    menu.close();
}

void TestMemo::copy_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<int>("block"); // the selection's ends count from this block's start
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("copied"); // null: the text between, as it has no line ends

    const QString lines = u"bir\r\n\r\niki üç\r\n"_s;
    QTest::newRow("within a line") << lines << false << 2 << 1 << 5 << u"ki ü"_s;
    QTest::newRow("from the start of a line") << lines << false << 2 << 0 << 3 << u"iki"_s;
    QTest::newRow("to the end of a line") << lines << false << 2 << 4 << 6 << u"üç"_s;
    QTest::newRow("across lines") << lines << false << 0 << 2 << 7 << u"r\n\nik"_s;
    QTest::newRow("Select All") << lines << true << 0 << 0 << 0 << u"bir\n\niki üç\n"_s;
    QTest::newRow("Shift+Enter's line end") << u"a\u2028b"_s << true << 0 << 0 << 0 << u"a\nb"_s;

    const QString paragraph = Paragraph(20'000);
    QTest::newRow("across the cuts of a long paragraph")
        << paragraph << false << 0 << 100 << 10'000 << QString();
    QTest::newRow("from the start of a piece") << paragraph << false << 1 << 0 << 3000 << QString();
    QTest::newRow("from the blank a piece stands for")
        << paragraph << false << 1 << -1 << 3000 << QString();
    QTest::newRow("Select All, long paragraph between lines")
        << (u"baş\r\n"_s + paragraph + u"\r\nson"_s) << true << 0 << 0 << 0
        << (u"baş\n"_s + paragraph + u"\nson"_s);
}

// Copying, like dragging, takes the memo's own copy of the selection.
void TestMemo::copy() {
    QFETCH(QString, text);
    QFETCH(bool, selectAll);
    QFETCH(int, block);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, copied);
    m_memo->setText(text);
    QGuiApplication::clipboard()->clear();

    if (selectAll) {
        QTest::keyClick(m_memo, Qt::Key_A, Qt::ControlModifier);
    } else {
        const QTextBlock start = m_memo->document()->findBlockByNumber(block);
        QVERIFY(start.isValid());
        QVERIFY(block == 0 || TsuiMemo::isContinuation(start) == copied.isNull());
        QTextCursor cursor = m_memo->textCursor();
        cursor.setPosition(start.position() + from);
        cursor.setPosition(start.position() + to, QTextCursor::KeepAnchor);
        m_memo->setTextCursor(cursor);
        if (copied.isNull())
            copied = text.mid(start.position() + from, to - from);
    }
    QTest::keyClick(m_memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

// Starts from a long paragraph held in pieces and edits where one piece ends.
// `at` is relative to the blank that the cut stands for; the expected text is built from the
// paragraph with that blank at `cut`.
void TestMemo::editingAtACut_data() {
    QTest::addColumn<int>("at");
    // ⌫ Backspace, ⌦ Delete, ⏎ Enter, ↶ undo, letters typed
    QTest::addColumn<QString>("keys");
    // What happens at the blank: "-" removed, "+x" after it.
    QTest::addColumn<QString>("change");

    QTest::newRow("Backspace after the blank removes it") << 1 << u"⌫"_s << u"-"_s;
    QTest::newRow("Delete before the blank removes it") << 0 << u"⌦"_s << u"-"_s;
    QTest::newRow("undo brings the blank back") << 1 << u"⌫↶"_s << u""_s;
    QTest::newRow("Enter after the blank keeps it") << 1 << u"⏎"_s << u"+\r\n"_s;
    QTest::newRow("Enter then typing") << 1 << u"⏎ab"_s << u"+\r\nab"_s;
    QTest::newRow("typing after the blank") << 1 << u"yz"_s << u"+yz"_s;
    // As in any other paragraph, one undo takes back a run of typing.
    QTest::newRow("a run typed after the blank undoes at once") << 1 << u"bir kelime↶"_s << u""_s;
    QTest::newRow("a run typed before the blank undoes at once") << 0 << u"bir kelime↶"_s << u""_s;
    QTest::newRow("a run typed within a piece undoes at once") << 600 << u"bir kelime↶"_s << u""_s;
}

void TestMemo::editingAtACut() {
    QFETCH(int, at);
    QFETCH(QString, keys);
    QFETCH(QString, change);

    const QString paragraph = Paragraph(20'000);
    m_memo->setText(paragraph);
    QTextBlock piece = m_memo->document()->firstBlock().next();
    QVERIFY(piece.isValid() && TsuiMemo::isContinuation(piece));
    const int cut = piece.position() - 1;
    QCOMPARE(paragraph[cut], u' ');

    QTextCursor cursor = m_memo->textCursor();
    cursor.setPosition(cut + at);
    m_memo->setTextCursor(cursor);
    for (const QChar key : keys) {
        if (key == u'⌫')
            QTest::keyClick(m_memo, Qt::Key_Backspace);
        else if (key == u'⌦')
            QTest::keyClick(m_memo, Qt::Key_Delete);
        else if (key == u'⏎')
            QTest::keyClick(m_memo, Qt::Key_Return);
        else if (key == u'↶')
            QTest::keyClick(m_memo, Qt::Key_Z, Qt::ControlModifier);
        else
            TypeText(m_memo, QString(key));
    }

    QString expected = paragraph;
    if (change == u"-"_s)
        expected.remove(cut, 1);
    else if (change.startsWith(u'+'))
        expected.insert(cut + 1, change.mid(1));
    QCOMPARE(m_memo->text(), expected);
}

// Two paragraphs that together outgrow a block, joined by a key: the memo's text is what a plain
// editor makes of the same key, the joined paragraph is held in pieces, and one undo parts them
// again. The selection's ends count from the line break between the two.
void TestMemo::joiningLongParagraphs_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");

    const Qt::KeyboardModifiers none;
    QTest::newRow("Backspace at the start of the second")
        << int(Qt::Key_Backspace) << none << 1 << 1;
    QTest::newRow("Delete at the end of the first") << int(Qt::Key_Delete) << none << 0 << 0;
    QTest::newRow("Ctrl+Backspace at the start of the second")
        << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::ControlModifier) << 1 << 1;
    QTest::newRow("Ctrl+Delete at the end of the first")
        << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0 << 0;
    QTest::newRow("Backspace on a selection across the break")
        << int(Qt::Key_Backspace) << none << -3 << 4;
    QTest::newRow("Delete on a selection across the break")
        << int(Qt::Key_Delete) << none << 4 << -3;
}

void TestMemo::joiningLongParagraphs() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, anchor);
    QFETCH(int, position);
    const QString first = Paragraph(TsuiMemo::LongestBlock / 2 + 100);
    const QString second = Paragraph(TsuiMemo::LongestBlock / 2 + 200);
    const QString text = first + u"\r\n"_s + second;
    auto* reference = new PlainReference(m_window);
    reference->setPlainText(text);
    m_memo->setText(text);
    QCOMPARE(m_memo->blockCount(), 2);
    const QList<QPlainTextEdit*> editors = {m_memo, reference};
    for (QPlainTextEdit* editor : editors) {
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(int(first.size()) + anchor);
        cursor.setPosition(int(first.size()) + position, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        QTest::keyClick(editor, Qt::Key(key), modifiers);
    }

    QCOMPARE(m_memo->text(), reference->toPlainText());
    QCOMPARE(m_memo->textCursor().position(), reference->textCursor().position());
    QVERIFY2(m_memo->blockCount() > 1, "the joined paragraph is held in pieces");
    QTest::keyClick(m_memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_memo->text(), text);
    QCOMPARE(m_memo->blockCount(), 2);
}

// The pieces of a long paragraph show the very lines the whole paragraph would show.
void TestMemo::longParagraphLooksWhole_data() {
    QTest::addColumn<bool>("typedPastTheLimit");
    QTest::newRow("set at once") << false;
    QTest::newRow("grown by typing") << true;
}

void TestMemo::longParagraphLooksWhole() {
    QFETCH(bool, typedPastTheLimit);
    const QString paragraph = Paragraph(TsuiMemo::LongestBlock + 400);
    auto* reference = new PlainReference(m_window);
    reference->setGeometry(m_memo->geometry());
    reference->setFont(m_memo->font());
    reference->setPlainText(paragraph);
    reference->show();

    if (typedPastTheLimit) {
        const int typed = 800;
        m_memo->setText(paragraph.chopped(typed));
        QCOMPARE(m_memo->blockCount(), 1);
        m_memo->moveCursor(QTextCursor::End);
        TypeText(m_memo, paragraph.right(typed));
    } else {
        m_memo->setText(paragraph);
    }
    QCOMPARE(m_memo->text(), paragraph);
    QVERIFY2(m_memo->blockCount() > 1, "the paragraph is held in pieces");
    QCOMPARE(LinesShown(m_memo), LinesShown(reference));
}

// Without a usable line width, a long paragraph is cut at the first blank at least `target`
// characters after the previous cut, until what is left is no longer than twice the target.
void TestMemo::cutsWithoutALineWidth_data() {
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<qreal>("lineWidth");
    QTest::addColumn<QList<int>>("cuts");

    const QString paragraph = u"abc d efgh ijklmn op"_s;
    const QList<int> cuts = {5, 10, 17};
    QTest::newRow("no width") << paragraph << qreal(0) << cuts;
    QTest::newRow("a width below nothing") << paragraph << qreal(-1) << cuts;
    QTest::newRow("a width too wide to be a line's") << paragraph << qreal(1e6) << cuts;
    QTest::newRow("an endless width") << paragraph << qreal(qInf()) << cuts;
    QTest::newRow("twice the target stays whole") << u"abcd efg"_s << qreal(0) << QList<int>();
    QTest::newRow("one more is cut") << u"abcd efgh"_s << qreal(0) << QList<int>{4};
    QTest::newRow("a rest of twice the target stays whole")
        << u"abcd efgh ijk"_s << qreal(0) << QList<int>{4};
    QTest::newRow("no blank after the target") << u"ab cdefghijk"_s << qreal(0) << QList<int>();
}

void TestMemo::cutsWithoutALineWidth() {
    QFETCH(QString, paragraph);
    QFETCH(qreal, lineWidth);
    QFETCH(QList<int>, cuts);
    QCOMPARE(MemoCuts(paragraph, m_memo->font(), QTextOption(), lineWidth, 4), cuts);
}

// A text set in is cut where a paragraph is longer than the longest block, and only there.
void TestMemo::readInParagraphsCutWhenLonger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");

    const QString longest = Paragraph(TsuiMemo::LongestBlock);
    const QString longer = Paragraph(TsuiMemo::LongestBlock + 1);
    QTest::newRow("the longest block, alone") << longest << false;
    QTest::newRow("the longest block, between lines")
        << (u"baş\r\n"_s + longest + u"\r\nson"_s) << false;
    QTest::newRow("one more, alone") << longer << true;
    QTest::newRow("one more, between lines") << (u"baş\r\n"_s + longer + u"\r\nson"_s) << true;
}

void TestMemo::readInParagraphsCutWhenLonger() {
    QFETCH(QString, text);
    QFETCH(bool, cut);
    m_memo->setText(text);
    bool continued = false;
    for (QTextBlock block = m_memo->document()->begin(); block.isValid(); block = block.next())
        continued = continued || TsuiMemo::isContinuation(block);
    QCOMPARE(continued, cut);
    QCOMPARE(m_memo->text(), text);
}

// A caller's change of a block's format alone, away from the caret: the settling takes it back to
// learn what it wrote, finds nothing to cut or to write again, and makes it again as it was.
void TestMemo::callersFormatChangeStands() {
    m_memo->setText(u"bir\r\niki\r\nüç"_s);
    m_memo->moveCursor(QTextCursor::End);
    QTextCursor cursor(m_memo->document());
    QTextBlockFormat indented;
    indented.setIndent(2);
    cursor.setBlockFormat(indented);
    QCoreApplication::processEvents(); // settled once the event loop takes over
    QCOMPARE(m_memo->document()->firstBlock().blockFormat().indent(), 2);
    QCOMPARE(m_memo->text(), u"bir\r\niki\r\nüç"_s);
    m_memo->undo();
    QCOMPARE(m_memo->document()->firstBlock().blockFormat().indent(), 0);
}

// A selection from one block's start to a later block's start, taken out with Delete where the
// later block has a format of its own (a caller's indent): the settling writes the removal again,
// and its undo puts the caret at the removal's end, as the plain editor's does. The remade step
// records that caret by a command on the nearest character that is no line break, however far
// it lies.
void TestMemo::undoAmongEmptyLines_data() {
    QTest::addColumn<QString>("text"); // lines joined by LF
    QTest::addColumn<int>("from");     // the blocks the selection starts and ends at
    QTest::addColumn<int>("to");

    QTest::newRow("a character just after the removal's end") << u"x\n\nyz"_s << 1 << 2;
    QTest::newRow("the nearest character lines before") << u"x\n\n\n\n\n\nyz"_s << 3 << 5;
    QTest::newRow("the only character, at the text's far end") << u"x\n\n\n"_s << 0 << 2;
}

void TestMemo::undoAmongEmptyLines() {
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    auto* reference = new PlainReference(m_window);
    m_memo->setText(text);
    reference->setPlainText(text);
    const QList<QPlainTextEdit*> editors = {m_memo, reference};
    for (QPlainTextEdit* editor : editors) {
        QTextCursor indent(editor->document()->findBlockByNumber(to));
        QTextBlockFormat indented;
        indented.setIndent(2);
        indent.setBlockFormat(indented);
        QCoreApplication::processEvents();
        QTextCursor selection = editor->textCursor();
        selection.setPosition(editor->document()->findBlockByNumber(from).position());
        selection.setPosition(editor->document()->findBlockByNumber(to).position(),
                              QTextCursor::KeepAnchor);
        editor->setTextCursor(selection);
        QTest::keyClick(editor, Qt::Key_Delete);
    }
    QCOMPARE(m_memo->text(), reference->toPlainText().replace(u'\n', u"\r\n"_s));

    for (QPlainTextEdit* editor : editors)
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_memo->text(), QString(text).replace(u'\n', u"\r\n"_s));
    QCOMPARE(m_memo->textCursor().position(), reference->textCursor().position());
}

// A caller's cut() from a paragraph's start into its second piece, then paste(), before the
// event loop takes over: the block left at the paragraph's start does not keep the piece's mark.
// The memo has no focus, so that no input method asks it about its caret between the two calls,
// which would settle the cut on its own.
void TestMemo::cutThenPasteByCalls() {
    const QString paragraph = Paragraph(TsuiMemo::LongestBlock + 400);
    m_memo->setAcceptsPaste(true);
    m_memo->setText(u"baş\r\n"_s + paragraph);
    m_next->setFocus();
    const QTextBlock start = m_memo->document()->findBlockByNumber(1);
    const QTextBlock second = start.next();
    QVERIFY(TsuiMemo::isContinuation(second));
    QTextCursor selection(m_memo->document());
    selection.setPosition(start.position());
    selection.setPosition(second.position() + 10, QTextCursor::KeepAnchor);
    const int removed = selection.selectionEnd() - selection.selectionStart();
    m_memo->setTextCursor(selection);
    m_memo->cut();
    QGuiApplication::clipboard()->setText(u"kelime"_s);
    m_memo->paste();
    QCoreApplication::processEvents();
    QCOMPARE(m_memo->text(), u"baş\r\nkelime"_s + paragraph.mid(removed));
}

QTEST_MAIN(TestMemo)
#include "tst_memo.moc"

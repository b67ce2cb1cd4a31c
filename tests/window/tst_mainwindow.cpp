// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accessibility.h"
#include "ErrorBox.h"
#include "FakeExam.h"
#include "Form1Controls.h"
#include "Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {
// Every Window's clock runs on this one day, so only the time of day changes between ticks and the
// start, end and clock captions can be compared as plain times.
const QDate Day(2026, 12, 11);

// The real main window with a clock the test sets.
struct Window {
    // Declared before `form` because members are built in declaration order and the form is built
    // from this clock.
    FakeClock clock;
    TForm1 form{clock, exam::TimeDisplay(u"HH:mm:ss"_s)};
    // Declared after `form` so it is built from a fully constructed window.
    Form1Controls ui{form};

    // The clock is set before the window is shown, so a start made at once reads 10:00:00 and the
    // tests can expect an end of 10:03:00.
    Window() {
        clock.set(Day, QTime(10, 0, 0));
        form.show();
        form.activateWindow();
        (void)QTest::qWaitForWindowActive(&form);
    }
    // One tick of the exam timer, as the timer would fire it.
    void tickAt(QTime time) {
        // The clock moves first, because the handler reads the time from it; emitting the signal
        // runs the connected handler at once, in this call, rather than waiting for the real
        // timer.
        clock.set(Day, time);
        Q_EMIT form.Timer1->OnTimer(form.Timer1);
    }
};

// Types the text key by key, Turkish letters included.
void TypeText(QWidget* widget, const QString& text) {
    // Each character becomes one key press carrying that character as its text, so letters such as
    // ü and ı arrive through the event's text and need no key code of their own.
    for (QChar c : text) {
        // Only the blank gets its own key; every other character goes as Key_unknown, and the
        // widget takes the character from the text.
        const auto key = c == u' ' ? Qt::Key_Space : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

// Runs `action` once the next modal or popup widget of type T is up, then returns.
template <typename T> void WhenShown(const std::function<void(T*)>& action) {
    // A modal dialog's exec() or a menu's popup does not return to the caller until it closes, so
    // a timer is used instead: timers keep firing inside the nested event loop. The timer has no
    // parent and deletes itself once it has found its widget.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        // A menu is an active popup, not a modal widget, so popups are looked at first; a file
        // dialog or message box shows up as the active modal widget.
        QWidget* top = QApplication::activePopupWidget();
        if (!top)
            top = QApplication::activeModalWidget();
        if (auto* widget = qobject_cast<T*>(top)) {
            // The timer stops before the action runs. An action that closes a dialog or starts a
            // nested loop would otherwise let the same poll fire again and run the action twice.
            poll->stop();
            poll->deleteLater();
            // The action may call WhenShown itself, as the failed-load test does to catch the
            // message box that follows the file dialog; that starts a fresh poll.
            action(widget);
        }
    });
    poll->start();
}
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void components_data();
    void components();
    void fonts_data();
    void fonts();
    void focusStartsOnTheStartButtonAndTabCycles();
    void wholeExamWithClicksAndKeys();
    void enterAndSpaceStartAndFocusStays();
    void contextMenuFromEveryKindOfControl_data();
    void contextMenuFromEveryKindOfControl();
    void shiftF10OpensTheMenuAtTheFocusedControl_data();
    void shiftF10OpensTheMenuAtTheFocusedControl();
    void errorBoxText_data();
    void errorBoxText();
    void failedLoadShowsTheErrorBox();
    void answerAreaRefusesPaste();
    void screenReadersHearTheWindowOnceAndTheResult();
    void olderWineGetsTheWindowAlone_data();
    void olderWineGetsTheWindowAlone();
};

void TestMainWindow::initTestCase() {
    // The tests drive the open dialog as a widget; a desktop's own dialog would be out of reach.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// Each row names a widget by object name and gives its class name, its parent's object name, where
// it sits, its caption and whether it starts shown and enabled.
void TestMainWindow::components_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry"); // labels: the top-left only, they size to their text
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");

    // Shown and enabled are the defaults. Only the answer area overrides enabled (it starts
    // locked), and only the two panels override shown (they start hidden).
    auto row = [](const char* name, const char* cls, const char* parent, QRect geometry,
                  const QString& caption, bool visible = true, bool enabled = true) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(cls)
                            << QString::fromLatin1(parent) << geometry << caption << visible
                            << enabled;
    };
    row("suiForm1", "TsuiForm", "TForm1", {0, 0, 1044, 632}, u"Tembrova Velmorik 1.0"_s);
    row("suiGroupBox1", "TsuiGroupBox", "suiForm1", {8, 32, 1033, 265}, u"Sınav Ekranı"_s);
    // For a memo the caption column is its text: the answer area starts empty as well as disabled.
    row("suiMemo1", "TsuiMemo", "suiGroupBox1", {3, 18, 1027, 244}, QString(), true, false);
    row("XiButton1", "TXiButton", "suiForm1", {576, 304, 80, 32}, u"Sınavı Başlat"_s);
    row("suiGroupBox2", "TsuiGroupBox", "suiForm1", {8, 336, 1033, 289}, u"Sınav Metni"_s);
    row("suiMemo2", "TsuiMemo", "suiGroupBox2", {3, 16, 1027, 270}, QString());
    row("suiGroupBox3", "TsuiGroupBox", "suiForm1", {8, 299, 561, 38}, u"Zaman Bildirgeci"_s);
    row("RzLabel1", "TRzLabel", "suiGroupBox3", {8, 15, 0, 0}, u"Başlangıç Saati : 00:00:00"_s);
    row("RzLabel2", "TRzLabel", "suiGroupBox3", {233, 15, 0, 0}, u"Bitiş Saati : 00:00:00"_s);
    row("RzLabel3", "TRzLabel", "suiGroupBox3", {420, 14, 0, 0}, u"Toplam Süre :  3 DK"_s);
    // The clock panel and the result panel start hidden; the whole-exam test shows them coming and
    // going as the exam starts and ends.
    row("AdvSmoothPanel1", "TAdvSmoothPanel", "suiForm1", {571, 296, 89, 55}, u"Saat"_s, false);
    row("RzLabel4", "TRzLabel", "AdvSmoothPanel1", {12, 26, 0, 0}, u"00:00:00"_s);
    row("AdvSmoothPanel2", "TAdvSmoothPanel", "suiForm1", {472, 240, 241, 201},
        u"Velmorik Bilgilendirme Ekranı"_s, false);
    row("RzLabel5", "TRzLabel", "AdvSmoothPanel2", {8, 40, 0, 0}, u"Toplam Kelime Sayısı"_s);
    row("RzLabel6", "TRzLabel", "AdvSmoothPanel2", {159, 40, 0, 0}, u"0"_s);
    row("RzLabel7", "TRzLabel", "AdvSmoothPanel2", {8, 72, 0, 0}, u"Yazılan Kelime Sayısı"_s);
    row("RzLabel8", "TRzLabel", "AdvSmoothPanel2", {159, 72, 0, 0}, u"0"_s);
    row("RzLabel9", "TRzLabel", "AdvSmoothPanel2", {50, 120, 0, 0}, u"BAŞARI DURUMUNUZ"_s);
    row("RzLabel10", "TRzLabel", "AdvSmoothPanel2", {31, 144, 0, 0}, u"BAŞARDINIZ"_s);
}

void TestMainWindow::components() {
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);

    Window window;
    auto* widget = window.form.findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    // isHidden looks at the widget's own flag only. That is why RzLabel4 counts as shown although
    // its panel, AdvSmoothPanel1, starts hidden; isVisible would report false for it.
    QCOMPARE(!widget->isHidden(), visible);
    QCOMPARE(widget->isEnabled(), enabled);
    // Labels size themselves to their captions, so only their top-left corner is compared, and the
    // width is checked against the size hint instead of a fixed number.
    if (auto* label = qobject_cast<TRzLabel*>(widget)) {
        QCOMPARE(widget->pos(), geometry.topLeft());
        QCOMPARE(label->caption(), caption);
        QCOMPARE(label->width(), label->sizeHint().width()); // sized to its caption
    } else {
        QCOMPARE(widget->geometry(), geometry);
    }
    // Each kind of control keeps its caption behind its own accessor, so the caption is compared
    // through whichever of these casts matches.
    if (auto* box = qobject_cast<TsuiGroupBox*>(widget))
        QCOMPARE(box->caption(), caption);
    if (auto* panel = qobject_cast<TAdvSmoothPanel*>(widget))
        QCOMPARE(panel->captionText(), caption);
    if (auto* button = qobject_cast<TXiButton*>(widget))
        QCOMPARE(button->text(), caption);
    if (auto* memo = qobject_cast<TsuiMemo*>(widget))
        QCOMPARE(memo->text(), caption);
}

// Sizes are given in pixels and compared with pixelSize, so a font set in points would not match.
void TestMainWindow::fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");

    auto row = [](const char* name, const QString& family, int pixels, bool bold) {
        QTest::newRow(name) << QString::fromLatin1(name) << family << pixels << bold;
    };
    const QString tahoma = u"Tahoma"_s;
    row("suiGroupBox1", tahoma, 13, true);
    row("suiMemo1", u"Calibri"_s, 19, true);
    row("suiGroupBox2", tahoma, 11, false);
    row("suiMemo2", tahoma, 16, true);
    row("suiGroupBox3", tahoma, 11, true);
    row("RzLabel1", tahoma, 13, true);
    row("RzLabel4", tahoma, 13, true);
    row("RzLabel8", tahoma, 13, true);
    row("RzLabel10", tahoma, 27, true);
    row("XiButton1", u"MS Sans Serif"_s, 11, false);
}

void TestMainWindow::fonts() {
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);

    Window window;
    auto* widget = window.form.findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->font().family(), family);
    QCOMPARE(widget->font().pixelSize(), pixels);
    QCOMPARE(widget->font().bold(), bold);
}

void TestMainWindow::focusStartsOnTheStartButtonAndTabCycles() {
    Window window;
    TForm1& form = window.form;
    const Form1Controls& ui = window.ui;
    QCOMPARE(form.focusWidget(), ui.XiButton1);

    // The answer area is skipped while disabled.
    QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
    // With the answer area disabled, the Tab chain holds only the exam-text area and the start
    // button.
    QCOMPARE(form.focusWidget(), ui.suiMemo2);
    QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
    QCOMPARE(form.focusWidget(), ui.XiButton1);

    // Once enabled, the answer area joins the chain between the exam-text area and the start
    // button, and Backtab walks the chain in reverse.
    form.setAnswerEnabled(true);
    QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
    QCOMPARE(form.focusWidget(), ui.suiMemo2);
    QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
    QCOMPARE(form.focusWidget(), ui.suiMemo1);
    QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
    QCOMPARE(form.focusWidget(), ui.XiButton1);
    QTest::keyClick(form.focusWidget(), Qt::Key_Backtab);
    QCOMPARE(form.focusWidget(), ui.suiMemo1);

    // Locking the answer area while it has the focus leaves no control with it; the next Tab
    // goes to the start button.
    form.setAnswerEnabled(false);
    // Disabling the widget that has the focus leaves the window with no focus widget at all; focus
    // does not move on to the next control.
    QCOMPARE(form.focusWidget(), nullptr);
    // The key goes to the form itself, since there is no focused control to send it to.
    QTest::keyClick(&form, Qt::Key_Tab);
    QCOMPARE(form.focusWidget(), ui.XiButton1);
}

void TestMainWindow::wholeExamWithClicksAndKeys() {
    Window window;
    TForm1& form = window.form;
    const Form1Controls& ui = window.ui;
    // The expected counts below fit a count split at blanks only: "beş\r\naltı" makes one word, so
    // this text has 6.
    form.replaceExamText(u"Bir iki üç dört beş\r\naltı yedi"_s);

    // A click starts the exam at the clock's 10:00:00 and sets the end three minutes later. The
    // button keeps the focus, so the answer area still has to be clicked before typing.
    QTest::mouseClick(ui.XiButton1, Qt::LeftButton);
    QVERIFY(form.Timer1->enabled());
    QVERIFY(ui.AdvSmoothPanel1->isVisible());
    QVERIFY(!ui.AdvSmoothPanel2->isVisible());
    QVERIFY(ui.suiMemo1->isEnabled());
    QCOMPARE(form.focusWidget(), ui.XiButton1);
    QCOMPARE(ui.RzLabel1->caption(), u"Başlangıç Saati : 10:00:00"_s);
    QCOMPARE(ui.RzLabel2->caption(), u"Bitiş Saati : 10:03:00"_s);

    QTest::mouseClick(ui.suiMemo1->viewport(), Qt::LeftButton);
    QCOMPARE(form.focusWidget(), ui.suiMemo1);
    TypeText(ui.suiMemo1, u"Bir iki üç"_s);
    // Return stores a line break as "\r\n", as the comparison of the answer text further down
    // expects.
    QTest::keyClick(ui.suiMemo1, Qt::Key_Return);
    TypeText(ui.suiMemo1, u"dört"_s);
    // A tick before the end only updates the clock panel's caption.
    window.tickAt(QTime(10, 1, 0));
    QCOMPARE(ui.RzLabel4->caption(), u"10:01:00"_s);

    // A tick at exactly the end time stops the timer, hides the clock panel, locks the answer area
    // and shows the result.
    window.tickAt(QTime(10, 3, 0));
    QVERIFY(!form.Timer1->enabled());
    QVERIFY(!ui.AdvSmoothPanel1->isVisible());
    QVERIFY(ui.AdvSmoothPanel2->isVisible());
    QVERIFY(!ui.suiMemo1->isEnabled());
    QCOMPARE(ui.suiMemo1->text(), u"Bir iki üç\r\ndört"_s);
    // The typed "üç\r\ndört" has no blank inside it, so it counts as one word: 3 typed words out
    // of 6, which gives BAŞARISIZ.
    QCOMPARE(ui.RzLabel6->caption(), u"6"_s);
    QCOMPARE(ui.RzLabel8->caption(), u"3"_s);
    QCOMPARE(ui.RzLabel10->caption(), u"BAŞARISIZ"_s);
    // The panel lies above the start button: a click there starts nothing.
    const QPoint buttonCentre = ui.XiButton1->geometry().center();
    // The start button's centre is (616, 320). The result panel spans x 472 to 713 and y 240 to
    // 441, so it covers that point and a click there lands on the panel.
    QVERIFY(ui.suiForm1->childAt(buttonCentre) != ui.XiButton1);
}

void TestMainWindow::enterAndSpaceStartAndFocusStays() {
    Window window;
    TForm1& form = window.form;
    const Form1Controls& ui = window.ui;
    QTest::keyClick(ui.XiButton1, Qt::Key_Return);
    QVERIFY(form.Timer1->enabled());
    // The end time of the first start is kept so the restart below can be compared with it.
    const double firstEnd = form.examRun().ExamEndTime();

    window.clock.set(Day, QTime(10, 1, 0));
    // Space at 10:01 starts again, and the new end is later than the first start's 10:03.
    QTest::keyClick(ui.XiButton1, Qt::Key_Space);
    QVERIFY(form.examRun().ExamEndTime() > firstEnd);
    QCOMPARE(form.focusWidget(), ui.XiButton1);
}

void TestMainWindow::contextMenuFromEveryKindOfControl_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("answerEnabled");
    QTest::newRow("exam-text area") << u"suiMemo2"_s << false;
    QTest::newRow("enabled answer area") << u"suiMemo1"_s << true;
    QTest::newRow("group box") << u"suiGroupBox3"_s << false;
    QTest::newRow("label") << u"RzLabel1"_s << false;
    QTest::newRow("start button") << u"XiButton1"_s << false;
    QTest::newRow("result panel") << u"AdvSmoothPanel2"_s << false;
    QTest::newRow("frame") << u"suiForm1"_s << false;
}

void TestMainWindow::contextMenuFromEveryKindOfControl() {
    QFETCH(QString, target);
    QFETCH(bool, answerEnabled);
    Window window;
    TForm1& form = window.form;
    const Form1Controls& ui = window.ui;
    form.setAnswerEnabled(answerEnabled);
    // The result panel starts hidden, so it is shown first to give its row a control to receive
    // the event.
    ui.AdvSmoothPanel2->show();
    auto* widget = form.findChild<QWidget*>(target);
    QVERIFY(widget);
    // Memos take mouse events on their viewport, which is where a real right-click arrives, so the
    // event is sent there.
    if (auto* memo = qobject_cast<QAbstractScrollArea*>(widget))
        widget = memo->viewport();

    QStringList shown;
    WhenShown<QMenu>([&](QMenu* menu) {
        for (QAction* action : menu->actions())
            shown << action->text();
        menu->close();
    });
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    // The menu opens while the event is being handled; QTRY runs the event loop so the poll can
    // fire, read the entries and close the menu.
    QTRY_VERIFY(!shown.isEmpty());
    // Every kind of control, the frame included, offers the same single entry.
    QCOMPARE(shown, QStringList{u"TXT Metin Yükle"_s});
    // A right-click on a memo also gives it the focus.
    if (target.startsWith(u"suiMemo"_s))
        QCOMPARE(form.focusWidget()->objectName(), target);
}

void TestMainWindow::shiftF10OpensTheMenuAtTheFocusedControl_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("answerEnabled");
    QTest::newRow("start button") << u"XiButton1"_s << false;
    QTest::newRow("exam-text area") << u"suiMemo2"_s << false;
    QTest::newRow("enabled answer area") << u"suiMemo1"_s << true;
}

// On a keyboard without a Menu key, Shift+F10 opens the context menu at the control with the
// focus: at a memo's text cursor, at the start button's corner.
void TestMainWindow::shiftF10OpensTheMenuAtTheFocusedControl() {
    QFETCH(QString, focus);
    QFETCH(bool, answerEnabled);
    Window window;
    TForm1& form = window.form;
    form.setAnswerEnabled(answerEnabled);
    auto* control = form.findChild<QWidget*>(focus);
    QVERIFY(control);
    // Focus is given by a Tab reason, as if the user had tabbed to the control, before the key
    // goes to the window.
    control->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), control);

    QStringList shown;
    QPoint shownAt;
    WhenShown<QMenu>([&](QMenu* menu) {
        for (QAction* action : menu->actions())
            shown << action->text();
        shownAt = menu->pos();
        menu->close();
    });
    // The key goes to the window handle so it travels the usual way to the focused control, as a
    // real key press would.
    QTest::keyClick(form.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(!shown.isEmpty());
    QCOMPARE(shown, QStringList{u"TXT Metin Yükle"_s});
    // At the text cursor, or at the corner of a control without one; not at the mouse pointer.
    const QPoint cursor = control->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    // Up to 2 pixels of difference in x plus y are allowed, to absorb rounding between local and
    // screen coordinates.
    QVERIFY2((shownAt - control->mapToGlobal(cursor)).manhattanLength() <= 2,
             qPrintable(u"menu at %1,%2"_s.arg(shownAt.x()).arg(shownAt.y())));
    // F10 alone, or with another modifier, opens nothing and reaches the control.
    QTest::keyClick(form.windowHandle(), Qt::Key_F10);
    QTest::keyClick(form.windowHandle(), Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
    // The short wait gives any menu these keys might open time to appear before the check that
    // none did.
    QTest::qWait(50);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

void TestMainWindow::errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // The rows fit a rule that adds a period only when the last character sorts after '.': a
    // letter or '5' does, while ',' and ' ' sort before it and '.' itself is equal, so those texts
    // stay as they are.
    QTest::newRow("letter gets a period") << u"Out of memory"_s << u"Out of memory."_s;
    QTest::newRow("period stays single") << u"Bitti."_s << u"Bitti."_s;
    QTest::newRow("digit gets a period") << u"Hata 5"_s << u"Hata 5."_s;
    QTest::newRow("comma sorts before the period") << u"a,"_s << u"a,"_s;
    QTest::newRow("blank sorts before the period") << u"a "_s << u"a "_s;
    QTest::newRow("empty stays empty") << QString() << QString();
}

void TestMainWindow::errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
}

void TestMainWindow::failedLoadShowsTheErrorBox() {
    Window window;
    TForm1& form = window.form;
    const Form1Controls& ui = window.ui;
    form.replaceExamText(u"önceki metin"_s);
    QTemporaryDir dir;
    const QString missing = dir.filePath(u"yok.txt"_s);

    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool dialogShown = false;
    // The message box's poll is started from inside the file dialog's action, so it is already
    // waiting when accepting the dialog leads to the failed load.
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        dialogShown = true;
        QCOMPARE(dialog->windowTitle(), u"Velmor Metni Yükle"_s);
        QCOMPARE(dialog->nameFilters(), QStringList{u"TXT Dosyalar (*.txt)"_s});
        dialog->selectFile(missing);
        // accept() is called by name through the meta-object, the same way a click on the dialog's
        // button would reach it, and that ends the dialog's exec.
        QMetaObject::invokeMethod(dialog, "accept");
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        });
    });
    // The menu entry is triggered directly, with no menu open.
    form.XTMetinYkle1->trigger();
    // The entry's command runs after the menu has finished closing, from the event loop: the
    // dialog is not opened inside the menu's own handling of the click or the key.
    QVERIFY(!dialogShown);
    // This waits for the message box, which comes only after the file dialog has been handled.
    QTRY_VERIFY(!title.isEmpty());
    QCOMPARE(title, QApplication::applicationDisplayName());
    QCOMPARE(text, u"Cannot open file \"%1\". No such file or directory."_s.arg(missing));
    QCOMPARE(icon, QMessageBox::Critical);
    // The failed load leaves the earlier exam text in place.
    QCOMPARE(ui.suiMemo2->text(), u"önceki metin"_s);
    // The dialog's file name still holds the path that was chosen, even though the load failed.
    QCOMPARE(form.OpenDialog1.FileName, missing);
}

void TestMainWindow::answerAreaRefusesPaste() {
    Window window;
    TForm1& form = window.form;
    const Form1Controls& ui = window.ui;
    QGuiApplication::clipboard()->setText(u"yapıştırılan metin"_s);
    form.setAnswerEnabled(true);
    ui.suiMemo1->setFocus();
    QTest::keyClick(ui.suiMemo1, Qt::Key_V, Qt::ControlModifier);
    // Both paste shortcuts are tried, Ctrl+V and Shift+Insert, and neither may put text into the
    // answer area.
    QTest::keyClick(ui.suiMemo1, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(ui.suiMemo1->text(), QString());

    // The exam-text area pastes the same clipboard text, which shows the clipboard did hold text
    // when the answer area refused it.
    ui.suiMemo2->setFocus();
    QTest::keyClick(ui.suiMemo2, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ui.suiMemo2->text(), u"yapıştırılan metin"_s);
}

void TestMainWindow::screenReadersHearTheWindowOnceAndTheResult() {
    Window window;
    TForm1& form = window.form;
    const Form1Controls& ui = window.ui;
    auto face = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); };
    QCOMPARE(face(&form)->role(), QAccessible::Window);
    QCOMPARE(face(&form)->text(QAccessible::Name), u"Tembrova Velmorik 1.0"_s);
    // The inner frame has an empty name, so the window's title is read only once, from the window
    // itself.
    QCOMPARE(face(ui.suiForm1)->text(QAccessible::Name), QString());

    // The locked answer area is no place to type, and says so.
    QVERIFY(!face(ui.suiMemo1)->state().focusable);
    // Starting the exam unlocks the answer area, and it becomes focusable for screen readers as
    // well.
    QTest::keyClick(ui.XiButton1, Qt::Key_Return);
    QVERIFY(face(ui.suiMemo1)->state().focusable);
    QCOMPARE(face(ui.RzLabel4)->role(), QAccessible::StaticText);
    window.tickAt(QTime(10, 1, 0));
    QCOMPARE(face(ui.RzLabel4)->text(QAccessible::Name), u"10:01:00"_s);

    // The answer is set directly, without typed keys; only its word count matters here.
    ui.suiMemo1->setPlainText(u"bir iki üç"_s);
    window.tickAt(QTime(10, 3, 0));
    QVERIFY(!face(ui.suiMemo1)->state().focusable);
    QAccessibleInterface* result = face(ui.AdvSmoothPanel2);
    QCOMPARE(result->role(), QAccessible::Notification);
    QCOMPARE(result->text(QAccessible::Name), u"Velmorik Bilgilendirme Ekranı"_s);
    // The result's description joins the four labels' captions with commas. The total is 0 because
    // this test never loaded an exam text.
    QCOMPARE(result->text(QAccessible::Description),
             u"Toplam Kelime Sayısı 0, Yazılan Kelime Sayısı 3, BAŞARI DURUMUNUZ, BAŞARISIZ"_s);
    QCOMPARE(face(ui.AdvSmoothPanel1)->role(), QAccessible::Grouping);
}

void TestMainWindow::olderWineGetsTheWindowAlone_data() {
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("stepsIn");
    QTest::newRow("8.0, which hangs") << QByteArray("8.0") << false;
    QTest::newRow("9.22") << QByteArray("9.22") << false;
    // The rows fit a check that reads a leading number and wants it to be at least 10 and followed
    // by a dot or the end: "10x" fails, "1.0" reads as 1, and "wine" or an empty text has no
    // number at all.
    QTest::newRow("10.0") << QByteArray("10.0") << true;
    QTest::newRow("10.0-rc2") << QByteArray("10.0-rc2") << true;
    QTest::newRow("11") << QByteArray("11") << true;
    QTest::newRow("100.1") << QByteArray("100.1") << true;
    QTest::newRow("1.0, not 10") << QByteArray("1.0") << false;
    QTest::newRow("no number") << QByteArray("wine") << false;
    QTest::newRow("10 without a dot") << QByteArray("10x") << false;
    QTest::newRow("empty") << QByteArray("") << false;
}

void TestMainWindow::olderWineGetsTheWindowAlone() {
    QFETCH(QByteArray, version);
    QFETCH(bool, stepsIn);
    QCOMPARE(WineStepsIntoWindows(version.constData()), stepsIn);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

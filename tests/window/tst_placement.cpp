// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FakeExam.h"
#include "Form1Controls.h"
#include "LaunchShow.h"
#include "Unit1.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

// Where the main window opens: centred on the free area of the desktop, shrunk to fit when the
// area is smaller than the window; maximised or minimised when the launch asks for it.
class TestPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placeOnDesktop_data();
    void placeOnDesktop();
    void windowFitsASmallScreen();
    void launchShowCommand_data();
    void launchShowCommand();
    void windowShowsAsLaunched();
};

void TestPlacement::placeOnDesktop_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    QTest::newRow("roomy screen") << QRect(0, 0, 1280, 1024) << QRect(118, 196, 1044, 632);
    QTest::newRow("panel at the top") << QRect(0, 27, 1920, 1053) << QRect(438, 237, 1044, 632);
    QTest::newRow("exactly the window") << QRect(0, 0, 1044, 632) << QRect(0, 0, 1044, 632);
    QTest::newRow("1366 x 768 at 125 %") << QRect(0, 0, 1093, 614) << QRect(24, 0, 1044, 614);
    QTest::newRow("narrow and low") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
    QTest::newRow("second screen on the right")
        << QRect(1920, 0, 1000, 700) << QRect(1920, 34, 1000, 632);
    QTest::newRow("tinier than the minimum") << QRect(0, 0, 100, 20) << QRect(0, 0, 130, 32);
}

void TestPlacement::placeOnDesktop() {
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    QCOMPARE(PlaceOnDesktop(QSize(1044, 632), QSize(130, 32), available), placed);
}

// The test runs on a 1366 x 768 screen at 125 %, whose free area is 1093 x 614 logical pixels
// (small-screen.json, at 120 dpi as X11 gives it): the window opens inside it and can still be
// resized.
void TestPlacement::windowFitsASmallScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->devicePixelRatio(), 1.25);
    const QRect free = screen->availableGeometry();
    QCOMPARE(free.size(), QSize(1093, 614));

    FakeClock clock;
    TForm1 form(clock, exam::TimeDisplay(u"HH:mm:ss"_s));
    CentreOnDesktop(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY2(
        free.contains(form.geometry()),
        qPrintable(
            u"%1,%2 %3x%4"_s.arg(form.x()).arg(form.y()).arg(form.width()).arg(form.height())));
    QCOMPARE(form.size(), QSize(1044, 614));
    const Form1Controls ui(form);
    QCOMPARE(ui.suiForm1->size(), form.size());
    // Still resizable, down to its minimum and up past the screen.
    QCOMPARE(form.minimumSize(), QSize(130, 32));
    form.resize(1044, 632);
    QCOMPARE(ui.suiForm1->size(), QSize(1044, 632));
}

// Windows' show commands by number: only the maximised one and those that minimise change the
// first window.
void TestPlacement::launchShowCommand_data() {
    QTest::addColumn<std::optional<int>>("command");
    QTest::addColumn<LaunchShow>("shown");
    QTest::newRow("none given") << std::optional<int>() << LaunchShow::Normal;
    QTest::newRow("hide (0)") << std::optional<int>(0) << LaunchShow::Normal;
    QTest::newRow("normal (1)") << std::optional<int>(1) << LaunchShow::Normal;
    QTest::newRow("minimized (2)") << std::optional<int>(2) << LaunchShow::Minimized;
    QTest::newRow("maximized (3)") << std::optional<int>(3) << LaunchShow::Maximized;
    QTest::newRow("no activate (4)") << std::optional<int>(4) << LaunchShow::Normal;
    QTest::newRow("minimize (6)") << std::optional<int>(6) << LaunchShow::Minimized;
    QTest::newRow("minimized, no activation (7)") << std::optional<int>(7) << LaunchShow::Minimized;
    QTest::newRow("show (5)") << std::optional<int>(5) << LaunchShow::Normal;
    QTest::newRow("restore (9)") << std::optional<int>(9) << LaunchShow::Normal;
    QTest::newRow("default (10)") << std::optional<int>(10) << LaunchShow::Normal;
    QTest::newRow("force minimize (11)") << std::optional<int>(11) << LaunchShow::Minimized;
}

void TestPlacement::launchShowCommand() {
    QFETCH(std::optional<int>, command);
    QFETCH(LaunchShow, shown);
    QCOMPARE(LaunchShowFor(command), shown);
}

// A maximised launch fills the free area of the screen; a minimised one starts minimised and,
// restored, stands where a normal launch would.
void TestPlacement::windowShowsAsLaunched() {
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    FakeClock clock;
    {
        TForm1 form(clock, exam::TimeDisplay(u"HH:mm:ss"_s));
        CentreOnDesktop(form);
        ShowAsLaunched(form, LaunchShow::Maximized);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.isMaximized());
        QTRY_COMPARE(form.geometry(), free);
        QCOMPARE(Form1Controls(form).suiForm1->size(), free.size());
    }
    {
        TForm1 form(clock, exam::TimeDisplay(u"HH:mm:ss"_s));
        CentreOnDesktop(form);
        const QRect normal = form.geometry();
        ShowAsLaunched(form, LaunchShow::Minimized);
        QVERIFY(form.isMinimized());
        form.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.geometry(), normal);
    }
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"

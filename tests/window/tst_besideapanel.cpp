// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FakeExam.h"
#include "Form1Controls.h"
#include "Unit1.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

// The main window on an X server whose desktop keeps its top 48 rows for a panel, as a desktop
// tells it in _NET_WORKAREA (set by the test's command before the window comes): it opens centred
// on the rows left free, never under the panel.
class TestBesideAPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensBelowThePanel();
};

void TestBesideAPanel::opensBelowThePanel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->geometry(), QRect(0, 0, 1280, 720));
    // The panel is seen, or nothing below would tell one area from the other.
    QCOMPARE(screen->availableGeometry(), QRect(0, 48, 1280, 672));

    FakeClock clock;
    TForm1 form(clock, exam::TimeDisplay(u"HH:mm:ss"_s));
    CentreOnDesktop(form);
    // Centred on the whole screen it would start at row 44, under the panel.
    const QRect placed(118, 68, 1044, 632);
    QCOMPARE(form.geometry(), placed);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.geometry(), placed);
    QCOMPARE(Form1Controls(form).suiForm1->size(), placed.size());
}

QTEST_MAIN(TestBesideAPanel)
#include "tst_besideapanel.moc"

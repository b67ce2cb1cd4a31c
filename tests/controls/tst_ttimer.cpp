/*
 * Checks that switching on a TTimer that is already running keeps its countdown going instead of
 * restarting it, and that switching it off makes remainingTime report -1.
 */
#include "TTimer.h"

#include <QTest>

class TestTTimer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void secondStartKeepsTheTimersRhythm();
};

void TestTTimer::secondStartKeepsTheTimersRhythm() {
    TTimer timer;
    QVERIFY(timer.setEnabled(true));
    // The wait lets the countdown run down first, so a restarted interval would show as a larger
    // remaining time.
    QTest::qWait(300);
    QVERIFY(timer.setEnabled(true));
    QVERIFY2(timer.remainingTime() < 900, "switching on a running timer restarted its interval");
    QVERIFY(timer.setEnabled(false));
    QCOMPARE(timer.remainingTime(), -1);
}

QTEST_MAIN(TestTTimer)
#include "tst_ttimer.moc"

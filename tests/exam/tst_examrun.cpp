/*
 * Checks ExamRun, driven by a FakeClock and watched through a FakeWindow whose log records, in
 * order, each call the run makes. A start reads the clock, shows the clock panel, hides the result
 * panel, enables the answer, turns the timer on and writes the start and end captions, with the
 * end three minutes after the start. Each tick writes the wall-clock time to the clock caption.
 * The first tick at or after the end also disables the answer, hides the clock, stops the timer,
 * shows the result and writes the word counts and the verdict. Restarts, a refused timer and clock
 * readings on each side of a second boundary are covered too.
 */
#include "ExamRun.h"
#include "FakeExam.h"

#include <QTest>

using namespace exam;
using namespace Qt::StringLiterals;

namespace {
// The exam day for every test unless a date is passed.
const QDate Day(2026, 12, 11);

TDateTime At(QTime time, QDate date = Day) {
    // TDateTime is a day count as made by ToDateTime, so the tests can add fractions of a day to
    // it.
    return ToDateTime(date, time);
}

// When a tick comes: at a moment of the wall clock, or a distance in days from the exam's end time.
struct TickTime {
    TDateTime at = 0;
    // Chooses how at is read: false for a wall-clock moment, true for an offset in days added to
    // the run's end time once start has fixed it.
    bool fromEnd = false;
};

TickTime TickAt(QTime time, QDate date = Day) {
    return {At(time, date), false};
}

// TickFromEnd(-1e-9) lies a billionth of a day, about 86 microseconds, before the end.
TickTime TickFromEnd(double days) {
    return {days, true};
}

// A window, a clock and an exam run, with the time display fixed to the Turkish long format.
struct Exam {
    FakeClock clock;
    FakeWindow window;
    // Members are built in declaration order, so clock exists before run is built from it.
    ExamRun run{clock, TimeDisplay(u"HH:mm:ss"_s)};

    void tickAt(QTime time, QDate date = Day) {
        clock.set(date, time);
        run.tick(window);
    }
};
} // namespace

Q_DECLARE_METATYPE(TickTime)

class TestExamRun : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startRunsItsSevenStepsInOrder();
    void endingTickRunsItsNineStepsInOrder();
    void firstTickAtOrAfterTheEndEnds_data();
    void firstTickAtOrAfterTheEndEnds();
    void secondBoundaryBetweenTheTwoStartReadings();
    void restarts_data();
    void restarts();
    void startAfterTheEndKeepsTheAnswer();
    void refusedTimerLeavesAPartialStart();
    void emptyExamTextCountsZero();
};

void TestExamRun::startRunsItsSevenStepsInOrder() {
    Exam exam;
    exam.window.answer = u"önceki cevap"_s;
    exam.clock.set(Day, QTime(10, 0, 0));
    exam.run.start(exam.window);

    QCOMPARE(exam.window.log, QStringList({
                                  u"show Clock"_s,
                                  u"hide Result"_s,
                                  u"enable Answer"_s,
                                  u"timer on"_s,
                                  u"caption StartTime Başlangıç Saati : 10:00:00"_s,
                                  u"caption EndTime Bitiş Saati : 10:03:00"_s,
                              }));
    // The end is worked out on whole minutes: the start's day count times 1440 gives minutes, 3
    // are added and the sum is divided back into days, which gives 10:03:00 here.
    QCOMPARE(exam.run.ExamEndTime(), (At(QTime(10, 0)) * 1440 + 3) / 1440);
    QCOMPARE(exam.window.answer, u"önceki cevap"_s);
    // After the start the clock label reads 00:00:00, though no clock caption appears in the log.
    QCOMPARE(exam.window.captions.value(Label::Clock), u"00:00:00"_s);
}

void TestExamRun::endingTickRunsItsNineStepsInOrder() {
    Exam exam;
    // A line break joins the words on either side of it, so dört and beş count as one word and the
    // text as 4; the answer counts 3, at most 90, so the verdict is the fail text.
    exam.window.examText = u"bir iki üç dört\r\nbeş"_s;
    exam.window.answer = u"bir iki üç"_s;
    exam.clock.set(Day, QTime(10, 0, 0));
    exam.run.start(exam.window);
    exam.window.log.clear();

    // 400 ms past the end; the clock caption still shows 10:03:00 because seconds are cut, not
    // rounded.
    exam.tickAt(QTime(10, 3, 0, 400));
    QCOMPARE(exam.window.log, QStringList({
                                  u"caption Clock 10:03:00"_s,
                                  u"disable Answer"_s,
                                  u"hide Clock"_s,
                                  u"timer off"_s,
                                  u"show Result"_s,
                                  u"read ExamText"_s,
                                  u"caption TotalWords 4"_s,
                                  u"read Answer"_s,
                                  u"caption TypedWords 3"_s,
                                  u"read TypedWords"_s,
                                  u"caption Verdict BAŞARISIZ"_s,
                              }));
    QVERIFY(!exam.window.timerOn);
    QVERIFY(!exam.window.answerEnabled);
    QVERIFY(!exam.window.clockPanelVisible);
    QVERIFY(exam.window.resultPanelVisible);
    QCOMPARE(exam.window.answer, u"bir iki üç"_s);
}

void TestExamRun::firstTickAtOrAfterTheEndEnds_data() {
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<TickTime>("tick");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QString>("endShown");
    QTest::addColumn<QString>("clockShown");

    const QDateTime ten(Day, QTime(10, 0, 0));
    // 23:58:30 plus three minutes is 00:01:30 of the next day, the end shown in the rows below.
    const QDateTime beforeMidnight(Day, QTime(23, 58, 30));
    const QDate nextDay = Day.addDays(1);
    QTest::newRow("a millisecond before the end")
        << ten << TickAt(QTime(10, 2, 59, 999)) << false << u"10:03:00"_s << u"10:02:59"_s;
    QTest::newRow("a hair before the end time")
        << ten << TickFromEnd(-1e-9) << false << u"10:03:00"_s << u"10:03:00"_s;
    QTest::newRow("exactly the end time")
        << ten << TickFromEnd(0) << true << u"10:03:00"_s << u"10:03:00"_s;
    // 00:00:10 of the same day would be long past; of the next day it is before the end.
    QTest::newRow("across midnight, before the end")
        << beforeMidnight << TickAt(QTime(0, 0, 10), nextDay) << false << u"00:01:30"_s
        << u"00:00:10"_s;
    QTest::newRow("across midnight, at the end")
        << beforeMidnight << TickAt(QTime(0, 1, 30), nextDay) << true << u"00:01:30"_s
        << u"00:01:30"_s;
    // The wall clock decides, however it was set.
    QTest::newRow("clock set forward past the end")
        << ten << TickAt(QTime(15, 0, 0)) << true << u"10:03:00"_s << u"15:00:00"_s;
    QTest::newRow("clock set back an hour")
        << ten << TickAt(QTime(9, 2, 0)) << false << u"10:03:00"_s << u"09:02:00"_s;
}

void TestExamRun::firstTickAtOrAfterTheEndEnds() {
    QFETCH(QDateTime, start);
    QFETCH(TickTime, tick);
    QFETCH(bool, ended);
    QFETCH(QString, endShown);
    QFETCH(QString, clockShown);
    Exam exam;
    exam.clock.set(start.date(), start.time());
    exam.run.start(exam.window);
    QCOMPARE(exam.window.captions.value(Label::StartTime),
             u"Başlangıç Saati : "_s + start.time().toString(u"HH:mm:ss"_s));
    QCOMPARE(exam.window.captions.value(Label::EndTime), u"Bitiş Saati : "_s + endShown);
    exam.window.log.clear();

    // Offsets from the end are resolved here, now that the start has fixed the end time.
    exam.clock.set(tick.fromEnd ? exam.run.ExamEndTime() + tick.at : tick.at);
    exam.run.tick(exam.window);
    const QString clockCaption = u"caption Clock "_s + clockShown;
    if (ended)
        QCOMPARE(exam.window.log.value(0), clockCaption);
    else // before the end a tick only shows the time
        QCOMPARE(exam.window.log, QStringList{clockCaption});
    QCOMPARE(exam.window.timerOn, !ended);
    QCOMPARE(exam.window.answerEnabled, !ended);
    QCOMPARE(exam.window.clockPanelVisible, !ended);
    QCOMPARE(exam.window.resultPanelVisible, ended);
}

void TestExamRun::secondBoundaryBetweenTheTwoStartReadings() {
    Exam exam;
    // The two scripted readings are returned in turn. The end caption 10:03:00 follows from the
    // first (10:00:00.999 plus three minutes, seconds cut), while the start caption shows the
    // second.
    exam.clock.script({At(QTime(10, 0, 0, 999)), At(QTime(10, 0, 1, 1))});
    exam.run.start(exam.window);
    QCOMPARE(exam.window.captions.value(Label::StartTime), u"Başlangıç Saati : 10:00:01"_s);
    QCOMPARE(exam.window.captions.value(Label::EndTime), u"Bitiş Saati : 10:03:00"_s);
}

void TestExamRun::restarts_data() {
    QTest::addColumn<QTime>("restartAt");
    QTest::newRow("while running") << QTime(10, 1, 0);
    // Half a second past the end, but no tick has noticed it yet.
    QTest::newRow("after the end time, before the ending tick") << QTime(10, 3, 0, 500);
}

void TestExamRun::restarts() {
    QFETCH(QTime, restartAt);
    Exam exam;
    exam.clock.set(Day, QTime(10, 0, 0));
    exam.run.start(exam.window);
    exam.tickAt(QTime(10, 0, 30));
    exam.window.answer = u"yazılan"_s;

    exam.clock.set(Day, restartAt);
    exam.window.log.clear();
    exam.run.start(exam.window);
    // A start while the timer is on does not begin a new rhythm.
    QCOMPARE(exam.window.timerRhythmsStarted, 1); // the ticks keep their rhythm
    QCOMPARE(exam.run.ExamEndTime(), (At(restartAt) * 1440 + 3) / 1440);
    QVERIFY(!exam.window.log.contains(u"hide Clock"_s));

    // For the second row these ticks fall at 10:05:59.5, still running, and at 10:06:00.5, which
    // ends the exam.
    exam.tickAt(restartAt.addSecs(179));
    QVERIFY(exam.window.timerOn);
    QVERIFY(!exam.window.resultPanelVisible);
    exam.tickAt(restartAt.addSecs(180));
    QVERIFY(exam.window.resultPanelVisible);
    QCOMPARE(exam.window.answer, u"yazılan"_s);
}

void TestExamRun::startAfterTheEndKeepsTheAnswer() {
    Exam exam;
    exam.clock.set(Day, QTime(10, 0, 0));
    exam.run.start(exam.window);
    exam.window.answer = u"bir iki"_s;
    exam.tickAt(QTime(10, 3, 0));
    QCOMPARE(exam.window.captions.value(Label::TypedWords), u"2"_s);

    exam.clock.set(Day, QTime(10, 5, 0));
    exam.run.start(exam.window);
    QVERIFY(exam.window.answerEnabled);
    QVERIFY(!exam.window.resultPanelVisible);
    // The ending tick stopped the timer, so this start begins a second rhythm.
    QCOMPARE(exam.window.timerRhythmsStarted, 2);
    // Until the first tick the clock label shows the last time of the previous exam.
    QCOMPARE(exam.window.captions.value(Label::Clock), u"10:03:00"_s);
    QCOMPARE(exam.window.captions.value(Label::TypedWords), u"2"_s);

    exam.window.answer += u" üç"_s;
    exam.tickAt(QTime(10, 8, 0));
    // The second ending tick rewrites the count for the longer answer, "bir iki üç".
    QCOMPARE(exam.window.captions.value(Label::TypedWords), u"3"_s);
}

void TestExamRun::refusedTimerLeavesAPartialStart() {
    Exam exam;
    exam.window.refuseTimer = true;
    exam.clock.set(Day, QTime(10, 0, 0));
    try {
        // The fake window refuses the timer, and start throws ExamError at that point.
        exam.run.start(exam.window);
        QFAIL("the start did not fail");
    } catch (const ExamError& error) {
        QCOMPARE(error.message(), u"Not enough timers available"_s);
    }
    // The start stops right after turning the timer on: no captions are written and the end time
    // stays 0.
    QCOMPARE(exam.window.log,
             QStringList({u"show Clock"_s, u"hide Result"_s, u"enable Answer"_s, u"timer on"_s}));
    QCOMPARE(exam.run.ExamEndTime(), 0.0);
    QCOMPARE(exam.window.captions.value(Label::StartTime), u"Başlangıç Saati : 00:00:00"_s);

    // A later start asks for a timer again.
    exam.window.refuseTimer = false;
    exam.run.start(exam.window);
    QVERIFY(exam.window.timerOn);
    QCOMPARE(exam.window.captions.value(Label::EndTime), u"Bitiş Saati : 10:03:00"_s);
}

void TestExamRun::emptyExamTextCountsZero() {
    Exam exam;
    exam.clock.set(Day, QTime(10, 0, 0));
    exam.run.start(exam.window);
    // Splitting 91 x's by the empty string gives an empty piece at each end around the 91 letters;
    // joined by blanks and trimmed, that is "x x … x", 91 words.
    exam.window.answer = QString(91, u'x').split(QString()).join(u' ').trimmed();
    exam.tickAt(QTime(10, 3, 0));
    QCOMPARE(exam.window.captions.value(Label::TotalWords), u"0"_s);
    QCOMPARE(exam.window.captions.value(Label::TypedWords), u"91"_s);
    // 91 typed words pass even against an empty exam text.
    QCOMPARE(exam.window.captions.value(Label::Verdict), u"BAŞARDINIZ"_s);
}

QTEST_GUILESS_MAIN(TestExamRun)
#include "tst_examrun.moc"

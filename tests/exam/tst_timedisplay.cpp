// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TimeDisplay.h"

#include <QTest>

using namespace exam;
using namespace Qt::StringLiterals;

namespace {

// A format as the platform hands it over, with text after its end in memory: a conversion that
// reads past the end finds there a character that changes its result. The character is a field
// letter, a quote, or the format's last character, which would lengthen a run of it.
template <typename Convert>
void ConvertsWithinItsEnd(const QString& format, const QString& expected, Convert convert) {
    // For the format "HH:mm:ss" the traps are H, the quote and s; an empty format gets only the
    // first two.
    const QString traps = u"H'"_s + (format.isEmpty() ? QString() : QString(format.back()));
    for (const QChar trap : traps) {
        const QString memory = format + trap;
        // fromRawData makes a string over the first format.size() characters of memory without
        // copying, so the trap sits just past its end; memory lives until the end of the loop
        // body, as long as bounded.
        const QString bounded = QString::fromRawData(memory.constData(), format.size());
        // Every trap must leave the result unchanged.
        QCOMPARE(convert(bounded), expected);
    }
}

} // namespace

class TestTimeDisplay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rounding_data();
    void rounding();
    void regionalFormats_data();
    void regionalFormats();
    void windowsRegionalFormats_data();
    void windowsRegionalFormats();
    void qtLongFormatLosesItsZone();
    void regionalFormatShowsATime();
};

void TestTimeDisplay::rounding_data() {
    QTest::addColumn<double>("moment");
    QTest::addColumn<QString>("shown");

    const double day = ToDateTime(QDate(2026, 12, 11), QTime(0, 0));
    // One millisecond as a fraction of a day.
    const double ms = 1.0 / MillisecondsPerDay;
    QTest::newRow("midnight") << day << u"00:00:00"_s;
    // 36,179,999 ms is 10:02:59.999, shown as 10:02:59.
    QTest::newRow("seconds are cut, not rounded") << day + 36'179'999 * ms << u"10:02:59"_s;
    // 36,179,999.6 ms rounds to 36,180,000, exactly 10:03:00.
    QTest::newRow("rounded to the ms first") << day + 36'179'999.6 * ms << u"10:03:00"_s;
    // 86,399,999.7 ms rounds to 86,400,000, the next midnight.
    QTest::newRow("last instant of the day") << day + 86'399'999.7 * ms << u"00:00:00"_s;
    // The end time as the ExamRun tests work it out, three minutes after 10:00.
    QTest::newRow("three minutes added on day counts")
        << (ToDateTime(QDate(2026, 12, 11), QTime(10, 0)) * 1440 + 3) / 1440 << u"10:03:00"_s;
}

void TestTimeDisplay::rounding() {
    QFETCH(double, moment);
    QFETCH(QString, shown);
    QCOMPARE(TimeDisplay(u"HH:mm:ss"_s).format(moment), shown);
}

void TestTimeDisplay::regionalFormats_data() {
    QTest::addColumn<QString>("posix");
    QTest::addColumn<QString>("qt");
    QTest::addColumn<QString>("shown"); // 13:05:09

    QTest::newRow("Turkish") << u"%H:%M:%S"_s << u"HH:mm:ss"_s << u"13:05:09"_s;
    QTest::newRow("%T") << u"%T"_s << u"HH:mm:ss"_s << u"13:05:09"_s;
    QTest::newRow("12-hour %r") << u"%r"_s << u"hh:mm:ss AP"_s << u"01:05:09 PM"_s;
    QTest::newRow("12-hour spelt out") << u"%I:%M:%S %p"_s << u"hh:mm:ss AP"_s << u"01:05:09 PM"_s;
    QTest::newRow("literal letters are quoted") << u"%Hh%M"_s << u"HH'h'mm"_s << u"13h05"_s;
    QTest::newRow("alternative digits") << u"%OH.%OM"_s << u"HH.mm"_s << u"13.05"_s;
    // Refused formats expect an empty string.
    QTest::newRow("a date field is refused") << u"%d %H"_s << QString() << u"13:05:09"_s;
    QTest::newRow("dangling percent is refused") << u"%H%"_s << QString() << u"13:05:09"_s;
    QTest::newRow("era form at the end is refused") << u"%H:%M%E"_s << QString() << u"13:05:09"_s;
    QTest::newRow("alternative digits at the end are refused")
        << u"%H.%M%O"_s << QString() << u"13:05:09"_s;
}

void TestTimeDisplay::regionalFormats() {
    QFETCH(QString, posix);
    QFETCH(QString, qt);
    QFETCH(QString, shown);
    ConvertsWithinItsEnd(posix, qt, QtTimeFormatFromStrftime);
    // QCOMPARE inside the helper returns only from the helper, so a failure there is caught here
    // before the display is checked.
    if (QTest::currentTestFailed())
        return;
    // An unusable format falls back to the 24-hour one.
    const double moment = ToDateTime(QDate(2026, 12, 11), QTime(13, 5, 9));
    QCOMPARE(TimeDisplay(QtTimeFormatFromStrftime(posix)).format(moment), shown);
}

void TestTimeDisplay::windowsRegionalFormats_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("qt");
    QTest::addColumn<QString>("shown"); // 13:05:09

    QTest::newRow("Turkish") << u"HH:mm:ss"_s << u"HH:mm:ss"_s << u"13:05:09"_s;
    // The marker tt, like the t in the next row, becomes AP.
    QTest::newRow("English (United States)")
        << u"h:mm:ss tt"_s << u"h:mm:ss AP"_s << u"1:05:09 PM"_s;
    QTest::newRow("one-letter marker") << u"hh:mm:ss t"_s << u"hh:mm:ss AP"_s << u"01:05:09 PM"_s;
    QTest::newRow("no leading zeros") << u"H:m:s"_s << u"H:m:s"_s << u"13:5:9"_s;
    // Runs of three letters shrink to two.
    QTest::newRow("letters repeated thrice") << u"HHH.mmm"_s << u"HH.mm"_s << u"13.05"_s;
    // The blanks around the quoted word move inside the quotes, and the unquoted H stays a single
    // letter.
    QTest::newRow("quoted text") << u"H 'h' mm"_s << u"H' h 'mm"_s << u"13 h 05"_s;
    QTest::newRow("quote within quotes")
        << u"HH' o''clock 'mm"_s << u"HH' o''clock 'mm"_s << u"13 o'clock 05"_s;
    QTest::newRow("quoted text at the end")
        << u"HH:mm 'Uhr'"_s << u"HH:mm' Uhr'"_s << u"13:05 Uhr"_s;
    // A quote left open is closed at the end of the converted format.
    QTest::newRow("quoted text left open") << u"HH:mm 'Uhr"_s << u"HH:mm' Uhr'"_s << u"13:05 Uhr"_s;
    QTest::newRow("quoted text left open after a quote")
        << u"HH:mm 'Uhr''"_s << u"HH:mm' Uhr'''"_s << u"13:05 Uhr'"_s;
    QTest::newRow("a date field is refused") << u"dd HH"_s << QString() << u"13:05:09"_s;
}

void TestTimeDisplay::windowsRegionalFormats() {
    QFETCH(QString, picture);
    QFETCH(QString, qt);
    QFETCH(QString, shown);
    ConvertsWithinItsEnd(picture, qt, QtTimeFormatFromWindows);
    // The same early return as in regionalFormats.
    if (QTest::currentTestFailed())
        return;
    const double moment = ToDateTime(QDate(2026, 12, 11), QTime(13, 5, 9));
    QCOMPARE(TimeDisplay(QtTimeFormatFromWindows(picture)).format(moment), shown);
}

void TestTimeDisplay::qtLongFormatLosesItsZone() {
    // The zone field, t or tttt, goes together with the blank before it.
    QCOMPARE(WithoutTimeZone(u"HH:mm:ss t"_s), u"HH:mm:ss"_s);
    QCOMPARE(WithoutTimeZone(u"h:mm:ss AP tttt"_s), u"h:mm:ss AP"_s);
    // Letters inside quotes are text, not a zone field, so this format comes back unchanged.
    QCOMPARE(WithoutTimeZone(u"HH 'o''clock at' mm"_s), u"HH 'o''clock at' mm"_s);
}

void TestTimeDisplay::regionalFormatShowsATime() {
    // Whatever the machine's settings, the display shows hours, minutes and seconds.
    const QString shown = TimeDisplay::fromRegionalSettings().format(
        ToDateTime(QDate(2026, 12, 11), QTime(13, 5, 9)));
    // Only the minutes and seconds are checked, since the form of the hour and any marker depend
    // on the settings.
    QVERIFY2(shown.contains(u"05"_s) && shown.contains(u"09"_s), qPrintable(shown));
}

QTEST_GUILESS_MAIN(TestTimeDisplay)
#include "tst_timedisplay.moc"

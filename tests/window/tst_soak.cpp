// A thousand exams in one process: memory must stay flat once the window has warmed up.
#include "FakeExam.h"
#include "Form1Controls.h"
#include "Unit1.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Resident memory in bytes, or -1 where the platform does not tell.
qint64 ResidentBytes() {
#if defined(Q_OS_LINUX)
    // Field 1 of statm is the resident size in pages, and a page is counted as 4096 bytes, so 2500
    // pages reads as 10240000 bytes.
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4096 : -1;
#else
    return -1;
#endif
}
} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void thousandExamsKeepMemoryFlat();
};

void TestSoak::thousandExamsKeepMemoryFlat() {
    // The probe runs before any window is built, so a platform without /proc skips at no cost.
    if (ResidentBytes() < 0)
        QSKIP("resident memory is read from /proc on Linux only");
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer holds freed memory in quarantine: resident memory grows by design");
#endif

    FakeClock clock;
    clock.set(QDate(2026, 12, 11), QTime(8, 0));
    TForm1 form(clock, exam::TimeDisplay(u"HH:mm:ss"_s));
    form.show();
    const Form1Controls ui(form);
    QString examText;
    // The exam text has 400 words, with a line break after every 20th word, which gives 20 lines.
    for (int i = 0; i < 400; ++i)
        examText += u"kelime%1 "_s.arg(i) + (i % 20 == 19 ? u"\r\n"_s : QString());

    qint64 after100 = 0;
    for (int examNumber = 1; examNumber <= 1000; ++examNumber) {
        form.replaceExamText(examText);
        ui.XiButton1->click();
        // The answer length cycles from 600 to 649 characters, so consecutive exams differ.
        ui.suiMemo1->setText(examText.left(600 + examNumber % 50));
        while (form.Timer1->enabled()) {
            clock.advanceMs(60'000);
            // Emitting OnTimer by hand after each one-minute clock step ends an exam without
            // waiting in real time.
            Q_EMIT form.Timer1->OnTimer(form.Timer1);
        }
        QVERIFY(ui.AdvSmoothPanel2->isVisible());
        QCoreApplication::processEvents();
        // The baseline is taken after 100 exams, so warm-up growth is not counted.
        if (examNumber == 100)
            after100 = ResidentBytes();
    }
    const qint64 growth = ResidentBytes() - after100;
    qInfo("resident memory grew by %lld KiB from the 100th to the 1000th exam", growth / 1024);
    // The 4 MiB limit covers all 900 exams after the baseline.
    QVERIFY2(growth < qint64{4} * 1024 * 1024, "memory keeps growing from exam to exam");
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"

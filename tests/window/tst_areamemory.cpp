// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A load that runs out of memory, in the real main window: alone in its process, so that nothing
// freed by earlier tests lies ready to be handed out again under the limit on the address space.

#include "ExamError.h"
#include "FakeExam.h"
#include "TextLoading.h"
#include "Unit1.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The real main window whose open dialog answers at once with a path, so that nothing but the
// load runs under the limit.
class AnsweringForm final : public TForm1 {
public:
    AnsweringForm(const exam::Clock& clock, QString answer)
        : TForm1(clock, exam::TimeDisplay(u"HH:mm:ss"_s))
        , m_answer(std::move(answer)) {}
    bool runOpenDialog(QString& path) override {
        path = m_answer;
        return true;
    }

private:
    QString m_answer;
};

} // namespace

class TestAreaMemory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void outOfMemoryLeavesTheAreaAsItWas_data();
    void outOfMemoryLeavesTheAreaAsItWas();
};

void TestAreaMemory::initTestCase() {
#ifdef __GLIBC__
    // Large blocks are mapped afresh each time and given back when freed, rather than kept in the
    // heap to be handed out again without new address space.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void TestAreaMemory::outOfMemoryLeavesTheAreaAsItWas_data() {
    QTest::addColumn<int>("mebibytes");
    // Room for the small allocations of opening a file is left, 16 MiB more than in use.
    QTest::newRow("the text does not fit") << 40;
    // The text of 2 MiB fits; the 32 MiB the area would take to lay it out do not.
    QTest::newRow("the area's room does not fit") << 2;
}

void TestAreaMemory::outOfMemoryLeavesTheAreaAsItWas() {
#if !defined(Q_OS_LINUX) || defined(__SANITIZE_ADDRESS__)
    QSKIP("needs a limit on the address space");
#else
    QFETCH(int, mebibytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"büyük.txt"_s);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(QByteArray(mebibytes << 20, 'a')), qint64(mebibytes) << 20);
    }
    FakeClock clock;
    AnsweringForm form(clock, path);
    const QString earlier = u"önceki metin"_s;
    form.replaceExamText(earlier);

    QFile status(u"/proc/self/status"_s);
    QVERIFY(status.open(QIODevice::ReadOnly));
    qulonglong sizeKiB = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            sizeKiB = line.mid(7).trimmed().split(' ').first().toULongLong();
    }
    QVERIFY(sizeKiB > 0);

    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_AS, &old), 0);
    // Room for the small allocations of opening a file, not for the 40 MiB of its text.
    const rlimit tight{(sizeKiB + 16 * 1024ULL) * 1024, old.rlim_max};
    QCOMPARE(setrlimit(RLIMIT_AS, &tight), 0);
    QString message;
    try {
        exam::LoadExamText(form);
    } catch (const exam::ExamError& error) {
        message = error.message();
    }
    QCOMPARE(setrlimit(RLIMIT_AS, &old), 0);

    QCOMPARE(message, exam::OutOfMemoryText);
    QCOMPARE(form.memoText(exam::Memo::ExamText), earlier);
#endif
}

QTEST_MAIN(TestAreaMemory)
#include "tst_areamemory.moc"

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The memo against a plain editor: random edit sequences from fixed seeds, compared after every
// step (tests/support/MemoSteps.h). By hand: TV_MEMO_SEEDS and TV_MEMO_STEPS set the number of
// seeds and the steps each (TV_MEMO_FIRST_SEED the first), TV_MEMO_KNOWN=none fails on the known
// differences too, TV_MEMO_SURVEY=1 lists every difference instead of failing at the first,
// TV_MEMO_TRACE=1 names each step before it is done (for a crash), TV_MEMO_DUMP=file writes the
// sequence as the fuzzer reads it and TV_MEMO_REPLAY=file runs such a file.

#include "MemoSteps.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

int FromEnvironment(const char* name, int otherwise) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : otherwise;
}

} // namespace

class TestMemoDiff : public QObject {
    Q_OBJECT

public:
    // Before the application is made: the platform the runs drag text on.
    static void initMain() { qputenv("QT_QPA_PLATFORM", memosteps::Platform); }

private Q_SLOTS:
    void sequences_data();
    void sequences();
    void regressions_data();
    void regressions();
};

// Small pieces cut and join at almost every edit; the program's own bounds are the same code with
// other numbers, and what only shows with paragraphs of thousands of characters shows there.
void TestMemoDiff::sequences_data() {
    QTest::addColumn<int>("answerPieces");
    QTest::addColumn<int>("examTextPieces");
    QTest::addColumn<int>("seeds");
    QTest::addColumn<int>("steps");
    QTest::newRow("pieces of 8 and 13 characters") << 8 << 13 << 900 << 300;
    QTest::newRow("pieces of 2048, as in the program") << 2048 << 2048 << 10 << 150;
}

void TestMemoDiff::sequences() {
    QFETCH(int, answerPieces);
    QFETCH(int, examTextPieces);
    QFETCH(int, seeds);
    QFETCH(int, steps);
    const memosteps::Pieces pieces{answerPieces, examTextPieces};
    seeds = FromEnvironment("TV_MEMO_SEEDS", seeds);
    steps = FromEnvironment("TV_MEMO_STEPS", steps);
    const int first = FromEnvironment("TV_MEMO_FIRST_SEED", 1);
    const QString replay = qEnvironmentVariable("TV_MEMO_REPLAY");
    QStringList known;
    for (int seed = first; seed < first + seeds; ++seed) {
        if (qEnvironmentVariableIsSet("TV_MEMO_TRACE"))
            std::fprintf(stderr, "seed %d\n", seed);
        QList<memosteps::Step> sequence = memosteps::Generate(std::uint32_t(seed), steps);
        if (!replay.isEmpty()) {
            QFile file(replay);
            QVERIFY(file.open(QIODevice::ReadOnly));
            sequence = memosteps::Decode(file.readAll());
            qInfo().noquote() << memosteps::Listing(sequence, pieces);
        }
        if (qEnvironmentVariableIsSet("TV_MEMO_DUMP")) {
            QFile file(qEnvironmentVariable("TV_MEMO_DUMP"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(memosteps::Encode(sequence));
        }
        const std::optional<memosteps::Difference> difference =
            memosteps::Run(sequence, pieces, nullptr, &known);
        if (!difference)
            continue;
        const QList<memosteps::Step> shrunk = memosteps::Shrink(sequence, *difference, pieces);
        const std::optional<memosteps::Difference> shown = memosteps::Run(shrunk, pieces);
        if (qEnvironmentVariableIsSet("TV_MEMO_DUMP_SHRUNK")) {
            QFile file(qEnvironmentVariable("TV_MEMO_DUMP_SHRUNK"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(memosteps::Encode(shrunk));
        }
        const QString report = u"seed %1: "_s.arg(seed) +
                               memosteps::Describe(shown.value_or(*difference)) + u"\nsteps:\n"_s +
                               memosteps::Listing(shrunk, pieces);
        if (qEnvironmentVariableIsSet("TV_MEMO_SURVEY"))
            qInfo().noquote() << report;
        else
            QFAIL(qPrintable(report));
    }
    // What the known differences cost: how often each made a sequence start afresh.
    known.sort();
    for (qsizetype i = 0; i < known.size();) {
        const qsizetype next = known.lastIndexOf(known[i]) + 1;
        qInfo().noquote() << u"known difference met %1 times: %2"_s.arg(next - i).arg(known[i]);
        i = next;
    }
}

// Sequences that once showed a fault, kept in the fuzzer's corpus: each must now run without a
// difference, the pieces' own aside.
void TestMemoDiff::regressions_data() {
    QTest::addColumn<QString>("file");
    const QDir corpus(QStringLiteral(MEMO_CORPUS));
    const QStringList files = corpus.entryList({u"regression-*.bin"_s}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString& file : files)
        QTest::newRow(qPrintable(file.mid(11).chopped(4))) << corpus.filePath(file);
}

void TestMemoDiff::regressions() {
    QFETCH(QString, file);
    QFile input(file);
    QVERIFY(input.open(QIODevice::ReadOnly));
    const QList<memosteps::Step> sequence = memosteps::Decode(input.readAll());
    const memosteps::Pieces pieces{8, 13};
    const std::optional<memosteps::Difference> difference = memosteps::Run(sequence, pieces);
    if (difference)
        QFAIL(qPrintable(memosteps::Describe(*difference) + u"\nsteps:\n"_s +
                         memosteps::Listing(sequence, pieces)));
}

QTEST_MAIN(TestMemoDiff)
#include "tst_memodiff.moc"

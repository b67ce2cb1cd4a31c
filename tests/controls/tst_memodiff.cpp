// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The memo against a plain editor: random edit sequences from fixed seeds, compared after every
// step (tests/support/MemoSteps.h). TV_MEMO_SEEDS and TV_MEMO_STEPS run more of them by hand:
// the number of seeds, and the steps each.

#include "MemoSteps.h"

#include <QFile>
#include <QTest>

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

private Q_SLOTS:
    void sequences();
};

void TestMemoDiff::sequences() {
    const int seeds = FromEnvironment("TV_MEMO_SEEDS", 300);
    const int steps = FromEnvironment("TV_MEMO_STEPS", 300);
    const int first = FromEnvironment("TV_MEMO_FIRST_SEED", 1);
    const QString replay = qEnvironmentVariable("TV_MEMO_REPLAY");
    QStringList known;
    for (int seed = first; seed < first + seeds; ++seed) {
        if (qEnvironmentVariableIsSet("TV_MEMO_TRACE"))
            qInfo() << "seed" << seed;
        QList<memosteps::Step> sequence = memosteps::Generate(std::uint32_t(seed), steps);
        if (!replay.isEmpty()) {
            QFile file(replay);
            QVERIFY(file.open(QIODevice::ReadOnly));
            sequence = memosteps::Decode(file.readAll());
        }
        if (qEnvironmentVariableIsSet("TV_MEMO_DUMP")) {
            QFile file(qEnvironmentVariable("TV_MEMO_DUMP"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(memosteps::Encode(sequence));
        }
        const std::optional<memosteps::Difference> difference =
            memosteps::Run(sequence, {}, nullptr, &known);
        if (!difference)
            continue;
        const QList<memosteps::Step> shrunk = memosteps::Shrink(sequence, *difference);
        const std::optional<memosteps::Difference> shown = memosteps::Run(shrunk);
        const QString report = u"seed %1: "_s.arg(seed) + memosteps::Describe(*shown) +
                               u"\nsteps:\n"_s + memosteps::Listing(shrunk);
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

QTEST_MAIN(TestMemoDiff)
#include "tst_memodiff.moc"

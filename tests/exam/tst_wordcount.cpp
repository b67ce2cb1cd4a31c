/*
 * Checks word counting and the pass verdict. Each fixed row goes to both CountWords and
 * StepwiseCountWords, and a random run compares the two on many mixed texts. The rows pin the
 * rules: blanks, tabs, line breaks and control characters below the blank are dropped at either
 * end; inside, one blank separates two words and each further blank in a run adds one; tabs, line
 * breaks and no-break spaces join the words beside them. The verdict reads only the typed-word
 * caption and passes above 90.
 */
#include "FakeExam.h"
#include "StepwiseCountWords.h"
#include "WordCount.h"

#include <QRandomGenerator>
#include <QTest>

using namespace exam;
using namespace Qt::StringLiterals;

class TestWordCount : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void counts_data();
    void counts();
    void agreesWithStepwiseCutting();
    void verdict_data();
    void verdict();
};

void TestWordCount::counts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("words");

    const QString nbsp(QChar(0x00A0));
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("only blanks, tabs, line breaks") << u" \t\r\n  \r\n\t"_s << 0;
    QTest::newRow("controls trimmed, DEL a word") << u"\x01\x1f kelime \x7f\x02"_s << 2;
    QTest::newRow("one word") << u"kelime"_s << 1;
    QTest::newRow("one long word") << QString(100'000, u'a') << 1;
    QTest::newRow("one blank") << u"bir iki"_s << 2;
    QTest::newRow("two blanks") << u"bir  iki"_s << 3;
    QTest::newRow("five blanks") << u"bir     iki"_s << 6;
    QTest::newRow("blanks and breaks around") << u"  \t\r\nbir iki\r\n \t "_s << 2;
    QTest::newRow("trailing line end") << u"bir iki üç\r\n"_s << 3;
    QTest::newRow("line break joins") << u"bir\r\niki"_s << 1;
    QTest::newRow("blank then line break") << u"bir \r\niki"_s << 2;
    QTest::newRow("blank, line break, blank") << u"bir \r\n iki"_s << 3;
    QTest::newRow("tab joins") << u"bir\tiki"_s << 1;
    QTest::newRow("lone hyphen is a word") << u"bir - iki"_s << 3;
    QTest::newRow("Turkish letters") << u"Çağrı ışığı söğüt ĞÜŞİÖÇ"_s << 4;
    QTest::newRow("no-break space joins") << u"bir"_s + nbsp + u"iki"_s << 1;
    QTest::newRow("lone no-break space") << nbsp << 1;
    QTest::newRow("byte-order mark is a word character") << u"\uFEFFbir iki"_s << 2;
    QTest::newRow("surrogate pair") << u"\U0001F600 bir"_s << 2;
}

void TestWordCount::counts() {
    QFETCH(QString, text);
    QFETCH(int, words);
    // A copy of its own, to show that counting leaves the text as it was.
    const QString before = text; // NOLINT(performance-unnecessary-copy-initialization)
    QCOMPARE(CountWords(text), words);
    QCOMPARE(StepwiseCountWords(text), words);
    QCOMPARE(text, before);
}

void TestWordCount::agreesWithStepwiseCutting() {
    // Runs of every separator-like character, in every mix, at both ends and inside.
    const QString alphabet = u"  \t\r\n\u00A0aZ-.,çğıİöşüÇĞÖŞÜ\x01\x1f\x7f"_s;
    // A fixed seed makes every run test the same texts, so a reported text can be tried again.
    QRandomGenerator random(20261211);
    for (int round = 0; round < 20'000; ++round) {
        // Lengths run from 0 to 39, since bounded excludes its upper limit.
        const int length = random.bounded(0, 40);
        QString text;
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(alphabet.size()));
        if (CountWords(text) != StepwiseCountWords(text))
            QFAIL(qPrintable(u"differs on \"%1\""_s.arg(text.toHtmlEscaped())));
    }
}

void TestWordCount::verdict_data() {
    QTest::addColumn<QString>("examText");
    QTest::addColumn<int>("typedWords");
    QTest::addColumn<QString>("verdict");

    QTest::newRow("90 fails") << u"a b c"_s << 90 << FailText;
    QTest::newRow("91 passes") << u"a b c"_s << 91 << PassText;
    QTest::newRow("empty answer fails") << u"a b c"_s << 0 << FailText;
    // With an empty exam text, 91 typed words still pass.
    QTest::newRow("the exam text is not compared") << QString() << 91 << PassText;
}

void TestWordCount::verdict() {
    QFETCH(QString, examText);
    QFETCH(int, typedWords);
    QFETCH(QString, verdict);

    FakeWindow window;
    window.examText = examText;
    window.setCaption(Label::TypedWords, QString::number(typedWords));
    // Clearing the log after setting the caption leaves only ApplyVerdict's own calls in it.
    window.log.clear();
    ApplyVerdict(window);
    QCOMPARE(window.captions.value(Label::Verdict), verdict);
    // ApplyVerdict reads the TypedWords caption, then writes the verdict, and reads nothing else.
    QCOMPARE(window.log, QStringList({u"read TypedWords"_s, u"caption Verdict "_s + verdict}));
}

QTEST_GUILESS_MAIN(TestWordCount)
#include "tst_wordcount.moc"

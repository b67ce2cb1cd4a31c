// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window on the offscreen platform with a 1 Mi-character answer beside a 10 Mi-character
// exam text: a key press in the answer area until it is painted (target: under 16 ms), and the end
// of an exam, from the ending tick until the result is painted (target: under 100 ms). The answer
// is either lines of prose or one paragraph. Each press and each end is timed on its own; the
// counters give the median and the slowest, beside Google Benchmark's mean.
#include "FakeExam.h"
#include "Fonts.h"
#include "Form1Controls.h"
#include "Unit1.h"
#include "WordCount.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype AnswerCharacters = qsizetype(1) << 20;
constexpr qsizetype ExamTextCharacters = qsizetype(10) << 20;
constexpr int LineLength = 70;

using Stopwatch = std::chrono::steady_clock;

double Milliseconds(Stopwatch::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Turkish prose, `lineLength` characters to a line joined by CR LF, or one paragraph when 0.
QString Prose(qsizetype size, int lineLength) {
    static const QString words[] = {
        u"sınav"_s, u"metin"_s,   u"öğrenci"_s, u"yazı"_s,    u"ve"_s,
        u"bir"_s,   u"çalışma"_s, u"başarı"_s,  u"günü"_s,    u"İstanbul"_s,
        u"şehir"_s, u"için"_s,    u"ağaç"_s,    u"ılık"_s,    u"güneş"_s,
        u"memur"_s, u"dosyası"_s, u"kâtip"_s,   u"daktilo"_s, u"kelimeler"_s,
    };
    QRandomGenerator random(7);
    QString text;
    text.reserve(size + 32);
    qsizetype lineStart = 0;
    while (text.size() < size) {
        text += words[random.bounded(int(std::size(words)))];
        if (lineLength > 0 && text.size() - lineStart >= lineLength) {
            text += u"\r\n"_s;
            lineStart = text.size();
        } else {
            text += u' ';
        }
    }
    text.truncate(size);
    return text;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget)
        : QObject(widget) {
        widget->installEventFilter(this);
    }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

// Runs the event loop until `counter` has seen a paint after `before`; false if none came.
bool ProcessUntilPainted(const PaintCounter& counter, int before) {
    for (int round = 0; round < 10000 && counter.count() == before; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return counter.count() != before;
}

// The real main window, shown, its exam text loaded and an exam started.
struct Window {
    FakeClock clock;
    TForm1 form{clock, exam::TimeDisplay(u"HH:mm:ss"_s)};
    Form1Controls ui{form};
    PaintCounter* answerPaints = new PaintCounter(ui.suiMemo1->viewport());
    PaintCounter* windowPaints = new PaintCounter(ui.suiForm1);
    PaintCounter* resultPaints = new PaintCounter(ui.AdvSmoothPanel2);

    Window() {
        clock.set(QDate(2026, 12, 11), QTime(10, 0));
        form.show();
        form.activateWindow();
        (void)QTest::qWaitForWindowActive(&form);
        (void)QTest::qWaitForWindowExposed(&form);
        form.replaceExamText(Prose(ExamTextCharacters, LineLength));
        startExam();
    }
    void startExam() {
        ui.XiButton1->click();
        QCoreApplication::processEvents();
    }
    // A key typed at the end of the answer, as a candidate does until the exam ends: the answer
    // has changed since it was last read.
    void typeIntoAnswer() {
        QTest::keyClick(ui.suiMemo1, Qt::Key_A);
        QCoreApplication::processEvents();
    }
    void setAnswer(int lineLength) {
        ui.suiMemo1->setText(Prose(AnswerCharacters, lineLength));
        ui.suiMemo1->moveCursor(QTextCursor::End);
        ui.suiMemo1->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }
};

// Made at first use, ended by main while the application still stands.
std::unique_ptr<Window> theWindow;

Window& TheWindow() {
    if (!theWindow)
        theWindow = std::make_unique<Window>();
    return *theWindow;
}

void ReportTimes(benchmark::State& state, std::vector<double> times) {
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["max_ms"] = times.back();
}

// One key press at the end of the answer, until the answer area has painted it.
void KeyPressPainted(benchmark::State& state) {
    Window& window = TheWindow();
    window.setAnswer(int(state.range(0)));
    TsuiMemo* answer = window.ui.suiMemo1;
    std::vector<double> times;
    for (auto _ : state) {
        const int before = window.answerPaints->count();
        const auto start = Stopwatch::now();
        QTest::keyClick(answer, Qt::Key_A);
        const bool painted = ProcessUntilPainted(*window.answerPaints, before);
        const auto elapsed = Stopwatch::now() - start;
        if (!painted) {
            state.SkipWithError("the key press was not painted");
            break;
        }
        times.push_back(Milliseconds(elapsed));
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    }
    state.SetLabel(state.range(0) > 0 ? "lines of prose" : "one paragraph");
    ReportTimes(state, std::move(times));
}
BENCHMARK(KeyPressPainted)
    ->Arg(LineLength)
    ->Arg(0)
    ->ArgName("lineLength")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// The tick that ends an exam: both memos read, both counted, the result shown and painted. A key
// is typed into the answer before each ending tick, so the answer is read afresh while the exam
// text is read as it was kept when it was loaded. The counters also give what reading each memo
// and counting both take on their own, timed once more.
void ExamEnd(benchmark::State& state) {
    Window& window = TheWindow();
    window.setAnswer(int(state.range(0)));
    TForm1& form = window.form;
    std::vector<double> times;
    for (auto _ : state) {
        window.startExam();
        window.typeIntoAnswer();
        window.clock.advanceMs(qint64(exam::ExamDurationMinutes) * 60'000 + 1000);
        const int before = window.resultPaints->count();
        const auto start = Stopwatch::now();
        Q_EMIT form.Timer1->OnTimer(form.Timer1);
        const bool painted = ProcessUntilPainted(*window.resultPaints, before);
        const auto elapsed = Stopwatch::now() - start;
        if (!painted || form.Timer1->enabled()) {
            state.SkipWithError("the tick did not end the exam");
            break;
        }
        times.push_back(Milliseconds(elapsed));
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    }
    state.SetLabel(state.range(0) > 0 ? "lines of prose" : "one paragraph");
    ReportTimes(state, std::move(times));

    window.startExam();
    window.typeIntoAnswer();
    const auto readStart = Stopwatch::now();
    const QString examText = form.memoText(exam::Memo::ExamText);
    const auto answerStart = Stopwatch::now();
    const QString answerText = form.memoText(exam::Memo::Answer);
    const auto countStart = Stopwatch::now();
    benchmark::DoNotOptimize(exam::CountWords(examText) + exam::CountWords(answerText));
    const auto countEnd = Stopwatch::now();
    state.counters["read_exam_text_ms"] = Milliseconds(answerStart - readStart);
    state.counters["read_answer_ms"] = Milliseconds(countStart - answerStart);
    state.counters["count_ms"] = Milliseconds(countEnd - countStart);
    window.startExam();
}
BENCHMARK(ExamEnd)
    ->Arg(LineLength)
    ->Arg(0)
    ->ArgName("lineLength")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    RegisterFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theWindow.reset();
    return 0;
}

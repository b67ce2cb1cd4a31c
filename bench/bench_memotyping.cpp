// How long a key press in the answer area takes, painted, with a long answer beside a long exam
// text. Not a test: run it by hand (it needs Google Benchmark and a platform, e.g. offscreen).
#include "Fonts.h"
#include "TsuiMemo.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Turkish words, `lineLength` characters to a line, or one paragraph when it is 0.
QString Words(qsizetype size, int lineLength) {
    static const QString words[] = {u"kelime"_s, u"sınav"_s, u"başarı"_s,
                                    u"yazı"_s,   u"metin"_s, u"öğrenci"_s};
    QString text;
    text.reserve(size + 16);
    qsizetype lineStart = 0;
    for (int i = 0; text.size() < size; ++i) {
        text += words[i % 6];
        if (lineLength > 0 && text.size() - lineStart > lineLength) {
            text += u"\r\n"_s;
            lineStart = text.size();
        } else {
            text += u' ';
        }
    }
    return text;
}

// The two memos as the window has them, the exam text already loaded.
struct Window {
    QWidget frame;
    TsuiMemo* answer = new TsuiMemo(&frame);
    TsuiMemo* exam = new TsuiMemo(&frame);

    Window() {
        frame.resize(1044, 632);
        answer->setGeometry(11, 50, 1027, 244);
        exam->setGeometry(11, 352, 1027, 270);
        exam->setFont(PixelFont(u"Tahoma"_s, 16, true));
        frame.show();
        (void)QTest::qWaitForWindowExposed(&frame);
        exam->setText(Words(10 << 20, 100));
    }
};

Window& TheWindow() {
    static Window window;
    return window;
}

void KeyPressAtTheEnd(benchmark::State& state) {
    Window& window = TheWindow();
    window.answer->setText(Words(1 << 20, int(state.range(0))));
    window.answer->moveCursor(QTextCursor::End);
    window.answer->setFocus();
    for (auto _ : state) {
        QTest::keyClick(window.answer, Qt::Key_A);
        window.answer->viewport()->repaint();
    }
}
BENCHMARK(KeyPressAtTheEnd)
    ->Arg(0)
    ->Arg(100)
    ->ArgName("lineLength")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2000);

void LoadExamText(benchmark::State& state) {
    Window& window = TheWindow();
    const QString text = Words(10 << 20, int(state.range(0)));
    for (auto _ : state) {
        window.exam->setText(text);
        window.exam->viewport()->repaint();
    }
}
BENCHMARK(LoadExamText)->Arg(0)->Arg(100)->ArgName("lineLength")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    RegisterFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

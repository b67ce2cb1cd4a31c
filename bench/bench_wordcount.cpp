// CountWords against the memory-read limit (a pass that only sums the characters) on 1 and
// 64 Mi characters of text, and the step-by-step cutting on 8 to 64 KiB to show its quadratic
// growth.
#include "StepwiseCountWords.h"
#include "WordCount.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include <map>
#include <numeric>

namespace {

// Turkish-looking prose: words of 1 to 12 letters, single blanks, a line end now and then.
QString MakeText(qsizetype characters) {
    static const QString letters = QStringLiteral("abcçdefgğhıijklmnoöprsştuüvyzABCÇDEĞİÖŞÜ");
    QRandomGenerator random(42);
    QString text;
    text.reserve(characters + 16);
    while (text.size() < characters) {
        const int length = random.bounded(1, 13);
        for (int i = 0; i < length; ++i)
            text += letters.at(random.bounded(letters.size()));
        text += random.bounded(12) == 0 ? QStringLiteral("\r\n") : QStringLiteral(" ");
    }
    text.truncate(characters);
    return text;
}

const QString& Text(qsizetype characters) {
    static std::map<qsizetype, QString> cache;
    auto [it, inserted] = cache.try_emplace(characters);
    if (inserted)
        it->second = MakeText(characters);
    return it->second;
}

void BM_CountWords(benchmark::State& state) {
    const QString& text = Text(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(exam::CountWords(text));
    state.SetBytesProcessed(state.iterations() * state.range(0) * qsizetype(sizeof(char16_t)));
}

// What it costs just to read every character once: the floor for any counting pass.
void BM_ReadOnlySum(benchmark::State& state) {
    const QString& text = Text(state.range(0));
    for (auto _ : state) {
        const char16_t* data = QStringView(text).utf16();
        benchmark::DoNotOptimize(std::accumulate(data, data + text.size(), 0u));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * qsizetype(sizeof(char16_t)));
}

void BM_StepwiseCountWords(benchmark::State& state) {
    const QString& text = Text(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(StepwiseCountWords(text));
    state.SetBytesProcessed(state.iterations() * state.range(0) * qsizetype(sizeof(char16_t)));
}

} // namespace

BENCHMARK(BM_CountWords)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadOnlySum)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepwiseCountWords)
    ->RangeMultiplier(2)
    ->Range(8 << 10, 64 << 10)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

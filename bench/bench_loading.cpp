// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading a 64 MiB exam text file (read whole, line ends made CR LF, bytes decoded) against only
// reading the same file into memory, the floor for any load. Target: at most twice the read.
// Three files: Windows-1254 with CR LF line ends, UTF-8 with LF line ends, and ASCII with LF.
#include "ExamFile.h"
#include "TextLoading.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr qsizetype FileBytes = qsizetype(64) << 20;
// Above the memo's own capacity: this measures the load path, not what the area accepts.
constexpr qsizetype BenchCapacity = qsizetype(128) << 20;

enum Kind : std::uint8_t { Windows1254CrLf, Utf8Lf, AsciiLf, KindCount };

// Letters of Turkish prose with their share in a thousand letters, so that a text holds about as
// many letters above 0x7F as a real one (one in eight).
struct Letter {
    char16_t letter;
    int share;
};
constexpr Letter TurkishLetters[] = {
    {u'a', 119}, {u'b', 28}, {u'c', 10}, {u'ç', 12}, {u'd', 47}, {u'e', 89}, {u'f', 5},  {u'g', 13},
    {u'ğ', 11},  {u'h', 12}, {u'ı', 51}, {u'i', 86}, {u'j', 1},  {u'k', 47}, {u'l', 59}, {u'm', 38},
    {u'n', 75},  {u'o', 25}, {u'ö', 8},  {u'p', 9},  {u'r', 67}, {u's', 30}, {u'ş', 18}, {u't', 30},
    {u'u', 32},  {u'ü', 19}, {u'v', 10}, {u'y', 33}, {u'z', 15},
};

char16_t DrawLetter(QRandomGenerator& random, bool ascii) {
    int total = 0;
    for (const Letter& l : TurkishLetters)
        total += l.share;
    for (;;) {
        int draw = random.bounded(total);
        for (const Letter& l : TurkishLetters) {
            draw -= l.share;
            if (draw < 0) {
                if (!ascii || l.letter < 0x80)
                    return l.letter;
                break;
            }
        }
    }
}

// Turkish prose: words of 1 to 12 letters, one in ten capitalised, lines of about 70 characters.
QByteArray MakeBytes(Kind kind) {
    const QString lineEnd = kind == Windows1254CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringEncoder encoder(kind == Windows1254CrLf ? "windows-1254" : "UTF-8");
    QRandomGenerator random(42);
    QByteArray bytes;
    bytes.reserve(FileBytes + 4096);
    while (bytes.size() < FileBytes) {
        QString line;
        while (line.size() < 70) {
            const int length = random.bounded(1, 13);
            for (int i = 0; i < length; ++i) {
                char16_t letter = DrawLetter(random, kind == AsciiLf);
                if (i == 0 && random.bounded(10) == 0)
                    letter = letter == u'i' ? u'İ' : letter == u'ı' ? u'I' : QChar::toUpper(letter);
                line += QChar(letter);
            }
            line += u' ';
        }
        line += lineEnd;
        bytes += encoder.encode(line);
    }
    // Cut where no UTF-8 character is split.
    qsizetype end = FileBytes;
    while (static_cast<uchar>(bytes.at(end)) >= 0x80)
        --end;
    bytes.truncate(end);
    return bytes;
}

const QString& FilePath(Kind kind) {
    static QTemporaryDir dir;
    static std::array<QString, KindCount> paths;
    if (paths[kind].isEmpty()) {
        if (!dir.isValid()) {
            std::fprintf(stderr, "no temporary folder\n");
            std::exit(1);
        }
        paths[kind] = dir.filePath(QStringLiteral("exam-%1.txt").arg(int(kind)));
        QFile file(paths[kind]);
        const QByteArray bytes = MakeBytes(kind);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(paths[kind]));
            std::exit(1);
        }
    }
    return paths[kind];
}

const char* Label(Kind kind) {
    switch (kind) {
    case Windows1254CrLf:
        return "Windows-1254, CR LF";
    case Utf8Lf:
        return "UTF-8, LF";
    case AsciiLf:
        return "ASCII, LF";
    case KindCount:
        break;
    }
    return "";
}

// Reading into a fresh buffer: the floor as a program meets it, page faults of the new memory
// included. Where faults are dear (some virtual machines), this floor is high, so the same read
// into memory advised for large pages, as the load does for its text, is measured beside it.
void ReadOnly(benchmark::State& state, bool largePages) {
    const auto kind = static_cast<Kind>(state.range(0));
    const QString& path = FilePath(kind);
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            state.SkipWithError("cannot open");
            break;
        }
        QByteArray bytes(file.size(), Qt::Uninitialized);
        if (largePages)
            exam::PrepareLargeBuffer(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(file.read(bytes.data(), bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetLabel(Label(kind));
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void BM_ReadOnly(benchmark::State& state) {
    ReadOnly(state, false);
}

void BM_ReadOnlyLargePages(benchmark::State& state) {
    ReadOnly(state, true);
}

void BM_LoadExamTextFile(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    const QString& path = FilePath(kind);
    for (auto _ : state) {
        const QString text = exam::ReadExamTextFile(path, BenchCapacity);
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetLabel(Label(kind));
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

} // namespace

BENCHMARK(BM_ReadOnly)->DenseRange(0, KindCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOnlyLargePages)->Arg(Windows1254CrLf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadExamTextFile)->DenseRange(0, KindCount - 1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

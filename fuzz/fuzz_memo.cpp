// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes, read as an edit sequence (three bytes a step), done to the answer and the exam-text
// memo and to plain editors beside them: the run aborts at the first step after which a memo
// differs from its plain editor, and prints the sequence shrunk. Differences already known and
// tolerated (MemoSteps.cpp) go on from a fresh window, as in the test.
#include "MemoSteps.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Long sequences add little a shorter one does not, and cost a window's worth of steps each.
constexpr qsizetype MostSteps = 400;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // One application for the whole run, on a platform with no display that drags text.
    qputenv("QT_QPA_PLATFORM", memosteps::Platform);
    static auto* application = new QApplication(*argc, *argv);
    Q_UNUSED(application);
    // The faces and the font system's caches are made once, here, and not taken for a leak of
    // the first input.
    memosteps::Run(memosteps::Generate(1, 40));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QList<memosteps::Step> steps =
        memosteps::Decode(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (steps.size() > MostSteps)
        steps.resize(MostSteps);
    const std::optional<memosteps::Difference> difference = memosteps::Run(steps);
    if (!difference)
        return 0;
    const QList<memosteps::Step> shrunk = memosteps::Shrink(steps, *difference);
    const std::optional<memosteps::Difference> shown = memosteps::Run(shrunk);
    std::fprintf(stderr, "%s\nsteps:\n%s",
                 qPrintable(memosteps::Describe(shown.value_or(*difference))),
                 qPrintable(memosteps::Listing(shrunk)));
    std::abort();
}

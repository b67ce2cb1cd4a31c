// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Edit sequences run on a memo and on a plain editor in lockstep, compared after every step.
// A sequence comes from a seed (the test) or from bytes (the fuzzer); a sequence that makes the
// two differ is shrunk to a short one and printed as a numbered list of steps.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QPlainTextEdit;
class QWidget;
class TsuiMemo;

namespace memosteps {

// The platform the runs need, set before the application is made: a text dragged within an area
// is dragged in an event loop of its own (QDrag::exec), which the offscreen platform ends at once,
// with nothing dropped. The minimal one runs it, and takes its fonts from the system as the
// offscreen one does.
inline constexpr char Platform[] = "minimal:enable_fonts";

// One thing a user or the program does to the pair that has the focus: a kind from the table in
// MemoSteps.cpp, and a number that kind reads its details from (which word, key, place, text).
struct Step {
    std::uint8_t kind = 0;
    std::uint16_t arg = 0;
};

QString Describe(const Step& step);

// Steps drawn from a fixed generator, biased towards the places where pieces are cut and joined.
QList<Step> Generate(std::uint32_t seed, int count);
// Three bytes a step; any bytes make a sequence.
QList<Step> Decode(QByteArrayView bytes);
QByteArray Encode(const QList<Step>& steps);

// Where memo and plain editor first went apart: after which step (0-based), in what, and the two
// values.
struct Difference {
    int step = -1;
    QString what; // the area, then the field
    QString memo;
    QString reference;
    QString field;
    // The known difference it is (see KnownDifferences in MemoSteps.cpp), while that is tolerated.
    QString known;
};
QString Describe(const Difference& difference);

// Pieces of about this many characters in the answer and the exam-text memo: cuts and joins at
// almost every edit.
struct Pieces {
    int answer = 8;
    int examText = 13;
};

// Runs `steps` from a fresh window and returns the first difference, if any; `described` gets
// each step done, with the area it went to and the positions it was given. A tolerated known
// difference is not returned: the run goes on from a fresh window, and `known` gets its name.
std::optional<Difference> Run(const QList<Step>& steps, Pieces pieces = {},
                              QStringList* described = nullptr, QStringList* known = nullptr);

// The steps as they were done, numbered from 1, one a line.
QString Listing(const QList<Step>& steps, Pieces pieces = {});

// A shorter sequence that still gives a difference in the same thing: chunks, then single steps,
// are dropped while the run from scratch still differs.
QList<Step> Shrink(QList<Step> steps, const Difference& found, Pieces pieces = {});

} // namespace memosteps

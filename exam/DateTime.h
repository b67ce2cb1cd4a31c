// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>

namespace exam {

// A point in time as a day count: the integer part counts days since 30 December 1899, the
// fraction is the time of day. The exam compares these, so an exam that runs across midnight
// still ends three minutes after it started.
using TDateTime = double;

constexpr double MinutesPerDay = 1440.0;
constexpr double MillisecondsPerDay = 86'400'000.0;

TDateTime ToDateTime(const QDateTime& local);
TDateTime ToDateTime(QDate date, QTime time);

// The local clock, read afresh at every use. Tests replace it with one they can set.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TDateTime now() const = 0;
};

// Local date and time from the system clock, to the millisecond.
class SystemClock final : public Clock {
public:
    TDateTime now() const override;
};

} // namespace exam

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DateTime.h"

namespace exam {

namespace {
// Day zero of the count; a date before it gives a negative day number.
const QDate DayZero(1899, 12, 30);
}

TDateTime ToDateTime(QDate date, QTime time) {
    // Noon on 31 December 1899 gives 1 day plus 43,200,000 / 86,400,000, so 1.5.
    return static_cast<double>(DayZero.daysTo(date)) +
           static_cast<double>(time.msecsSinceStartOfDay()) / MillisecondsPerDay;
}

TDateTime ToDateTime(const QDateTime& local) {
    return ToDateTime(local.date(), local.time());
}

TDateTime SystemClock::now() const {
    return ToDateTime(QDateTime::currentDateTime());
}

} // namespace exam

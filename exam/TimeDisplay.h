// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DateTime.h"

#include <QString>

namespace exam {

// The time of day of a date-time, without the date, in the long time format of the user's
// regional settings. The format is taken once, when the program starts, and kept.
class TimeDisplay {
public:
    explicit TimeDisplay(const QString& qtFormat);

    // The regional long time format as it stands now, or "HH:mm:ss" when it cannot be had.
    static TimeDisplay fromRegionalSettings();

    // Rounded to the millisecond, then shown to the whole second: 10:02:59.9996 shows 10:03:00.
    QString format(TDateTime moment) const;

private:
    QString m_format;
};

// The regional long time format, in QTime's notation; empty when the platform gives none that
// can be used. One small function per platform.
QString RegionalLongTimeFormat();

// C library notation ("%H:%M:%S", "%r") to QTime's ("HH:mm:ss"); empty for what it cannot read.
QString QtTimeFormatFromStrftime(const QString& posix);

// Windows' regional notation ("HH:mm:ss", "h:mm:ss tt", 'quoted' text) to QTime's; empty for
// what it cannot read.
QString QtTimeFormatFromWindows(const QString& picture);

// Drops the time-zone fields ("t", "tttt") that Qt's locale formats carry.
QString WithoutTimeZone(const QString& qtFormat);

} // namespace exam

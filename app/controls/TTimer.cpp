// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TTimer.h"

// Wraps a QTimer whose every timeout is re-emitted as OnTimer with this object as sender;
// setEnabled starts the inner timer only while it is stopped and reports whether it then runs.
TTimer::TTimer(QObject* parent)
    : QObject(parent) {
    m_timer.setInterval(DefaultInterval);
    // A precise timer keeps millisecond accuracy, so one-second ticks do not drift.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { Q_EMIT OnTimer(this); });
}

bool TTimer::setEnabled(bool on) {
    if (!on) {
        m_timer.stop();
        return true;
    }
    if (!m_timer.isActive())
        m_timer.start();
    // Success is read back from the timer rather than assumed.
    return m_timer.isActive();
}

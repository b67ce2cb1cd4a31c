// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>

// A timer that is simply on or off. Switching on a running timer leaves its rhythm alone (a
// plain QTimer::start() would restart the interval); switching on a stopped one starts a new
// rhythm whose first tick comes one interval later.
class TTimer : public QObject {
    Q_OBJECT

public:
    static constexpr int DefaultInterval = 1000;

    explicit TTimer(QObject* parent = nullptr);

    bool enabled() const { return m_timer.isActive(); }
    // False when the window system had no timer to give; the timer then stays off.
    [[nodiscard]] bool setEnabled(bool on);
    // Milliseconds to the next tick, or -1 while off.
    int remainingTime() const { return m_timer.remainingTime(); }

Q_SIGNALS:
    void OnTimer(QObject* sender);

private:
    QTimer m_timer;
};

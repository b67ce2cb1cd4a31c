// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExamRun.h"

#include "WordCount.h"

namespace exam {

ExamRun::ExamRun(const Clock& clock, TimeDisplay display)
    : m_clock(clock)
    , m_display(std::move(display)) {}

void ExamRun::start(ExamWindow& window) {
    window.setPanelVisible(Panel::Clock, true);
    window.setPanelVisible(Panel::Result, false);
    window.setAnswerEnabled(true);
    // A refused timer ends the start here: the end time and the time labels keep their values.
    window.setTimerOn(true);
    m_examEndTime = (m_clock.now() * MinutesPerDay + ExamDurationMinutes) / MinutesPerDay;
    // The start label reads the clock again, so it may show one second more than end - 3 min.
    window.setCaption(Label::StartTime, StartTimePrefix + m_display.format(m_clock.now()));
    window.setCaption(Label::EndTime, EndTimePrefix + m_display.format(m_examEndTime));
}

void ExamRun::tick(ExamWindow& window) {
    window.setCaption(Label::Clock, m_display.format(m_clock.now()));
    // The wall clock decides, not the number of ticks: a clock set forward ends the exam at the
    // next tick, a clock set back makes it last longer.
    if (m_clock.now() < m_examEndTime)
        return;
    end(window);
}

void ExamRun::end(ExamWindow& window) {
    window.setAnswerEnabled(false);
    window.setPanelVisible(Panel::Clock, false);
    window.setTimerOn(false);
    window.setPanelVisible(Panel::Result, true);
    window.setCaption(Label::TotalWords,
                      QString::number(CountWords(window.memoText(Memo::ExamText))));
    window.setCaption(Label::TypedWords,
                      QString::number(CountWords(window.memoText(Memo::Answer))));
    ApplyVerdict(window);
}

} // namespace exam

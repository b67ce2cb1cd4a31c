#pragma once

#include "DateTime.h"
#include "ExamWindow.h"
#include "TimeDisplay.h"

namespace exam {

constexpr int ExamDurationMinutes = 3;

inline const QString StartTimePrefix = QStringLiteral("Başlangıç Saati : ");
inline const QString EndTimePrefix = QStringLiteral("Bitiş Saati : ");

// The exam's clock. A start opens the answer area for three minutes; each tick shows the time and,
// at the first tick at or after the end, locks the answer area and writes the counts and the
// verdict. The exam's state is what the window shows, together with the end time kept here.
class ExamRun {
public:
    ExamRun(const Clock& clock, TimeDisplay display);

    // Starts an exam in any state; a start while running begins the three minutes again.
    void start(ExamWindow& window);
    // Shows the time; ends the exam once its time is up.
    void tick(ExamWindow& window);

    // Zero until the first start; the end of an exam leaves it as it was.
    TDateTime ExamEndTime() const { return m_examEndTime; }

private:
    void end(ExamWindow& window);

    const Clock& m_clock;
    TimeDisplay m_display;
    TDateTime m_examEndTime = 0;
};

} // namespace exam

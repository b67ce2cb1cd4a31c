// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ExamWindow.h"

#include <QString>

namespace exam {

// The typed count must be greater than this to pass: 91 passes, 90 fails.
constexpr qint32 PassThreshold = 90;

inline const QString PassText = QStringLiteral("BAŞARDINIZ");
inline const QString FailText = QStringLiteral("BAŞARISIZ");

// Words are what blanks separate. Characters 0 to 32 are trimmed from both ends; inside, only
// the blank (32) separates, so a run of n blanks makes n + 1 words and a line break or a tab
// joins two words into one. Every character above 32 is a word character, the no-break space
// and all non-ASCII letters included. The answer is never compared with the exam text.
qint32 CountWords(QStringView text);

// Reads the typed count back from its label and writes "BAŞARDINIZ" or "BAŞARISIZ" into the
// verdict label, so the verdict always agrees with the count the result panel shows.
void ApplyVerdict(ExamWindow& window);

} // namespace exam

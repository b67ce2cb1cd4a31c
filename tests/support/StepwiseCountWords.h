// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The word count done the slow, literal way: trim characters 0 to 32 from both ends, then cut
// the text up to and including its first blank again and again, counting each cut, and count
// what is left as one more word. CountWords must agree with it on every text.
inline qint32 StepwiseCountWords(QString text) {
    qsizetype first = 0;
    while (first < text.size() && text.at(first).unicode() <= 32)
        ++first;
    qsizetype last = text.size();
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    text = text.mid(first, last - first);
    qint32 count = 0;
    for (qsizetype blank = text.indexOf(u' '); blank >= 0; blank = text.indexOf(u' ')) {
        text.remove(0, blank + 1);
        ++count;
    }
    if (!text.isEmpty())
        ++count;
    return count;
}

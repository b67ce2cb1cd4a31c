// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WordCount.h"

#include "ExamError.h"

#include <algorithm>

namespace exam {

using namespace Qt::StringLiterals;

namespace {
constexpr bool IsTrimmable(char16_t c) {
    return c <= u' ';
}
} // namespace

qint32 CountWords(QStringView text) {
    const char16_t* begin = text.utf16();
    const char16_t* end = begin + text.size();
    while (begin != end && IsTrimmable(*begin))
        ++begin;
    while (end != begin && IsTrimmable(end[-1]))
        --end;
    if (begin == end)
        return 0;
    // After trimming, every blank separates one more word; this equals cutting the text at its
    // first blank again and again. The memo's capacity keeps the count within 32 bits.
    // Counted in pieces with a 32-bit counter, which the compiler turns into vector code; a 64-bit
    // counter over the whole text runs at a quarter of the speed.
    constexpr qsizetype Piece = qsizetype(1) << 20;
    qsizetype blanks = 0;
    for (const char16_t* piece = begin; piece != end;) {
        const qsizetype size = std::min(qsizetype(end - piece), Piece);
        quint32 inPiece = 0;
        for (qsizetype i = 0; i < size; ++i)
            inPiece += piece[i] == u' ';
        blanks += inPiece;
        piece += size;
    }
    return static_cast<qint32>(blanks + 1);
}

void ApplyVerdict(ExamWindow& window) {
    const QString shown = window.caption(Label::TypedWords);
    bool ok = false;
    const int typed = shown.toInt(&ok);
    if (!ok)
        throw ExamError(u"'%1' is not a valid integer value"_s.arg(shown));
    window.setCaption(Label::Verdict, typed > PassThreshold ? PassText : FailText);
}

} // namespace exam

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes a file may hold, turned into exam text and checked against what the area must show:
// every line end CR LF, no NUL, one character per byte for Windows-1254, the same text as Qt's own
// decoders give, whatever pieces the bytes arrive in, and a word count that agrees with cutting
// the text blank by blank.
#include "CrLfLineEnds.h"
#include "ExamError.h"
#include "StepwiseCountWords.h"
#include "TextLoading.h"
#include "WordCount.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "does not hold: %s\n", what);
        std::abort();
    }
}

QString Decode(QStringDecoder& decoder, QByteArrayView bytes) {
    Require(decoder.isValid(), "Qt has a decoder for the code page");
    return decoder.decode(bytes);
}

qsizetype LoneLineEnds(QByteArrayView bytes) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        else if (bytes[i] == '\r' || bytes[i] == '\n')
            ++count;
    }
    return count;
}

constexpr auto Flags =
    QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const QString text = exam::DecodeExamText(bytes);

    for (qsizetype i = 0; i < text.size(); ++i) {
        Require(text[i] != u'\0', "no NUL in the text");
        if (text[i] == u'\r')
            Require(i + 1 < text.size() && text[i + 1] == u'\n', "every CR starts CR LF");
        if (text[i] == u'\n')
            Require(i > 0 && text[i - 1] == u'\r', "every LF ends CR LF");
    }

    const bool utf16 =
        size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF));
    QString expected;
    if (utf16) {
        QStringDecoder decoder(
            data[0] == 0xFF ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, Flags);
        const QString all = Decode(decoder, bytes);
        const qsizetype nul = all.indexOf(u'\0');
        expected = CrLfLineEnds(nul < 0 ? QStringView(all) : QStringView(all).first(nul));
    } else {
        const qsizetype nul = bytes.indexOf('\0');
        const QByteArrayView text8 = nul < 0 ? bytes : bytes.first(nul);
        QStringDecoder utf8(QStringConverter::Utf8, Flags);
        const QString asUtf8 = Decode(utf8, text8);
        const bool multiByte = asUtf8.size() < text8.size();
        if (!utf8.hasError() && multiByte) {
            expected = CrLfLineEnds(asUtf8);
        } else {
            QStringDecoder cp1254("windows-1254", Flags);
            expected = CrLfLineEnds(Decode(cp1254, text8));
            Require(text.size() == text8.size() + LoneLineEnds(text8),
                    "Windows-1254: one character per byte, one more per lone CR or LF");
        }
        Require(exam::CountWords(text) == exam::CountWords(QString::fromLatin1(text8)),
                "the word count of reading each byte as a character");
    }
    Require(text == expected, "the text Qt's own decoder gives");

    // The quadratic reference is kept to texts of a few kilobytes.
    if (text.size() <= 4096)
        Require(exam::CountWords(text) == StepwiseCountWords(text), "the step-by-step word count");

    // A file is decoded as it is read, a piece at a time: no cut between pieces may show.
    const qsizetype piece = 1 + (size > 0 ? data[size - 1] % 19 : 0);
    Require(exam::DecodeExamText(bytes, exam::MemoCapacity, 1) == text, "pieces of one byte");
    Require(exam::DecodeExamText(bytes, exam::MemoCapacity, piece) == text,
            "pieces of a few bytes");

    // The capacity is measured on the text, exactly.
    Require(exam::DecodeExamText(bytes, text.size()) == text, "a text that just fits is taken");
    if (!text.isEmpty()) {
        bool refused = false;
        try {
            exam::DecodeExamText(bytes, text.size() - 1);
        } catch (const exam::ExamError& error) {
            refused = error.message() == exam::CapacityExceededText;
        }
        Require(refused, "one character over the capacity is refused");
    }
    return 0;
}

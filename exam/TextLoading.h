// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ExamWindow.h"

#include <QByteArrayView>
#include <QString>

// Loading an exam text: the open dialog gives a path, the file is read whole, its bytes become
// text (line ends made CR LF, cut at the first NUL), and that text replaces the exam-text area in
// one step. Any failure before the replacement leaves the area as it was.
namespace exam {

// The longest exam text, in UTF-16 code units, that an exam takes; a longer one is refused with
// "Text exceeds memo capacity". It also keeps every word count within 32 bits.
constexpr qsizetype MemoCapacity = qsizetype(32) * 1024 * 1024;

// A UTF-8 character of three bytes is one code unit, so a file can hold three times as many bytes
// as its text has characters. Larger files are refused by their size alone, before any reading.
constexpr qsizetype MaxBytesPerCodeUnit = 3;

// The length of a file is taken as a 32-bit count, so files of 2 GiB or more are never read.
constexpr qint64 MaxExamFileBytes = qint64(0x7fffffff);

inline const QString CapacityExceededText = QStringLiteral("Text exceeds memo capacity");

// Files are read and decoded a piece at a time; a piece of this size stays in the processor's
// cache while it is decoded, and the system calls that fetch the pieces cost next to nothing.
constexpr qsizetype ReadPieceBytes = qsizetype(256) * 1024;

// The bytes of an exam text file as the area shows them. The text ends at the first NUL and every
// line end (CR LF, a lone CR, a lone LF; so LF CR and CR CR LF are two each) is written as CR LF;
// blanks, tabs and empty lines stay. The bytes are read as:
// - UTF-16, little or big endian, when they start with FF FE or FE FF; the text then ends at the
//   first U+0000 rather than the first NUL byte, which nearly every UTF-16 character holds;
// - UTF-8 when the bytes before the first NUL are valid UTF-8 and hold at least one multi-byte
//   character. Blanks and line ends are single bytes in UTF-8 and every other character stays a
//   word character, so the word count is that of reading each byte as a character;
// - otherwise Windows-1254, one character per byte for all 256 values.
// A byte-order mark is kept as U+FEFF. The bytes are taken pieceBytes at a time, as a file is
// read; the text is the same for every piece size. Throws ExamError(CapacityExceededText) when
// the text is longer than capacity, std::bad_alloc when memory runs out.
QString DecodeExamText(QByteArrayView bytes, qsizetype capacity = MemoCapacity,
                       qsizetype pieceBytes = ReadPieceBytes);

// Opens the file as OpenExamFile does (ExamFile.h: what others may do with it meanwhile, what is
// refused unread), reads it whole and decodes it as DecodeExamText does. A file that tells no
// length (those of /proc) is read to its end. The file is closed before this returns or throws.
// Throws ExamError with "Cannot open file \"<path>\". <reason>" (the reason OpenExamFile gives),
// with OutOfMemoryText (ExamError.h), or with CapacityExceededText, the latter for files too
// large for capacity before reading them.
QString ReadExamTextFile(const QString& path, qsizetype capacity = MemoCapacity);

// The load menu entry: runs the open dialog and, unless it is cancelled, replaces the exam-text
// area with the chosen file's text. Throws ExamError when the file cannot be loaded or memory runs
// out on the way (OutOfMemoryText); the area is then untouched.
void LoadExamText(ExamWindow& window);

} // namespace exam

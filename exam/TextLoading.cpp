// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextLoading.h"

#include "ExamError.h"
#include "ExamFile.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>

namespace exam {

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';

// Windows-1254 from 0x80 to 0xFF. The seven bytes the code page leaves undefined keep their own
// value as a C1 control, so every byte is one character and none is lost.
constexpr char16_t Cp1254High[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178, // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, // C8
    0x011E, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, // D0 Ğ
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x0130, 0x015E, 0x00DF, // D8 İ Ş
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, // E8
    0x011F, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, // F0 ğ
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0131, 0x015F, 0x00FF, // F8 ı ş
};

constexpr std::array<char16_t, 256> MakeCp1254() {
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 0x80; ++byte)
        table[byte] = static_cast<char16_t>(byte);
    for (int byte = 0x80; byte < 0x100; ++byte)
        table[byte] = Cp1254High[byte - 0x80];
    return table;
}
constexpr std::array<char16_t, 256> Cp1254 = MakeCp1254();

// Texts are scanned sixteen bytes at a time, as two words of eight. Most blocks hold no control
// byte (no NUL, no line end), so they are written sixteen characters at once.
using Word = quint64;
constexpr Word Ones = 0x0101010101010101ULL;
constexpr Word HighBits = Ones * 0x80;
constexpr int BlockBytes = 16;

// Byte k of the text is byte k of the word, counting from the low end, on every platform.
Word LoadWord(const uchar* bytes) {
    return qFromLittleEndian<Word>(bytes);
}

// The high bit of the bytes below 0x0E (NUL, LF, CR and a few others). Only the lowest bit set
// is sure: a borrow may mark bytes above it, which is all the scan needs.
constexpr Word ControlBytes(Word word) {
    return (word - Ones * 0x0E) & ~word & HighBits;
}

int FirstByteIndex(Word highBits) {
    return std::countr_zero(highBits) / 8;
}

// The bytes before the first one marked in either word of a block.
int BytesBefore(Word first, Word second) {
    return first ? FirstByteIndex(first) : second ? 8 + FirstByteIndex(second) : BlockBytes;
}

// Copies in and out of local arrays, so that compilers see no overlap and widen the block with
// vector instructions.
void WidenBlock(const uchar* bytes, char16_t* out) {
    uchar in[BlockBytes];
    char16_t wide[BlockBytes];
    std::memcpy(in, bytes, sizeof in);
    for (int k = 0; k < BlockBytes; ++k)
        wide[k] = in[k];
    std::memcpy(out, wide, sizeof wide);
}

void TranslateBlock(const uchar* bytes, char16_t* out) {
    for (int k = 0; k < BlockBytes; ++k)
        out[k] = Cp1254[bytes[k]];
}

// Where the text goes. It is never longer than the capacity allows, so a text that will not fit
// fails as soon as it overflows, not after it has been written whole.
struct Output {
    char16_t* const begin;
    char16_t* const end;
    char16_t* at = begin;

    // Room for a block of characters and a line end after it, written without a check.
    bool roomForBlock() const { return end - at >= BlockBytes + 2; }
    void put(char16_t c) {
        if (at == end)
            throw ExamError(CapacityExceededText);
        *at++ = c;
    }
    void putLineEnd() {
        put(CR);
        put(LF);
    }
};

// How far a piece of bytes got.
struct Progress {
    char16_t* at = nullptr; // the end of the text written so far
    qsizetype used = 0;     // the bytes after these wait for the next piece
    bool ended = false;     // a NUL ended the text
    bool notUtf8 = false;
};

// What the byte where a scan stopped means alike in both code pages.
enum class Stop : std::uint8_t {
    PieceDone, // the piece is used up, or a CR at its very end waits: an LF may begin the next
    TextEnded, // a NUL ends the text
    LineEnd,   // a line end, written as CR LF and passed
    Other,     // a byte the code page reads
};

Stop StopAt(const uchar* bytes, qsizetype size, bool last, qsizetype& i, Output& out) {
    if (i == size)
        return Stop::PieceDone;
    const uchar byte = bytes[i];
    if (byte == 0)
        return Stop::TextEnded;
    if (byte != '\r' && byte != '\n')
        return Stop::Other;
    if (byte == '\r' && i + 1 == size && !last)
        return Stop::PieceDone;
    out.putLineEnd();
    i += byte == '\r' && i + 1 < size && bytes[i + 1] == '\n' ? 2 : 1;
    return Stop::LineEnd;
}

// Copies a run of plain text, block by block: whole blocks of 16 bytes while none holds a byte
// that marks picks out, then the bytes before the first such byte. copy writes a whole block
// each time; the characters past that byte are written again after it.
template <typename Marks, typename Copy>
void CopyPlainRun(const uchar* bytes, qsizetype size, qsizetype& i, Output& out, Marks marks,
                  Copy copy) {
    while (i + BlockBytes <= size && out.roomForBlock()) {
        const int plain = BytesBefore(marks(LoadWord(bytes + i)), marks(LoadWord(bytes + i + 8)));
        copy(bytes + i, out.at);
        out.at += plain;
        i += plain;
        if (plain < BlockBytes)
            return;
    }
}

// How far the piece got, when the stop ends it.
std::optional<Progress> PieceEnd(Stop stop, const Output& out, qsizetype i) {
    if (stop == Stop::PieceDone)
        return Progress{out.at, i};
    if (stop == Stop::TextEnded)
        return Progress{out.at, i, true};
    return std::nullopt;
}

// Windows-1254, one character per byte, up to the first NUL. Before the last piece, a CR at its
// very end waits: an LF may begin the next one.
Progress WriteCp1254(const uchar* bytes, qsizetype size, bool last, Output out) {
    qsizetype i = 0;
    for (;;) {
        // Every byte gives at least one character, so a whole block fits. Every block goes
        // through the table: text read this way has a byte above 0x7F in most blocks, and
        // picking out the others would cost more in wrong guesses of the processor than it saves.
        CopyPlainRun(bytes, size, i, out, ControlBytes, TranslateBlock);
        const Stop stop = StopAt(bytes, size, last, i, out);
        if (const std::optional<Progress> end = PieceEnd(stop, out, i))
            return *end;
        if (stop == Stop::Other) {
            out.put(Cp1254[bytes[i]]);
            ++i;
        }
    }
}

// The length of the UTF-8 character that starts with lead and goes on with next, or 0 when these
// bytes cannot start one: no overlong forms, no surrogates, nothing above U+10FFFF.
int Utf8Length(uchar lead, uchar next) {
    if (lead < 0xC2)
        return 0;
    if (lead < 0xE0)
        return next >= 0x80 && next <= 0xBF ? 2 : 0;
    if (lead < 0xF0) {
        const uchar low = lead == 0xE0 ? 0xA0 : 0x80;
        const uchar high = lead == 0xED ? 0x9F : 0xBF;
        return next >= low && next <= high ? 3 : 0;
    }
    if (lead < 0xF5) {
        const uchar low = lead == 0xF0 ? 0x90 : 0x80;
        const uchar high = lead == 0xF4 ? 0x8F : 0xBF;
        return next >= low && next <= high ? 4 : 0;
    }
    return 0;
}

bool IsContinuation(uchar byte) {
    return (byte & 0xC0) == 0x80;
}

// UTF-8 up to the first NUL; stops at the first byte that breaks it. Before the last piece, a
// character cut by its end waits for the rest, and so does a CR at its very end. Text without a
// multi-byte character reads the same as Windows-1254.
Progress WriteUtf8(const uchar* bytes, qsizetype size, bool last, Output out) {
    qsizetype i = 0;
    for (;;) {
        // A run ends at a control byte or at the first byte of a multi-byte character.
        CopyPlainRun(
            bytes, size, i, out, [](Word word) { return ControlBytes(word) | (word & HighBits); },
            WidenBlock);
        const Stop stop = StopAt(bytes, size, last, i, out);
        if (const std::optional<Progress> end = PieceEnd(stop, out, i))
            return *end;
        if (stop == Stop::LineEnd)
            continue;
        const uchar lead = bytes[i];
        if (lead < 0x80) {
            out.put(lead);
            ++i;
            continue;
        }
        if (i + 1 == size)
            return {out.at, i, false, last};
        const int length = Utf8Length(lead, bytes[i + 1]);
        if (length == 0)
            return {out.at, i, false, true};
        if (i + length > size)
            return {out.at, i, false, last};
        if (length == 2) {
            out.put(static_cast<char16_t>(((lead & 0x1F) << 6) | (bytes[i + 1] & 0x3F)));
        } else if (length == 3) {
            if (!IsContinuation(bytes[i + 2]))
                return {out.at, i, false, true};
            out.put(static_cast<char16_t>(((lead & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) |
                                          (bytes[i + 2] & 0x3F)));
        } else {
            if (!IsContinuation(bytes[i + 2]) || !IsContinuation(bytes[i + 3]))
                return {out.at, i, false, true};
            const char32_t code = ((lead & 0x07) << 18) | ((bytes[i + 1] & 0x3F) << 12) |
                                  ((bytes[i + 2] & 0x3F) << 6) | (bytes[i + 3] & 0x3F);
            out.put(QChar::highSurrogate(code));
            out.put(QChar::lowSurrogate(code));
        }
        i += length;
    }
}

// Where the bytes come from: a file as it is read, or bytes already in memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to max bytes; fewer only at the end.
    virtual qsizetype read(uchar* into, qsizetype max) = 0;
    virtual void rewind() = 0;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(QByteArrayView bytes)
        : m_bytes(bytes) {}
    qsizetype read(uchar* into, qsizetype max) override {
        const qsizetype count = std::min(max, m_bytes.size() - m_at);
        if (count > 0)
            std::memcpy(into, m_bytes.data() + m_at, static_cast<size_t>(count));
        m_at += count;
        return count;
    }
    void rewind() override { m_at = 0; }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

QString OpenErrorText(const QString& path, QString reason) {
    // System texts end in a period and often a line break; the error box adds its own period.
    while (!reason.isEmpty() && QStringView(u" \r\n.").contains(reason.back()))
        reason.chop(1);
    return u"Cannot open file \""_s + path + u"\". "_s + reason;
}

// Reads no further than the length measured when the file was opened. A file that shrank since
// ends where it ends now.
class FileSource final : public ByteSource {
public:
    FileSource(QFile& file, const QString& path, qint64 length)
        : m_file(file)
        , m_path(path)
        , m_length(length)
        , m_left(length) {}
    qsizetype read(uchar* into, qsizetype max) override {
        qsizetype done = 0;
        while (done < max && m_left > 0) {
            const qint64 count = m_file.read(reinterpret_cast<char*>(into) + done,
                                             std::min<qint64>(max - done, m_left));
            if (count < 0)
                throw ExamError(OpenErrorText(m_path, m_file.errorString()));
            if (count == 0)
                m_left = 0;
            done += static_cast<qsizetype>(count);
            m_left -= count;
        }
        return done;
    }
    void rewind() override {
        if (!m_file.seek(0))
            throw ExamError(OpenErrorText(m_path, m_file.errorString()));
        m_left = m_length;
    }

private:
    QFile& m_file;
    const QString& m_path;
    const qint64 m_length;
    qint64 m_left;
};

// Reads the source once through, piece by piece, as UTF-8 or as Windows-1254. False when the
// bytes turn out not to be UTF-8. The piece buffer holds pieceBytes and the few bytes that wait.
bool ReadThrough(ByteSource& source, bool utf8, qsizetype pieceBytes, uchar* piece, Output& out) {
    qsizetype waiting = 0;
    for (;;) {
        const qsizetype count = source.read(piece + waiting, pieceBytes);
        const bool last = count < pieceBytes;
        const qsizetype size = waiting + count;
        const Progress progress =
            utf8 ? WriteUtf8(piece, size, last, out) : WriteCp1254(piece, size, last, out);
        if (progress.notUtf8)
            return false;
        out.at = progress.at;
        if (progress.ended || last)
            return true;
        waiting = size - progress.used;
        std::memmove(piece, piece + progress.used, static_cast<size_t>(waiting));
    }
}

QString DecodeUtf16(QByteArrayView bytes, bool bigEndian, qsizetype capacity) {
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    const auto unitAt = [data, bigEndian](qsizetype index) -> char16_t {
        const uchar* at = data + 2 * index;
        return bigEndian ? qFromBigEndian<char16_t>(at) : qFromLittleEndian<char16_t>(at);
    };
    const qsizetype units = bytes.size() / 2;
    qsizetype end = 0;
    qsizetype loneLineEnds = 0;
    for (; end < units; ++end) {
        const char16_t unit = unitAt(end);
        if (unit == 0)
            break;
        if (unit == CR && end + 1 < units && unitAt(end + 1) == LF)
            ++end;
        else if (unit == CR || unit == LF)
            ++loneLineEnds;
    }
    // Half a code unit at the very end is shown as a replacement character rather than dropped.
    const bool halfUnit = end == units && bytes.size() % 2 != 0;
    const qsizetype length = end + loneLineEnds + (halfUnit ? 1 : 0);
    if (length > capacity)
        throw ExamError(CapacityExceededText);

    QString text(length, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < end; ++i) {
        const char16_t unit = unitAt(i);
        if (unit == CR || unit == LF) {
            *out++ = CR;
            *out++ = LF;
            if (unit == CR && i + 1 < end && unitAt(i + 1) == LF)
                ++i;
        } else {
            *out++ = unit;
        }
    }
    if (halfUnit)
        *out = QChar::ReplacementCharacter;
    return text;
}

QString Decode(ByteSource& source, qsizetype size, qsizetype capacity, qsizetype pieceBytes) {
    if (size == 0)
        return QString();
    uchar head[2] = {};
    const qsizetype headSize = source.read(head, 2);
    source.rewind();
    if (headSize == 2 &&
        ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF))) {
        QByteArray bytes(size, Qt::Uninitialized);
        bytes.truncate(source.read(reinterpret_cast<uchar*>(bytes.data()), size));
        return DecodeUtf16(bytes, head[0] == 0xFE, capacity);
    }

    // A byte gives at most two characters (a lone line end), so one pass needs no count ahead;
    // pages of the text that are never written are never touched. One character more than the
    // capacity tells a text that overflows from one that just fills it.
    const qsizetype longest = capacity < 2 * size ? capacity + 1 : 2 * size;
    QString text(longest, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
    PrepareLargeBuffer(begin, longest * qsizetype(sizeof(char16_t)));
    Output out{begin, begin + longest};

    pieceBytes = std::clamp<qsizetype>(pieceBytes, 1, size);
    QByteArray piece(pieceBytes + 3, Qt::Uninitialized);
    auto* pieceData = reinterpret_cast<uchar*>(piece.data());
    // Windows-1254 text nearly always breaks UTF-8 at its first letter above 0x7F, so reading it
    // as UTF-8 first costs little.
    if (!ReadThrough(source, true, pieceBytes, pieceData, out)) {
        source.rewind();
        out.at = begin;
        ReadThrough(source, false, pieceBytes, pieceData, out);
    }
    const qsizetype length = out.at - begin;
    if (length > capacity)
        throw ExamError(CapacityExceededText);
    text.truncate(length);
    text.squeeze();
    return text;
}

qint64 LargestFileFor(qsizetype capacity) {
    return capacity >= MaxExamFileBytes / MaxBytesPerCodeUnit
               ? MaxExamFileBytes
               : qint64(capacity) * MaxBytesPerCodeUnit;
}

// A file that tells no length (the system's own files, as /proc/cpuinfo, give 0) is read to its
// end, as far as a text of the capacity could reach; its bytes then lie in memory whole.
QByteArray ReadUnmeasured(QFile& file, const QString& path, qint64 largest) {
    QByteArray bytes;
    for (;;) {
        const qsizetype at = bytes.size();
        bytes.resize(at + ReadPieceBytes);
        const qint64 count = file.read(bytes.data() + at, ReadPieceBytes);
        if (count < 0)
            throw ExamError(OpenErrorText(path, file.errorString()));
        bytes.truncate(at + static_cast<qsizetype>(count));
        if (count == 0)
            return bytes;
        if (bytes.size() > largest)
            throw ExamError(CapacityExceededText);
    }
}

} // namespace

QString DecodeExamText(QByteArrayView bytes, qsizetype capacity, qsizetype pieceBytes) {
    MemorySource source(bytes);
    return Decode(source, bytes.size(), capacity, pieceBytes);
}

QString ReadExamTextFile(const QString& path, qsizetype capacity) {
    try {
        QFile file;
        QString reason;
        if (!OpenExamFile(file, path, reason))
            throw ExamError(OpenErrorText(path, reason));
        const qint64 size = file.size();
        const qint64 largest = LargestFileFor(capacity);
        if (size > largest)
            throw ExamError(CapacityExceededText);
        if (size == 0)
            return DecodeExamText(ReadUnmeasured(file, path, largest), capacity);
        // The text is decoded as the file is read, a piece at a time, so the bytes never lie in
        // memory whole.
        FileSource source(file, path, size);
        return Decode(source, static_cast<qsizetype>(size), capacity, ReadPieceBytes);
    } catch (const std::bad_alloc&) {
        throw ExamError(OutOfMemoryText);
    }
}

void LoadExamText(ExamWindow& window) {
    QString path;
    if (!window.runOpenDialog(path))
        return;
    const QString text = ReadExamTextFile(path);
    try {
        window.replaceExamText(text);
    } catch (const std::bad_alloc&) {
        throw ExamError(OutOfMemoryText);
    }
}

} // namespace exam

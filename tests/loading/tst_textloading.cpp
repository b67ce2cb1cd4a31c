// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CrLfLineEnds.h"
#include "ExamError.h"
#include "ExamFile.h"
#include "FakeExam.h"
#include "TextLoading.h"
#include "WordCount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>
#endif
#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
#ifdef Q_OS_LINUX
#include <cstdint>
#include <linux/capability.h>
#include <sys/syscall.h>
#endif

using namespace exam;
using namespace Qt::StringLiterals;

namespace {

const QString EarlierText = u"önceki metin\r\n"_s;

// What the test puts at the path before loading it. A name that starts with "/" is a file of the
// system and is taken as it stands.
enum class Make : std::uint8_t {
    Nothing,
    File,
    Directory,
    SiblingWithTxt,
    Unreadable,
    Sparse3GiB,
    OpenForWriting,
    Pipe,
    PipeWithWriter,
    Socket,
    LinkToDevice
};

void WriteFile(const QString& path, QByteArrayView bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes.data(), bytes.size()), bytes.size());
}

// Open descriptors (on Windows, handles) of this process, so that a load can be seen to close its
// file; -1 where the platform does not list them.
qsizetype OpenDescriptors() {
#ifdef Q_OS_WIN
    DWORD handles = 0;
    return GetProcessHandleCount(GetCurrentProcess(), &handles) ? qsizetype(handles) : -1;
#else
    // Every entry: one that stands for a folder is a descriptor too.
    const QDir fds(u"/proc/self/fd"_s);
    return fds.exists() ? fds.entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                        QDir::NoDotAndDotDot)
                              .size()
                        : -1;
#endif
}

// Whether `count` came from a list of the descriptors. Linux always lists them (/proc/self/fd), so
// there a missing list is a fault of the machine the test runs on, not a reason to compare nothing.
bool Counted(qsizetype count) {
#ifdef Q_OS_LINUX
    return count > 0;
#else
    Q_UNUSED(count);
    return true;
#endif
}

#ifdef Q_OS_LINUX
// While this lives, the calling thread is held to the files' permissions as any other user is:
// root's rights to read and search every file (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) are laid
// aside, and taken up again at the end. Only the thread's effective set changes, so the rights stay
// the process's to take back. A user without them is held so already.
class FilePermissionsHeld {
public:
    FilePermissionsHeld() {
        if (syscall(SYS_capget, &m_header, m_kept) != 0)
            return;
        __user_cap_data_struct held[2] = {m_kept[0], m_kept[1]};
        held[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        m_changed = syscall(SYS_capset, &m_header, held) == 0;
    }
    ~FilePermissionsHeld() {
        if (m_changed)
            syscall(SYS_capset, &m_header, m_kept);
    }
    FilePermissionsHeld(const FilePermissionsHeld&) = delete;
    FilePermissionsHeld& operator=(const FilePermissionsHeld&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_kept[2]{};
    bool m_changed = false;
};
#endif

#ifdef Q_OS_UNIX
// A named pipe whose writer waits on a second thread to hand over its text. The writer goes on
// waiting as long as nobody opens the pipe for reading; release() opens it, takes what the writer
// sent and lets it end.
class PipeWriter {
public:
    PipeWriter(const QString& path, QByteArray text)
        : m_path(QFile::encodeName(path))
        , m_text(std::move(text))
        , m_thread([this] {
            const int fd = ::open(m_path.constData(), O_WRONLY | O_CLOEXEC);
            m_opened = true;
            if (fd >= 0) {
                [[maybe_unused]] const auto written =
                    ::write(fd, m_text.constData(), m_text.size());
                ::close(fd);
            }
        }) {}
    ~PipeWriter() { release(); }
    bool opened() const { return m_opened; }
    // What the writer sent, read here: nothing of it was taken before.
    QByteArray release() {
        if (!m_thread.joinable())
            return {};
        QByteArray got;
        const int fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC);
        char buffer[64];
        for (ssize_t count; fd >= 0 && (count = ::read(fd, buffer, sizeof buffer)) > 0;)
            got.append(buffer, count);
        if (fd >= 0)
            ::close(fd);
        m_thread.join();
        return got;
    }

private:
    const QByteArray m_path;
    const QByteArray m_text;
    std::atomic<bool> m_opened = false;
    std::thread m_thread;
};

// A listening socket of this process, bound to a name in the file system.
int BindSocket(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return -1;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
#endif

#ifdef Q_OS_WIN
// The system's own words for an error code, as a refused load quotes them: in the system's
// language, without the period and line break at the end.
QString SystemText(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    QString text = QString::fromWCharArray(buffer, qsizetype(length));
    LocalFree(buffer);
    while (text.endsWith(u'\n') || text.endsWith(u'\r') || text.endsWith(u'.') ||
           text.endsWith(u' '))
        text.chop(1);
    return text;
}
#endif

// Loads through the window operations, as the menu entry does; the message of the error, if any.
QString Load(FakeWindow& window, const QString& path) {
    window.dialogAnswer = path;
    try {
        LoadExamText(window);
    } catch (const ExamError& error) {
        return error.message();
    }
    return {};
}

// The committed table of what each Windows-1254 byte stands for, 256 entries.
void ReadWindows1254Table(QList<char16_t>& table) {
    QFile tableFile(QFINDTESTDATA("cp1254-table.txt"));
    QVERIFY(tableFile.open(QIODevice::ReadOnly | QIODevice::Text));
    table.clear();
    for (const QByteArray& line : tableFile.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split(' ');
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields[0].toInt(nullptr, 16), table.size());
        const bool undefined = fields[1] == "undefined";
        table << char16_t(undefined ? table.size() : fields[1].toInt(nullptr, 16));
    }
    QCOMPARE(table.size(), 256);
}

} // namespace

class TestTextLoading : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // First, while the heap holds no room that other tests freed: the limit below counts on it.
    void loads_data();
    void loads();
    void everyByteValueIsOneWindows1254Character();
    void turkishWindows1254Sample();
    void randomTextsReadAsQtDecodesThem();
    void piecesOfAFileJoinUp_data();
    void piecesOfAFileJoinUp();
    void cancelChangesNothing();
    void refuses_data();
    void refuses();
    void systemFilesWithoutLength();
    void unmeasuredFileAtTheLimit_data();
    void unmeasuredFileAtTheLimit();
    void capacityCountsTheText_data();
    void capacityCountsTheText();

private:
    QTemporaryDir m_dir;
};

void TestTextLoading::loads_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("CR LF stays") << "bir\r\niki"_ba << u"bir\r\niki"_s;
    QTest::newRow("lone CR") << "bir\riki"_ba << u"bir\r\niki"_s;
    QTest::newRow("lone LF") << "bir\niki"_ba << u"bir\r\niki"_s;
    QTest::newRow("LF CR is two line ends") << "bir\n\riki"_ba << u"bir\r\n\r\niki"_s;
    QTest::newRow("CR CR LF is two line ends") << "bir\r\r\niki"_ba << u"bir\r\n\r\niki"_s;
    QTest::newRow("all kinds mixed")
        << "1\r\n2\r3\n4\n\r5\r\r\n6\n\n7"_ba << u"1\r\n2\r\n3\r\n4\r\n\r\n5\r\n\r\n6\r\n\r\n7"_s;
    QTest::newRow("CR LF split over eight bytes")
        << "abcdefg\r\nhijklmno\rpqrstuvwxyz\n"_ba << u"abcdefg\r\nhijklmno\r\npqrstuvwxyz\r\n"_s;
    QTest::newRow("final line end kept") << "son sat\xfdr\n"_ba << u"son satır\r\n"_s;
    QTest::newRow("no final line end") << "son sat\xfdr"_ba << u"son satır"_s;
    QTest::newRow("only line ends") << "\n\n\r"_ba << u"\r\n\r\n\r\n"_s;
    QTest::newRow("blanks, tabs and empty lines kept")
        << "  bir\t iki  \n\n\t\n   "_ba << u"  bir\t iki  \r\n\r\n\t\r\n   "_s;
    QTest::newRow("NUL ends the text") << QByteArray("bir iki\0\xfc\xe7", 10) << u"bir iki"_s;
    QTest::newRow("NUL first") << QByteArray("\0bir", 4) << QString();
    QTest::newRow("NUL between CR and LF") << QByteArray("bir\r\0\niki", 9) << u"bir\r\n"_s;
    QTest::newRow("Windows-1254 letters")
        << "\xc7\x61\xf0r\xfd \xfd\xfe\xfd\xf0\xfd \xdd\xde\xd0"_ba << u"Çağrı ışığı İŞĞ"_s;
    QTest::newRow("UTF-8 without BOM")
        << "\xc3\x87\x61\xc4\x9fr\xc4\xb1 \xc4\xb1\xc5\x9f\n"_ba << u"Çağrı ış\r\n"_s;
    QTest::newRow("UTF-8 BOM kept") << "\xef\xbb\xbfs\xc3\xb6z"_ba << u"\uFEFFsöz"_s;
    QTest::newRow("UTF-8 BOM before a blank is a word") << "\xef\xbb\xbf bir"_ba << u"\uFEFF bir"_s;
    QTest::newRow("UTF-8 four-byte character")
        << "a \xf0\x9f\x98\x80 b\r"_ba << u"a \U0001F600 b\r\n"_s;
    QTest::newRow("invalid UTF-8 is Windows-1254") << "\xc3\xa7 \xc3"_ba << u"Ã§ Ã"_s;
    // UTF-8 at the edges of what it allows. A text with one sequence just outside them is read
    // as Windows-1254, one at their ends as UTF-8.
    QTest::newRow("UTF-8 two-byte characters at the ends of their range")
        << "\xc2\x80\xc2\xbf\xc3\xbf \xd0\xbf\xce\xbf \xdf\xbf"_ba << u"\u0080¿ÿ пο \u07FF"_s;
    QTest::newRow("UTF-8 three-byte characters at the ends of their ranges")
        << "\xe0\xa0\x80 \xe1\x80\x80 \xed\x9f\xbf \xee\x80\x80 \xef\xbf\xbd"_ba
        << u"\u0800 \u1000 \uD7FF \uE000 \uFFFD"_s;
    QTest::newRow("UTF-8 four-byte characters at the ends of their range")
        << "\xf0\x90\x80\x80 \xf1\x80\x80\x80 \xf3\xbf\xbf\xbf \xf4\x8f\xbf\xbf"_ba
        << u"\U00010000 \U00040000 \U000FFFFF \U0010FFFF"_s;
    QTest::newRow("Windows-1254: Á before €, a no-break space or °")
        << "\xc1\x80 \xc1\xa0 \xc1\xb0"_ba << u"Á€ Á\u00A0 Á°"_s;
    QTest::newRow("Windows-1254: Ã before a byte under 80") << "\xc3\x7f"_ba << u"Ã\u007F"_s;
    QTest::newRow("Windows-1254: Ç before À") << "\xc7\xc0"_ba << u"ÇÀ"_s;
    QTest::newRow("Windows-1254: à before Ÿ€ (overlong)") << "\xe0\x9f\x80"_ba << u"àŸ€"_s;
    QTest::newRow("Windows-1254: á before a byte under 80") << "\xe1\x7f\x80"_ba << u"á\u007F€"_s;
    QTest::newRow("Windows-1254: â before À€") << "\xe2\xc0\x80"_ba << u"âÀ€"_s;
    QTest::newRow("Windows-1254: í before a no-break space (a surrogate)")
        << "\xed\xa0\x80"_ba << u"í\u00A0€"_s;
    QTest::newRow("Windows-1254: ğ before 8F (overlong)")
        << "\xf0\x8f\x80\x80"_ba << u"ğ\u008F€€"_s;
    QTest::newRow("Windows-1254: ñ before a byte under 80")
        << "\xf1\x7f\x80\x80"_ba << u"ñ\u007F€€"_s;
    QTest::newRow("Windows-1254: ñ before À") << "\xf1\xc0\x80\x80"_ba << u"ñÀ€€"_s;
    QTest::newRow("Windows-1254: ô before 90 (past U+10FFFF)")
        << "\xf4\x90\x80\x80"_ba << u"ô\u0090€€"_s;
    QTest::newRow("Windows-1254: õ before €€€") << "\xf5\x80\x80\x80"_ba << u"õ€€€"_s;
    QTest::newRow("UTF-8 cut inside a character by a NUL") << QByteArray("\xc3\0\xa7", 3) << u"Ã"_s;
    QTest::newRow("UTF-16 LE") << QByteArray("\xff\xfe"
                                             "b\0i\0r\0\r\0\n\0\x5f\x01\n\0",
                                             16)
                               << u"\uFEFFbir\r\nş\r\n"_s;
    QTest::newRow("UTF-16 BE") << QByteArray("\xfe\xff\0b\0\r\x01\x5f\0\r\0\n\xd8\x3d\xde\x00", 16)
                               << u"\uFEFFb\r\nş\r\n\U0001F600"_s;
    QTest::newRow("UTF-16 ends at U+0000, not at a NUL byte") << QByteArray("\xff\xfe"
                                                                            "a\0\0\0b\0",
                                                                            8)
                                                              << u"\uFEFFa"_s;
    QTest::newRow("UTF-16 half a character at the end") << QByteArray("\xff\xfe"
                                                                      "a\0b",
                                                                      5)
                                                        << u"\uFEFFa\uFFFD"_s;
    // Files larger than a piece of reading: the NUL ends the text in the piece it lies in.
    const qsizetype piece = ReadPieceBytes;
    const QByteArray after = "sonra \xc3\xa7\xfd\n"_ba.repeated(piece / 4);
    QTest::newRow("large UTF-8 file, NUL in its first piece")
        << "s\xc3\xb6z"_ba + '\0' + after << u"söz"_s;
    QTest::newRow("large Windows-1254 file, NUL in its first piece")
        << "s\xf6z"_ba + '\0' + after << u"söz"_s;
    QTest::newRow("large UTF-8 file, NUL in its second piece")
        << "\xc5\x9f"_ba.repeated(piece * 3 / 4) + '\0' + after << QString(piece * 3 / 4, u'ş');
    QTest::newRow("large Windows-1254 file, NUL in its second piece")
        << "\xfe"_ba.repeated(piece * 3 / 2) + '\0' + after << QString(piece * 3 / 2, u'ş');
    const QString sentence = u"Sınav metni\r\n"_s.repeated(piece / 16);
    QTest::newRow("large UTF-16 file without a byte-order mark")
        << QByteArray(QStringEncoder(QStringConverter::Utf16LE).encode(sentence)) << u"S"_s;
    QTest::newRow("binary file") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                 << u"\u2030PNG\r\n\x1a\r\n"_s;
}

void TestTextLoading::loads() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QVERIFY(m_dir.isValid());
    // Every row goes through a name that a format string would mangle.
    const QString path = m_dir.filePath(u"sınav %s %n %1.txt"_s);
    WriteFile(path, bytes);

    FakeWindow window;
    window.examText = EarlierText;
    const qsizetype descriptors = OpenDescriptors();
    QVERIFY2(Counted(descriptors), "no list of open descriptors: is /proc mounted?");
    QCOMPARE(Load(window, path), QString());

    QCOMPARE(window.examText, text);
    QCOMPARE(window.log, QStringList({u"dialog"_s, u"replace ExamText"_s}));
    QCOMPARE(OpenDescriptors(), descriptors);
    const bool utf16 = bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff");
    if (!utf16) {
        const QByteArray beforeNul =
            bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0'));
        QCOMPARE(CountWords(window.examText), CountWords(QString::fromLatin1(beforeNul)));
    }
}

void TestTextLoading::everyByteValueIsOneWindows1254Character() {
    QList<char16_t> table;
    ReadWindows1254Table(table);
    if (QTest::currentTestFailed())
        return;

    // Bytes 01 to FF in order, then a NUL and more: LF (0A) and CR (0D) stand alone here.
    QByteArray bytes;
    QString expected;
    for (int byte = 1; byte < 256; ++byte) {
        bytes += char(byte);
        expected += byte == '\n' || byte == '\r' ? u"\r\n"_s : QString(QChar(table[byte]));
    }
    bytes += QByteArray("\0sonra", 6);
    QCOMPARE(DecodeExamText(bytes), expected);
}

void TestTextLoading::turkishWindows1254Sample() {
    FakeWindow window;
    QCOMPARE(Load(window, QFINDTESTDATA("turkish-1254.txt")), QString());
    QCOMPARE(window.examText, u"Sınav metni: Çağrı ışığı söğüt ağacının altında okudu.\r\n"
                              u"İSTANBUL, ŞİŞLİ, ÖĞÜTÇÜ; ğüşıöç ĞÜŞİÖÇ\r\n"
                              u"\t«Türkçe» €5 – “tırnak” ‘tek’ …\r\n"_s);
}

// Texts of mostly plain letters with Turkish letters, punctuation of three bytes and characters
// of four, in every place a block of the fast path can put them: read as Qt's UTF-8 decoder reads
// them, and once a byte breaks UTF-8 anywhere, as its Windows-1254 decoder reads them.
void TestTextLoading::randomTextsReadAsQtDecodesThem() {
    const QByteArray pieces[] = {
        "a"_ba,
        "e"_ba,
        "k"_ba,
        "lar"_ba,
        " "_ba,
        " "_ba,
        "\t"_ba,
        "\r\n"_ba,
        "\n"_ba,
        "\r"_ba,
        "\xc3\xa7"_ba,
        "\xc4\x9f"_ba,
        "\xc4\xb1"_ba,
        "\xc3\xb6"_ba,
        "\xc5\x9f"_ba,
        "\xc3\xbc"_ba,
        "\xc4\xb0"_ba,
        "\xc2\xa0"_ba,
        "\xe2\x80\x9c"_ba,
        "\xe2\x80\xa6"_ba,
        "\xe2\x82\xac"_ba,
        "\xef\xbb\xbf"_ba,
        "\xf0\x9f\x98\x80"_ba,
    };
    // Each ends UTF-8 where it stands: a stray continuation byte, a lead without its
    // continuation, an overlong form, a surrogate, a byte no UTF-8 holds, a cut character.
    const QByteArray breakers[] = {"\x80"_ba, "\xc3"_ba,     "\xc0\x80"_ba,    "\xed\xa0\x80"_ba,
                                   "\xf5"_ba, "\xe2\x82"_ba, "\xf0\x9f\x98"_ba};
    QList<char16_t> windows1254;
    ReadWindows1254Table(windows1254);
    if (QTest::currentTestFailed())
        return;
    QRandomGenerator random(20261212);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        const int count = random.bounded(1, 1200);
        for (int i = 0; i < count; ++i) {
            // Plain letters most of the time, as in prose.
            const int pick = random.bounded(3 * int(std::size(pieces)));
            bytes += pick < int(std::size(pieces)) ? pieces[pick] : pieces[pick % 3];
        }
        const bool broken = round % 3 == 2;
        if (broken) {
            // Between two pieces, so that what follows starts a character of its own.
            qsizetype at = random.bounded(bytes.size() + 1);
            while (at < bytes.size() && (uchar(bytes[at]) & 0xC0) == 0x80)
                ++at;
            bytes.insert(at, breakers[random.bounded(int(std::size(breakers)))]);
        }
        QStringDecoder decoder(broken ? QStringDecoder("windows-1254")
                                      : QStringDecoder(QStringConverter::Utf8,
                                                       QStringConverter::Flag::ConvertInitialBom));
        QString decoded;
        if (decoder.isValid()) {
            decoded = decoder.decode(bytes);
            QVERIFY(!decoder.hasError());
        } else {
            // Qt reads Windows-1254 only when built with ICU (not so for Windows): the
            // committed table stands in.
            QVERIFY(broken);
            for (const char byte : std::as_const(bytes))
                decoded += QChar(windows1254[uchar(byte)]);
        }
        const QString expected = CrLfLineEnds(decoded);
        for (const qsizetype piece : {bytes.size(), qsizetype(37), qsizetype(64)}) {
            const QString text = DecodeExamText(bytes, MemoCapacity, piece);
            if (text != expected)
                QFAIL(qPrintable(u"round %1, pieces of %2 bytes: %3"_s.arg(round).arg(piece).arg(
                    QString::fromLatin1(bytes.toPercentEncoding()))));
        }
    }
}

void TestTextLoading::piecesOfAFileJoinUp_data() {
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("patternText"); // null: no text worked out by hand

    // A file is read a piece at a time. A pattern of an odd number of bytes, repeated, puts a
    // piece boundary at each of its offsets in turn: inside every character and line end.
    const QByteArray utf8 = "a\xc5\x9f\xe2\x82\xac\r\n\xf0\x9f\x98\x80\r"_ba;
    QTest::newRow("UTF-8: characters of two to four bytes, CR LF, lone CR")
        << utf8 << QByteArray() << QString() << u"aş€\r\n\U0001F600\r\n"_s;
    // The CR that ends one pattern and the LF that starts the next make one line end.
    QTest::newRow("Windows-1254: CR LF split between two pieces")
        << "\nabc\r\n\xe7\xfd\r"_ba << QByteArray() << u"\r\n"_s << u"abc\r\nçı\r\n"_s;
    QTest::newRow("UTF-8 broken in the last piece: read again as Windows-1254")
        << utf8 << "\xfd"_ba << QString() << QString();
}

void TestTextLoading::piecesOfAFileJoinUp() {
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, tail);
    QFETCH(QString, head);
    QFETCH(QString, patternText);
    QVERIFY(pattern.size() % 2 == 1);
    const qsizetype repeats = (pattern.size() + 1) * ReadPieceBytes / pattern.size();
    const QByteArray bytes = pattern.repeated(repeats) + tail;
    const QString path = m_dir.filePath(u"pieces.txt"_s);
    WriteFile(path, bytes);

    const QString text = ReadExamTextFile(path);
    QCOMPARE(text, DecodeExamText(bytes, MemoCapacity, bytes.size()));
    if (!patternText.isNull())
        QCOMPARE(text, head + patternText.repeated(repeats));
}

void TestTextLoading::cancelChangesNothing() {
    FakeWindow window;
    window.examText = EarlierText;
    QCOMPARE(Load(window, QString()), QString());
    QCOMPARE(window.log, QStringList{u"dialog"_s});
    QCOMPARE(window.examText, EarlierText);
}

void TestTextLoading::refuses_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Make>("make");
    QTest::addColumn<QString>("message");

    const QString cannotOpen = u"Cannot open file \"<path>\". "_s;
#ifdef Q_OS_WIN
    const QString noFile = cannotOpen + SystemText(ERROR_FILE_NOT_FOUND);
    const QString noFolder = cannotOpen + SystemText(ERROR_PATH_NOT_FOUND);
    const QString notAFolder = cannotOpen + SystemText(ERROR_PATH_NOT_FOUND);
    const QString aFolder = cannotOpen + SystemText(ERROR_ACCESS_DENIED);
#else
    const QString noFile = cannotOpen + u"No such file or directory"_s;
    const QString noFolder = cannotOpen + u"No such file or directory"_s;
    const QString notAFolder = cannotOpen + u"Not a directory"_s;
    const QString aFolder = cannotOpen + u"Is a directory"_s;
#endif
    QTest::newRow("missing file") << u"yok.txt"_s << Make::Nothing << noFile;
    QTest::newRow("name typed without its extension")
        << u"metin"_s << Make::SiblingWithTxt << noFile;
    QTest::newRow("missing folder") << u"yok/metin.txt"_s << Make::Nothing << noFolder;
    QTest::newRow("a file taken for a folder")
        << u"dosya.txt/metin.txt"_s << Make::File << notAFolder;
    QTest::newRow("directory") << u"klasör.txt"_s << Make::Directory << aFolder;
    QTest::newRow("percent signs in the path") << u"%s %n %1 %%.txt"_s << Make::Nothing << noFile;
#ifdef Q_OS_WIN
    // Windows has no unreadable file that its owner could make through Qt, but it has share
    // modes: a file that another program has open for writing is refused.
    QTest::newRow("open for writing elsewhere") << u"açık.txt"_s << Make::OpenForWriting
                                                << cannotOpen + SystemText(ERROR_SHARING_VIOLATION);
#else
    QTest::newRow("no read permission")
        << u"gizli.txt"_s << Make::Unreadable << cannotOpen + u"Permission denied"_s;
#endif
    // All NUL bytes: read, it would be an empty text. Its size alone refuses it, unread.
    QTest::newRow("sparse 3 GiB file")
        << u"büyük.txt"_s << Make::Sparse3GiB << CapacityExceededText;
#ifdef Q_OS_UNIX
    // None of these has an end to read up to, or it comes when someone else decides: each would
    // wait or empty the area. The system has no words for them, so the reason is ours.
    const QString notRegular = cannotOpen + NotRegularFileText;
    QTest::newRow("named pipe without a writer") << u"boru.txt"_s << Make::Pipe << notRegular;
    QTest::newRow("named pipe with a writer")
        << u"boru.txt"_s << Make::PipeWithWriter << notRegular;
    QTest::newRow("socket") << u"soket.txt"_s << Make::Socket << notRegular;
    QTest::newRow("endless device") << u"/dev/zero"_s << Make::Nothing << notRegular;
    QTest::newRow("link to a device") << u"sıfır.txt"_s << Make::LinkToDevice << notRegular;
#endif
#ifdef Q_OS_LINUX
    // A regular file that tells no length and cannot be read from its start.
    QTest::newRow("unreadable file of the system")
        << u"/proc/self/mem"_s << Make::Nothing << cannotOpen + u"Input/output error"_s;
#endif
}

void TestTextLoading::refuses() {
    QFETCH(QString, name);
    QFETCH(Make, make);
    QFETCH(QString, message);
    QVERIFY(m_dir.isValid());
    QTemporaryDir dir(m_dir.filePath(u"refuses-XXXXXX"_s));
    const QString path = name.startsWith(u'/') ? name : dir.filePath(name);
#ifdef Q_OS_UNIX
    std::optional<PipeWriter> writer;
    int socket = -1;
    const auto closeSocket = qScopeGuard([&socket] {
        if (socket >= 0)
            ::close(socket);
    });
#endif
    QFile openElsewhere; // stays open until the load is over
#ifdef Q_OS_LINUX
    std::optional<FilePermissionsHeld> permissionsHeld;
#endif
    switch (make) {
    case Make::Nothing:
        break;
    case Make::File:
        WriteFile(dir.filePath(name.section(u'/', 0, 0)), "metin");
        break;
    case Make::Directory:
        QVERIFY(QDir(dir.path()).mkdir(name));
        break;
    case Make::SiblingWithTxt:
        WriteFile(path + u".txt"_s, "metin");
        break;
    case Make::Unreadable:
#if defined(Q_OS_UNIX) && !defined(Q_OS_LINUX)
        if (geteuid() == 0)
            QSKIP("root reads every file");
#endif
        WriteFile(path, "metin");
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
#ifdef Q_OS_LINUX
        // Root too is refused, as any other user is, until the row ends.
        permissionsHeld.emplace();
#endif
        break;
    case Make::OpenForWriting:
        openElsewhere.setFileName(path);
        QVERIFY(openElsewhere.open(QIODevice::WriteOnly));
        QCOMPARE(openElsewhere.write("metin"), qint64(5));
        QVERIFY(openElsewhere.flush());
        break;
    case Make::Sparse3GiB: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(3) << 30));
        break;
    }
#ifdef Q_OS_UNIX
    case Make::Pipe:
    case Make::PipeWithWriter:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (make == Make::PipeWithWriter)
            writer.emplace(path, "veri var"_ba);
        break;
    case Make::Socket:
        socket = BindSocket(path);
        QVERIFY2(socket >= 0, std::strerror(errno));
        break;
    case Make::LinkToDevice:
        QVERIFY(QFile::link(u"/dev/zero"_s, path));
        break;
#else
    default:
        QSKIP("no such files here");
#endif
    }

    FakeWindow window;
    window.examText = EarlierText;
    const qsizetype descriptors = OpenDescriptors();
    QVERIFY2(Counted(descriptors), "no list of open descriptors: is /proc mounted?");
    QCOMPARE(Load(window, path), QString(message).replace(u"<path>"_s, path));
    QCOMPARE(window.examText, EarlierText);
    QCOMPARE(window.log, QStringList{u"dialog"_s});
    QCOMPARE(OpenDescriptors(), descriptors);
#ifdef Q_OS_UNIX
    if (writer) {
        // Refused unopened: the writer still waits for a reader, and its text is all there.
        QVERIFY(!writer->opened());
        QCOMPARE(writer->release(), "veri var"_ba);
    }
#endif
}

void TestTextLoading::systemFilesWithoutLength() {
#ifndef Q_OS_LINUX
    QSKIP("needs /proc");
#else
    // These tell a length of 0 and still hold a text, which is read to its end.
    const QString version = u"/proc/version"_s;
    QFile file(version);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.size(), qint64(0));
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(ReadExamTextFile(version), DecodeExamText(bytes));

    // Eight bytes for every page of the address space: the reading stops once the text could
    // no longer fit.
    QString message;
    try {
        ReadExamTextFile(u"/proc/self/pagemap"_s, 1000);
    } catch (const ExamError& error) {
        message = error.message();
    }
    QCOMPARE(message, CapacityExceededText);
#endif
}

void TestTextLoading::unmeasuredFileAtTheLimit_data() {
    QTest::addColumn<int>("overLimit"); // bytes past the most a text of the capacity could take
    QTest::addColumn<bool>("fits");

    QTest::newRow("one byte under") << -1 << true;
    QTest::newRow("at the limit") << 0 << true;
    QTest::newRow("one byte over") << 1 << false;
}

// A file that tells no length is read until it holds more bytes than a text of the capacity
// could take (three for each character). The command line of a process is such a file, and its
// length is the process's to choose.
void TestTextLoading::unmeasuredFileAtTheLimit() {
#ifndef Q_OS_LINUX
    QSKIP("needs /proc");
#else
    QFETCH(int, overLimit);
    QFETCH(bool, fits);
    const int capacity = 1000;
    const qsizetype bytes = qsizetype(capacity) * MaxBytesPerCodeUnit + overLimit;

    // sleep adds up its arguments: the zeros that pad its command line add nothing.
    const QString sleep = QStandardPaths::findExecutable(u"sleep"_s);
    QVERIFY(!sleep.isEmpty());
    const QString time = u"600"_s;
    const qsizetype fixed = QFile::encodeName(sleep).size() + 1 + time.size() + 1;
    QProcess process;
    process.start(sleep, {time, QString(bytes - fixed - 1, u'0')});
    QVERIFY(process.waitForStarted());
    const auto stop = qScopeGuard([&process] {
        process.kill();
        process.waitForFinished();
    });
    const QString path = u"/proc/%1/cmdline"_s.arg(process.processId());
    const auto commandLine = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The system sets the command line up while the program starts, a moment after it is told
    // to have started.
    QTRY_COMPARE(commandLine().size(), bytes);
    QCOMPARE(QFileInfo(path).size(), qint64(0));
    const QByteArray content = commandLine();

    QString message;
    try {
        QCOMPARE(ReadExamTextFile(path, capacity), DecodeExamText(content));
    } catch (const ExamError& error) {
        message = error.message();
    }
    QCOMPARE(message, fits ? QString() : CapacityExceededText);
#endif
}

void TestTextLoading::capacityCountsTheText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<bool>("fits");

    QTest::newRow("Windows-1254 at the capacity") << "abcd"_ba << 4 << true;
    QTest::newRow("Windows-1254 one over") << "abcde"_ba << 4 << false;
    QTest::newRow("a lone LF grows the text") << "ab\n"_ba << 3 << false;
    QTest::newRow("a lone LF at the capacity") << "ab\n"_ba << 4 << true;
    QTest::newRow("CR LF does not grow") << "ab\r\n"_ba << 4 << true;
    QTest::newRow("three UTF-8 bytes per character") << "\xe2\x82\xac\xe2\x82\xac"_ba << 2 << true;
    QTest::newRow("text before a NUL fits") << QByteArray("ab\0cde", 6) << 2 << true;
    QTest::newRow("more than three bytes per character, unread")
        << QByteArray("\0abcdef", 7) << 2 << false;
    QTest::newRow("UTF-16 counts code units") << QByteArray("\xff\xfe"
                                                            "a\0b\0",
                                                            6)
                                              << 3 << true;
    QTest::newRow("UTF-16 one over") << QByteArray("\xff\xfe"
                                                   "a\0b\0",
                                                   6)
                                     << 2 << false;
}

void TestTextLoading::capacityCountsTheText() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, capacity);
    QFETCH(bool, fits);
    const QString path = m_dir.filePath(u"capacity.txt"_s);
    WriteFile(path, bytes);

    QString message;
    try {
        QCOMPARE(ReadExamTextFile(path, capacity), DecodeExamText(bytes));
    } catch (const ExamError& error) {
        message = error.message();
    }
    QCOMPARE(message, fits ? QString() : CapacityExceededText);
}

QTEST_GUILESS_MAIN(TestTextLoading)
#include "tst_textloading.moc"

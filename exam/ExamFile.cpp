#include "ExamFile.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/mman.h>

#include <cstdint>
#endif

namespace exam {

namespace {

#ifdef Q_OS_WIN
QString SystemErrorText(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    QString text = QString::fromWCharArray(buffer, static_cast<qsizetype>(length));
    LocalFree(buffer);
    return text;
}
#else
QString SystemErrorText(int code) {
    // The GUI thread alone opens files, so the shared buffer of strerror is safe here.
    return QString::fromLocal8Bit(std::strerror(code));
}
#endif

} // namespace

bool OpenExamFile(QFile& file, const QString& path, QString& reason) {
#ifdef Q_OS_WIN
    // FILE_SHARE_READ alone: a writer that has the file open makes this fail, and no writer can
    // open it until the text has been read.
    const HANDLE handle =
        CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ, FILE_SHARE_READ,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = SystemErrorText(GetLastError());
        return false;
    }
    const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        reason = SystemErrorText(ERROR_TOO_MANY_OPEN_FILES);
        CloseHandle(handle);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        reason = file.errorString();
        _close(fd);
        return false;
    }
    return true;
#else
    // Linux has no share modes. O_NONBLOCK keeps a named pipe without a writer from hanging the
    // window; it changes nothing for a regular file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        reason = SystemErrorText(errno);
        return false;
    }
    // Opening a directory succeeds here and only reading it fails: refuse it now, in the words
    // that reading it would give.
    struct stat status {};
    const int statError = ::fstat(fd, &status) != 0 ? errno : S_ISDIR(status.st_mode) ? EISDIR : 0;
    if (statError != 0) {
        reason = SystemErrorText(statError);
        ::close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        reason = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
#endif
}

void PrepareLargeBuffer(void* data, qsizetype bytes) {
#ifdef Q_OS_LINUX
    // Only whole, aligned large pages can be advised; smaller buffers gain nothing.
    constexpr std::uintptr_t LargePage = std::uintptr_t(2) << 20;
    const auto first = (reinterpret_cast<std::uintptr_t>(data) + LargePage - 1) & ~(LargePage - 1);
    const auto last =
        (reinterpret_cast<std::uintptr_t>(data) + static_cast<std::uintptr_t>(bytes)) &
        ~(LargePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

} // namespace exam

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

#ifdef Q_OS_WIN
bool OpenOnThisSystem(QFile& file, const QString& path, QString& reason) {
    // FILE_SHARE_READ alone: a writer that has the file open makes this fail, and no writer can
    // open it until the text has been read.
    const HANDLE handle =
        CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ, FILE_SHARE_READ,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = SystemErrorText(GetLastError());
        return false;
    }
    // A pipe, a console or a device may never give an end to read up to.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        reason = NotRegularFileText;
        CloseHandle(handle);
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
}
#else
bool OpenOnThisSystem(QFile& file, const QString& path, QString& reason) {
    // No system but Windows has share modes. A named pipe, a device or a socket is refused before
    // it is opened, since opening some of them already acts (a pipe's writer is released, a tape
    // is wound) and reading them may wait for ever or never end.
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode) &&
        !S_ISDIR(status.st_mode)) {
        reason = NotRegularFileText;
        return false;
    }
    // O_NONBLOCK: should the name now stand for a pipe after all, opening it does not wait for
    // a writer; and a file of the system whose read would wait (the kernel's log) fails at once
    // instead. It changes nothing for an ordinary file on a disk.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        reason = SystemErrorText(errno);
        return false;
    }
    // What was opened is what counts: the name may have been given to another file since. A
    // directory opens and fails only when read: refuse it now, in the words reading would give.
    reason.clear();
    if (::fstat(fd, &status) != 0)
        reason = SystemErrorText(errno);
    else if (S_ISDIR(status.st_mode))
        reason = SystemErrorText(EISDIR);
    else if (!S_ISREG(status.st_mode))
        reason = NotRegularFileText;
    if (!reason.isEmpty()) {
        ::close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        reason = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}
#endif

} // namespace

bool OpenExamFile(QFile& file, const QString& path, QString& reason) {
    return OpenOnThisSystem(file, path, reason);
}

void PrepareLargeBuffer(void* data, qsizetype bytes) {
#ifdef Q_OS_LINUX
    // Only whole, aligned large pages can be advised; smaller buffers gain nothing.
    constexpr std::uintptr_t LargePage = std::uintptr_t(2) << 20;
    // The range is handed on as the buffer's own pointer plus an offset, not as a number made
    // back into a pointer.
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const auto first = (start + LargePage - 1) & ~(LargePage - 1);
    const auto last = (start + static_cast<std::uintptr_t>(bytes)) & ~(LargePage - 1);
    if (last > first)
        ::madvise(static_cast<char*>(data) + (first - start), last - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

} // namespace exam

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFile>
#include <QString>

namespace exam {

// The reason given for a name that stands for no file on a disk (a named pipe, a device, a
// socket), where the system has no words of its own: it would open them.
inline const QString NotRegularFileText = QStringLiteral("Not a regular file");

// Opens an existing file for reading only and hands it to file, which then owns and closes it.
// Others may go on reading the file; where the platform has share modes, nobody may write it
// while it is open. A directory is refused like a file that cannot be opened, and so is anything
// that is not a regular file, before it is read. Reading what was opened never waits: a read that
// would wait fails. On failure returns false and gives the reason: the system's text, in the
// system's language, or NotRegularFileText.
bool OpenExamFile(QFile& file, const QString& path, QString& reason);

// Tells the system that a buffer just allocated is about to be written whole. Where it can, it
// then backs a large one with large pages: a text of 64 MiB costs a few dozen page faults
// rather than tens of thousands.
void PrepareLargeBuffer(void* data, qsizetype bytes);

} // namespace exam

#pragma once

#include <QFile>
#include <QString>

namespace exam {

// Opens an existing file for reading only and hands it to file, which then owns and closes it.
// Others may go on reading the file; where the platform has share modes, nobody may write it
// while it is open. A directory is refused like a file that cannot be opened. On failure returns
// false and gives the system's text for the reason, in the system's language.
bool OpenExamFile(QFile& file, const QString& path, QString& reason);

// Tells the system that a buffer just allocated is about to be written whole. Where it can, it
// then backs a large one with large pages: a text of 64 MiB costs a few dozen page faults
// rather than tens of thousands.
void PrepareLargeBuffer(void* data, qsizetype bytes);

} // namespace exam

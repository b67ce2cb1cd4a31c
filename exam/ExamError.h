// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <exception>

namespace exam {

// An error that ends the running event handler; the window shows its message in the error box.
// The fixed texts of these messages are English, like the platform's own messages.
class ExamError : public std::exception {
public:
    explicit ExamError(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toUtf8()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The message for memory that runs out, while a text loads or in any other event handler.
inline const QString OutOfMemoryText = QStringLiteral("Out of memory");

} // namespace exam

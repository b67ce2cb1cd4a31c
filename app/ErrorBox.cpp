// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

// Any final character with a code above '.' gets the period: "Hata" becomes "Hata.", while "Hata!"
// and "Hata." stay as they are, and an empty message stays empty.
QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void ShowErrorBox(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    ErrorBoxText(message), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // exec() returns only once the box is dismissed.
    box.exec();
}

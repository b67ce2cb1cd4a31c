// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// The message as the error box shows it: a "." is appended when the message is not empty and
// its last character sorts after ".".
QString ErrorBoxText(const QString& message);

// The application's error box: stop icon, one OK button, the application title as caption.
// Modal: the main window takes no input until it is dismissed.
void ShowErrorBox(QWidget* parent, const QString& message);

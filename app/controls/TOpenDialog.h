// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// The open-file dialog, holding its settings from one opening to the next. A name typed without
// an extension is used as typed, and neither the file nor its folder has to exist for the dialog
// to accept it: opening the file is the caller's business, and so is its error. The dialog tells
// the kinds of files from their names alone and never reads a file to draw its list, so a folder
// of the system (/proc, /sys) or one holding named pipes is browsed without waiting.
class TOpenDialog {
public:
    QString Title;
    QString Filter;      // "Description|*.ext" pairs, as "TXT Dosyalar|*.txt"
    int FilterIndex = 1; // 1-based
    QString FileName;    // the full path of the last file chosen

    // Runs the dialog modally; true when a file was chosen, whose full path is then in FileName.
    bool Execute(QWidget* parent);

    // "TXT Dosyalar|*.txt" as the dialog lists it: "TXT Dosyalar (*.txt)".
    static QStringList NameFilters(const QString& filter);
};

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

class QLocale;
class QTranslator;

// What the toolkit draws for the program (the open dialog's labels and buttons, the error box's
// button) follows the desktop's language, as the platform's own dialogs do. The program's own
// texts are Turkish on every desktop and are never translated; its messages keep their wording.

// Where the toolkit's translations are looked for, in this order: "translations" beside the
// program file (where the Windows package puts them), then the toolkit's own folder.
QStringList ToolkitTranslationFolders();

// Installs the toolkit's translation for the language on the application and gives it back, owned
// by the application; nullptr when there is none for it (English, the toolkit's own language).
QTranslator* InstallToolkitTranslation(const QLocale& language);

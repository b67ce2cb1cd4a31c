// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QLocale;
class QTranslator;

// What the toolkit draws for the program (the open dialog's labels and buttons, the error box's
// button) follows the desktop's language, as the platform's own dialogs do. The program's own
// texts are Turkish on every desktop and are never translated; its messages keep their wording.
//
// The translation is looked for in "translations" beside the program file first (where the
// Windows package puts it), then in the toolkit's own folder (where Debian's package puts it).

// Installs the toolkit's translation for the language on the application and gives it back, owned
// by the application; nullptr when there is none for it (English, the toolkit's own language).
QTranslator* InstallToolkitTranslation(const QLocale& language);

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <fontconfig/fontconfig.h>

// The system's font configuration, read and its fonts listed as fontconfig does at its first use:
// the same configuration file (FONTCONFIG_FILE, or fonts.conf with everything it includes, the
// user's own settings too), the same fonts. Only fontconfig's reading of every configuration
// template (conf.avail, on Debian about 40 files) is left out: fontconfig reads them at each start
// just to describe them to settings programs, not to apply them, and they cost about 40 % of its
// start-up. A new configuration, not yet the current one; null where the configuration cannot be
// read or names no cache folder (fontconfig's own start then falls back to its built-in
// configuration or a cache folder of its choosing).
FcConfig* LoadFontConfiguration();

// The families the current configuration offers for a family, best first, asked as the toolkit's
// font database asks when a family it lists has no file of its own (as fontconfig's generic names)
// or is missing: upright, in the system's language, nothing said of weight or size. The family
// itself is left out, and each family is named once. Empty where fontconfig offers none.
QStringList FamiliesOfferedFor(const QString& family);

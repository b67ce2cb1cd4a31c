// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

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

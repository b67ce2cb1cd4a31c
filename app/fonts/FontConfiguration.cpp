// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FontConfiguration.h"

namespace {

bool NamesCacheFolder(FcConfig* config) {
    FcStrList* folders = FcConfigGetCacheDirs(config);
    if (!folders)
        return false;
    const bool named = FcStrListNext(folders) != nullptr;
    FcStrListDone(folders);
    return named;
}

} // namespace

FcConfig* LoadFontConfiguration() {
    FcConfig* config = FcConfigCreate();
    if (!config)
        return nullptr;
    // No name: the file fontconfig itself reads, FONTCONFIG_FILE where it is set.
    if (FcConfigParseAndLoad(config, nullptr, FcTrue) && NamesCacheFolder(config) &&
        FcConfigBuildFonts(config))
        return config;
    FcConfigDestroy(config);
    return nullptr;
}

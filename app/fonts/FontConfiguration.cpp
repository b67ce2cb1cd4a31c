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

QStringList FamiliesOfferedFor(const QString& family) {
    QStringList offered;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return offered;
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // The system's language, as fontconfig's defaults name it: the toolkit asks in it for text
    // that is not of one script alone.
    if (FcPattern* defaults = FcPatternCreate()) {
        FcDefaultSubstitute(defaults);
        FcChar8* language = nullptr;
        if (FcPatternGetString(defaults, FC_LANG, 0, &language) == FcResultMatch)
            FcPatternAddString(pattern, FC_LANG, language);
        FcPatternDestroy(defaults);
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!fonts)
        return offered;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* value = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &value) != FcResultMatch)
            continue;
        const QString found = QString::fromUtf8(reinterpret_cast<const char*>(value));
        if (found.compare(family, Qt::CaseInsensitive) != 0 &&
            !offered.contains(found, Qt::CaseInsensitive))
            offered << found;
    }
    FcFontSetDestroy(fonts);
    return offered;
}

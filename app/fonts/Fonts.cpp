// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <utility>

#ifdef TV_HAVE_FONTCONFIG
#include "FontConfiguration.h"
#endif

using namespace Qt::StringLiterals;

namespace {

// Makes one of Wine's outline fonts measure lines as Windows measures the original: by its win
// ascent and descent. The file asks for its typographic metrics instead (fsSelection bit 7), and
// its embedded bitmap strikes carry line metrics of their own; both would squeeze a 13-px line
// from 16 px to 13 and cut the dots off capitals like "İ". Clearing the bit and hiding the strikes
// (their tags renamed, so font engines skip them) leaves the outlines and the Windows line height.
// Done at each start, not once at build or install: the file is fonts-wine's and follows its
// updates, and the patch rewrites a few bytes of the copy read for registering anyway, off the main
// thread.
QByteArray WithWindowsLineMetrics(QByteArray font) {
    constexpr quint8 UseTypoMetrics = 0x80;
    const auto u16 = [&](qsizetype at) {
        return quint16((quint8(font[at]) << 8) | quint8(font[at + 1]));
    };
    const auto u32 = [&](qsizetype at) { return (quint32(u16(at)) << 16) | u16(at + 2); };
    if (font.size() < 12)
        return font;
    const int tables = u16(4);
    for (int i = 0; i < tables; ++i) {
        const qsizetype entry = 12 + 16 * qsizetype(i);
        if (entry + 16 > font.size())
            break;
        const QByteArray tag = font.mid(entry, 4);
        if (tag == "EBLC" || tag == "EBDT" || tag == "EBSC") {
            font[entry] = 'x';
        } else if (tag == "OS/2") {
            // fsSelection is a big-endian word at offset 62; bit 7 lies in its low byte.
            const qsizetype low = qsizetype(u32(entry + 8)) + 63;
            if (low < font.size())
                font[low] = char(quint8(font[low]) & ~UseTypoMetrics);
        }
    }
    return font;
}

// One of Debian's fonts-wine files, which lie outside fontconfig's search path; empty where
// there is none. Windows has the faces themselves, so nothing is read there.
QByteArray ReadWineFont(const QString& fileName) {
#ifdef Q_OS_WIN
    Q_UNUSED(fileName);
    return {};
#else
    QFile file(u"/usr/share/wine/fonts/"_s + fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
#endif
}

// Loads the system's font configuration and its caches, which the first font the toolkit looks
// up would otherwise wait for, and makes it the one the toolkit uses. Nothing to do where
// fontconfig does not configure the fonts.
void LoadSystemFontConfiguration() {
#ifdef TV_HAVE_FONTCONFIG
    // The current configuration holds a reference of its own since fontconfig 2.12, so ours is
    // given back: the configuration then ends as one fontconfig loaded itself does, when the
    // toolkit or FcFini lets go of the current one. An older fontconfig takes ours, unless the
    // configuration could not be made current.
    if (FcConfig* config = LoadFontConfiguration()) {
        constexpr int OwnReferenceSince = 21200;
        if (!FcConfigSetCurrent(config) || FcGetVersion() >= OwnReferenceSince)
            FcConfigDestroy(config);
    }
    // Where it could not be loaded so, fontconfig loads its own, or falls back to its built-in one.
    FcInit();
#endif
}

// Whether the font database holds a face of the family. Looked up in the list of families, which
// names a family that comes from more than one foundry once for each, as "Family [Foundry]". The
// database's own check would first pass the name through the system's font configuration, at a
// cost of about a millisecond a family at every start.
bool HasFamily(const QStringList& families, const QString& family) {
    const QString fromFoundry = family + u" ["_s;
    return std::any_of(families.cbegin(), families.cend(), [&](const QString& known) {
        return known.compare(family, Qt::CaseInsensitive) == 0 ||
               known.startsWith(fromFoundry, Qt::CaseInsensitive);
    });
}

// Where a face is missing, text falls back to a family of similar build instead of whatever the
// system's default happens to be. Only there: a family with stand-ins has the toolkit list the
// fallbacks of every face it loads for it, which costs start-up a search through all the system's
// fonts for each.
void SubstituteIfMissing(const QStringList& families, const QString& family,
                         const QStringList& substitutes) {
    if (!HasFamily(families, family))
        QFont::insertSubstitutions(family, substitutes);
}

// The name the toolkit's font database gives fontconfig's generic sans-serif face, and the desktop
// face where the desktop names no face of its own. The database lists the name without a file: the
// first text in it has the toolkit search all the system's fonts for the family to draw it with,
// on the main thread, where start-up waits for it (the text areas lay out their first, empty
// documents in the desktop face while they are built).
const QString GenericSansSerif = u"Sans Serif"_s;

// Names the desktop face by the family the font configuration gives the generic face, the first
// of the families it offers that the database holds, as the toolkit's own search takes it: the
// same face, with the same fallbacks, drawn alike, found at once. The configuration was asked off
// the main thread, before the application connected to the screen.
void NameGenericDesktopFace(const QStringList& families, const QStringList& offered) {
    QFont desktop = QGuiApplication::font();
    if (desktop.family() != GenericSansSerif)
        return;
    const auto known = std::find_if(offered.cbegin(), offered.cend(), [&](const QString& family) {
        return HasFamily(families, family);
    });
    if (known == offered.cend())
        return;
    desktop.setFamilies({*known});
    QGuiApplication::setFont(desktop);
}

} // namespace

PreparedFonts PrepareFonts() {
    LoadSystemFontConfiguration();
    PreparedFonts fonts = ReadFontFiles();
#ifdef TV_HAVE_FONTCONFIG
    fonts.sansSerifFamilies = FamiliesOfferedFor(GenericSansSerif);
#endif
    return fonts;
}

PreparedFonts ReadFontFiles() {
    PreparedFonts fonts;
    QByteArray tahoma = ReadWineFont(u"tahoma.ttf"_s);
    if (!tahoma.isEmpty())
        fonts.tahoma = WithWindowsLineMetrics(std::move(tahoma));
    fonts.msSansSerif = ReadWineFont(u"ms_sans_serif.ttf"_s);
    return fonts;
}

void RegisterFonts(const PreparedFonts& fonts) {
    // Only the regular face: Wine's bold Tahoma has bold widths but regular strokes, so bold text
    // would not read as bold. Bold is drawn from the regular outlines instead, a little narrower.
    if (!fonts.tahoma.isEmpty())
        QFontDatabase::addApplicationFontFromData(fonts.tahoma);
    // Only bitmaps, at the sizes Windows drew it; the 13-px one is the 11-px face of the window.
    // A scaled screen needs other sizes than those: there the face is left out and its outline
    // stand-in draws the text at the scaled size, as Windows does on such a screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const bool scaled = screen && screen->devicePixelRatio() > 1;
    if (!fonts.msSansSerif.isEmpty() && !scaled)
        QFontDatabase::addApplicationFontFromData(fonts.msSansSerif);

    const QStringList families = QFontDatabase::families();
    const QString fallback = u"DejaVu Sans"_s;
    SubstituteIfMissing(families, u"Tahoma"_s, {fallback});
    SubstituteIfMissing(families, u"MS Sans Serif"_s, {u"Tahoma"_s, fallback});
    NameGenericDesktopFace(families, fonts.sansSerifFamilies);
    // Carlito has Calibri's metrics, so lines wrap where they would with the original face.
    // fontconfig gives Carlito for Calibri itself (its metric aliases) and the default sans face
    // where Carlito is missing, so the stand-ins are named only where it does not configure the
    // fonts: named as well, they would cost each start one more search through all the system's
    // fonts, for the stand-ins' own fallbacks.
#ifndef TV_HAVE_FONTCONFIG
    SubstituteIfMissing(families, u"Calibri"_s, {u"Carlito"_s, fallback});
#endif
}

QFont PixelFont(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>

// The font files the window registers, read and made ready without the application.
struct PreparedFonts {
    QByteArray tahoma;
    QByteArray msSansSerif;
    // The families the system's font configuration gives its generic sans-serif face, best first:
    // the desktop face where the desktop names that face alone. Empty where nobody asked.
    QStringList sansSerifFamilies;
};

// Loads the system's font configuration, asks it for its generic sans-serif face and reads the
// font files. Safe on any thread, and meant for the time before the QApplication exists, so that
// start-up can do it while the application connects to the screen: the configuration it loads
// becomes the toolkit's, which must not have loaded one of its own yet.
PreparedFonts PrepareFonts();
// Reads the font files alone, at any time; the toolkit loads the font configuration itself.
PreparedFonts ReadFontFiles();

// The window's faces come from Windows; on other systems we register what we can find and map the
// rest onto metric-compatible or at least clean-looking families. Where the desktop face is the
// generic sans-serif face, it is named by the family the configuration gives it. Call once, after
// the QApplication exists and before the first control is built.
void RegisterFonts(const PreparedFonts& fonts);
// The font files read and registered at once, after the QApplication exists, for programs that
// have nothing to do meanwhile (tests, benchmarks).
inline void RegisterFonts() {
    RegisterFonts(ReadFontFiles());
}

// A font by its character height in pixels, as the window's faces give it (WindowFaces.h), so that
// text looks the same whatever the screen's dots per inch.
QFont PixelFont(const QString& family, int pixelSize, bool bold = false);

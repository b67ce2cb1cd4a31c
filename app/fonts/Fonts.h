// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

// The font files the window registers, read and made ready without the application.
struct PreparedFonts {
    QByteArray tahoma;
    QByteArray msSansSerif;
};

// Reads the font files and loads the system's font configuration. Safe on any thread, even
// before the QApplication exists, so that start-up can do it while the application connects to
// the screen.
PreparedFonts PrepareFonts();

// The window's faces come from Windows; on other systems we register what we can find and map the
// rest onto metric-compatible or at least clean-looking families. Call once, after the
// QApplication exists and before the first control is built.
void RegisterFonts(const PreparedFonts& fonts);
// Both steps at once, for programs that have nothing to do meanwhile (tests, benchmarks).
inline void RegisterFonts() {
    RegisterFonts(PrepareFonts());
}

// A font by its character height in pixels, as the window's faces give it (WindowFaces.h), so that
// text looks the same whatever the screen's dots per inch.
QFont PixelFont(const QString& family, int pixelSize, bool bold = false);

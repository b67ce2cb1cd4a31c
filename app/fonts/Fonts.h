// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <utility>

class QWidget;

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

// A font by its character height in pixels, as the window definition gives it, so that text looks
// the same whatever the screen's dots per inch.
QFont PixelFont(const QString& family, int pixelSize, bool bold = false);

// The window definition gives font heights in pixels, as dynamic properties beside the fonts:
// "FontHeight" sizes a widget's own font, "<Name>Height" its font property <Name> (for example
// "TitleFontHeight" the frame's TitleFont). Build the window in the lifetime of a
// PixelFontHeights, with each FontHeight set before its font: the widget then hears of its font
// only once the font has that height, so that no control measures or lays out its text in a font
// it will not keep. Every other height (one set after its font or with no font after it, or one
// for a named font) takes effect when the PixelFontHeights ends.
class PixelFontHeights : public QObject {
public:
    PixelFontHeights();
    ~PixelFontHeights() override;
    PixelFontHeights(const PixelFontHeights&) = delete;
    PixelFontHeights& operator=(const PixelFontHeights&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gives the widget's own font its height.
    void applyOwnHeight(QWidget* widget);

    // Heights that wait for a font, or for the end: the widget and the height's name.
    QList<std::pair<QPointer<QWidget>, QByteArray>> m_waiting;
};

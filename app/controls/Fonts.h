#pragma once

#include <QFont>
#include <QString>

// The window's faces come from Windows; on other systems we register what we can find and map the
// rest onto metric-compatible or at least clean-looking families. Call once, after the
// QApplication exists and before the first control is built.
void RegisterFonts();

// A font by its character height in pixels, as the window definition gives it, so that text looks
// the same whatever the screen's dots per inch.
QFont PixelFont(const QString& family, int pixelSize, bool bold = false);

#include "Fonts.h"

#include <QFile>
#include <QFontDatabase>

using namespace Qt::StringLiterals;

namespace {

// Registers one of Debian's fonts-wine files, which lie outside fontconfig's search path.
void RegisterWineFont(const QString& fileName) {
    const QString path = u"/usr/share/wine/fonts/"_s + fileName;
    if (QFile::exists(path))
        QFontDatabase::addApplicationFont(path);
}

// Where a face is missing, text falls back to a family of similar build instead of whatever the
// system's default happens to be.
void SubstituteIfMissing(const QString& family, const QStringList& substitutes) {
    if (!QFontDatabase::hasFamily(family))
        QFont::insertSubstitutions(family, substitutes);
}

} // namespace

void RegisterFonts() {
    RegisterWineFont(u"tahoma.ttf"_s);
    RegisterWineFont(u"tahomabd.ttf"_s);
    RegisterWineFont(u"ms_sans_serif.ttf"_s);

    const QString fallback = u"DejaVu Sans"_s;
    SubstituteIfMissing(u"Tahoma"_s, {fallback});
    SubstituteIfMissing(u"MS Sans Serif"_s, {fallback});
    // Carlito has Calibri's metrics, so lines wrap where they would with the original face.
    SubstituteIfMissing(u"Calibri"_s, {u"Carlito"_s, fallback});
}

QFont PixelFont(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

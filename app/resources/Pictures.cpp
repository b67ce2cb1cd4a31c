// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AppIcon.h"
#include "PictureFiles.h"
#include "TitlePictures.h"

#include <QImageReader>
#include <QPixmap>

#include <iterator>

using namespace Qt::StringLiterals;

// The resources may sit in a static library that nothing else references; naming them here keeps
// them in the program.
static void EnsurePicturesRegistered() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {
const QString Folder = u":/pictures/"_s;

// Bitmaps and PNG files, which Qt reads itself. Their format is named, not detected: detecting it
// would load every image plugin to ask whether it reads the file, which costs start-up more than
// the reading itself.
QImage Load(const QString& path, const char* format) {
    EnsurePicturesRegistered();
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    Q_ASSERT_X(!image.isNull(), "Load", "a picture is missing from the resources");
    return image;
}
} // namespace

QIcon AppIcon() {
    // Read once: the application and the title bar show the same icon.
    static const QIcon icon = [] {
        QIcon read;
        // Smallest first, the order in which the window system is handed them.
        for (auto size = std::crbegin(pictures::IconSizes); size != std::crend(pictures::IconSizes);
             ++size)
            read.addPixmap(
                QPixmap::fromImage(Load(Folder + pictures::IconImageName(*size), "png")));
        return read;
    }();
    return icon;
}

QString TitleSectionPath(TitleSection section) {
    const pictures::BitmapFile& file = section == TitleSection::Left     ? pictures::TitleLeft
                                       : section == TitleSection::Middle ? pictures::TitleMiddle
                                                                         : pictures::TitleRight;
    return Folder + QLatin1StringView(file.name);
}

QString TitleButtonPath(TitleButtonKind kind, TitleButtonLook look, int scale) {
    return Folder + QLatin1StringView(pictures::ButtonGlyphs[int(kind)]) +
           QLatin1StringView(pictures::ButtonLooks[int(look)]) +
           (scale == 2 ? QLatin1StringView(pictures::FineSuffix) : QLatin1StringView()) + u".bmp"_s;
}

QImage TitleSectionPicture(TitleSection section) {
    return Load(TitleSectionPath(section), "bmp");
}

QImage TitleButtonPicture(TitleButtonKind kind, TitleButtonLook look, int scale) {
    QImage picture = Load(TitleButtonPath(kind, look, scale), "bmp");
    picture.setDevicePixelRatio(scale == 2 ? 2 : 1);
    return picture;
}

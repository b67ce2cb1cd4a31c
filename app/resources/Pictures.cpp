// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AppIcon.h"
#include "Bitmaps.h"
#include "PictureFiles.h"
#include "TitlePictures.h"

#include <QFile>
#include <QImageReader>
#include <QMap>
#include <QPixmap>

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

QByteArray ReadResource(const QString& path) {
    EnsurePicturesRegistered();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage Load(const QString& path) {
    QImage image = ReadBitmapFile(ReadResource(path));
    if (image.isNull())
        image = QImage(path);
    Q_ASSERT_X(!image.isNull(), "Load", "a picture is missing from the resources");
    return image;
}

QList<QImage> LoadIcon(const QString& path) {
    QList<QImage> images = ReadIconFile(ReadResource(path));
    if (!images.isEmpty())
        return images;
    QImageReader reader(path);
    for (QImage image = reader.read(); !image.isNull(); image = reader.read()) {
        images.append(image);
        if (!reader.jumpToNextImage())
            break;
    }
    return images;
}
} // namespace

QString AppIconPath() {
    return Folder + QLatin1StringView(pictures::IconName);
}

QIcon AppIcon() {
    // Read once: the application and the title bar show the same icon.
    static const QIcon icon = [] {
        // The file holds each size at three depths, deepest last; the icon keeps one image a size.
        QMap<int, QImage> bySize;
        for (const QImage& image : LoadIcon(AppIconPath()))
            bySize.insert(image.width(), image);
        QIcon read;
        for (const QImage& image : std::as_const(bySize))
            read.addPixmap(QPixmap::fromImage(image));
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
    return Load(TitleSectionPath(section));
}

QImage TitleButtonPicture(TitleButtonKind kind, TitleButtonLook look, int scale) {
    QImage picture = Load(TitleButtonPath(kind, look, scale));
    picture.setDevicePixelRatio(scale == 2 ? 2 : 1);
    return picture;
}

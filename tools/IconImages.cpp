// Writes the true-colour images of the application icon as PNG files in the layout of a desktop
// icon theme, so that the applications menu shows the same pictures as the window. Runs at build
// time.
//
// usage: IconImages <icon.ico> <theme directory> <icon name> <size>...
// writes <theme directory>/<size>x<size>/apps/<icon name>.png for each size, and fails when the
// icon has no 32-bit image of one of the sizes.

#include "PictureFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The index in the icon file of the true-colour image `size` pixels wide, or -1 when the file
// holds none of that size.
int TrueColourImage(int size) {
    int index = 0;
    for (const int bits : pictures::IconDepths) {
        for (const int each : pictures::IconSizes) {
            if (bits == 32 && each == size)
                return index;
            ++index;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    // The icon reader is a plugin; the application object tells Qt where plugins lie.
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 5) {
        std::fprintf(stderr,
                     "usage: IconImages <icon.ico> <theme directory> <icon name> <size>...\n");
        return 2;
    }
    const QString& icoPath = args[1];
    const QString& themeDir = args[2];
    const QString& iconName = args[3];

    for (const QString& sizeArg : args.mid(4)) {
        bool isNumber = false;
        const int size = sizeArg.toInt(&isNumber);
        const int index = isNumber ? TrueColourImage(size) : -1;
        if (index < 0) {
            std::fprintf(stderr, "IconImages: %s has no 32-bit image of %s pixels\n",
                         qPrintable(icoPath), qPrintable(sizeArg));
            return 1;
        }
        QImageReader reader(icoPath, "ico");
        QImage image;
        if (reader.jumpToImage(index))
            image = reader.read();
        if (image.size() != QSize(size, size)) {
            std::fprintf(stderr, "IconImages: cannot decode the %d-pixel image of %s: %s\n", size,
                         qPrintable(icoPath), qPrintable(reader.errorString()));
            return 1;
        }
        const QString dir = u"%1/%2x%2/apps"_s.arg(themeDir, QString::number(size));
        const QString path = dir + u'/' + iconName + u".png"_s;
        if (!QDir().mkpath(dir) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "IconImages: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

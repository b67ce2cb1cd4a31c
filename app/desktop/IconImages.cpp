// Writes the true-colour images of a Windows icon file as PNG files in the layout of a desktop icon
// theme, so that the applications menu shows the same pictures as the window. Runs at build time.
//
// usage: IconImages <icon.ico> <theme directory> <icon name> <size>...
// writes <theme directory>/<size>x<size>/apps/<icon name>.png for each size, and fails when the
// icon has no 32-bit image of one of the sizes.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QtEndian>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The index of the 32-bit image of each size, read from the icon's directory. A directory entry
// may leave its bit count 0; the image's own header then has it. PNG images are always 32-bit.
QMap<int, int> TrueColourImages(const QByteArray& ico) {
    QMap<int, int> indexBySize;
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(ico.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(ico.constData() + at); };
    if (ico.size() < 6 || u16(0) != 0 || u16(2) != 1)
        return indexBySize;
    const int count = u16(4);
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * qsizetype(i);
        if (entry + 16 > ico.size())
            break;
        const int width = quint8(ico[entry]) == 0 ? 256 : quint8(ico[entry]);
        const int height = quint8(ico[entry + 1]) == 0 ? 256 : quint8(ico[entry + 1]);
        const qsizetype offset = qsizetype(u32(entry + 12));
        int bits = u16(entry + 6);
        if (bits == 0 && offset + 16 <= ico.size())
            bits = ico.mid(offset, 4) == "\x89PNG" ? 32 : u16(offset + 14);
        if (width == height && bits == 32)
            indexBySize.insert(width, i);
    }
    return indexBySize;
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

    QFile file(icoPath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "IconImages: cannot read %s\n", qPrintable(icoPath));
        return 1;
    }
    const QMap<int, int> indexBySize = TrueColourImages(file.readAll());

    for (const QString& sizeArg : args.mid(4)) {
        bool isNumber = false;
        const int size = sizeArg.toInt(&isNumber);
        if (!isNumber || !indexBySize.contains(size)) {
            std::fprintf(stderr, "IconImages: %s has no 32-bit image of %s pixels\n",
                         qPrintable(icoPath), qPrintable(sizeArg));
            return 1;
        }
        QImageReader reader(icoPath, "ico");
        QImage image;
        if (reader.jumpToImage(indexBySize.value(size)))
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

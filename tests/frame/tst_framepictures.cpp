#include "AppIcon.h"
#include "Bitmaps.h"
#include "PictureFiles.h"
#include "TitlePictures.h"

#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

quint16 U16(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 U32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}

qint32 I32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<qint32>(data.constData() + at);
}

int Stride(int width, int bits) {
    return (width * bits + 31) / 32 * 4;
}

// The bitmap header that follows a file header or sits in an icon entry.
struct InfoHeader {
    quint32 size;
    qint32 width;
    qint32 height;
    quint16 planes;
    quint16 bits;
    quint32 compression;
    quint32 colorsUsed;
};

InfoHeader ReadInfoHeader(const QByteArray& data, qsizetype at) {
    return {U32(data, at),      I32(data, at + 4),  I32(data, at + 8), U16(data, at + 12),
            U16(data, at + 14), U32(data, at + 16), U32(data, at + 32)};
}

int PaletteEntries(const InfoHeader& header) {
    if (header.bits > 8)
        return 0;
    return header.colorsUsed ? int(header.colorsUsed) : 1 << header.bits;
}
} // namespace

class TestFramePictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bitmapFiles_data();
    void bitmapFiles();
    void buttonPicturesAreOpaque();
    void iconFile();
    void iconLoads();
    void ownReaderReadsAsTheToolkitDoes();
    void ownReaderRefusesWhatItDoesNotKnow_data();
    void ownReaderRefusesWhatItDoesNotKnow();
};

void TestFramePictures::bitmapFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");

    const auto addRow = [](const char* name, TitleSection section,
                           const pictures::BitmapFile& file) {
        QTest::newRow(name) << TitleSectionPath(section) << file.width << file.height << file.bits;
    };
    addRow("title left", TitleSection::Left, pictures::TitleLeft);
    addRow("title right", TitleSection::Right, pictures::TitleRight);
    addRow("title middle", TitleSection::Middle, pictures::TitleMiddle);
    const std::pair<TitleButtonKind, const char*> kinds[] = {
        {TitleButtonKind::Close, "close"}, {TitleButtonKind::Minimize, "minimize"}};
    const std::pair<TitleButtonLook, const char*> looks[] = {{TitleButtonLook::Normal, "normal"},
                                                             {TitleButtonLook::Hot, "hot"},
                                                             {TitleButtonLook::Down, "down"}};
    for (const auto& [kind, kindName] : kinds)
        for (const auto& [look, lookName] : looks)
            QTest::addRow("%s %s", kindName, lookName)
                << TitleButtonPath(kind, look) << pictures::ButtonSize << pictures::ButtonSize
                << pictures::ButtonBits;
}

void TestFramePictures::bitmapFiles() {
    QFETCH(QString, path);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bits);

    const QByteArray data = ReadAll(path);
    QVERIFY2(data.size() > 54, qPrintable(path));
    QCOMPARE(data.left(2), QByteArray("BM"));
    QCOMPARE(U32(data, 2), quint32(data.size()));
    const InfoHeader header = ReadInfoHeader(data, 14);
    QCOMPARE(header.size, 40u);
    QCOMPARE(header.width, width);
    QCOMPARE(header.height, height); // positive: rows bottom-up
    QCOMPARE(header.planes, 1);
    QCOMPARE(int(header.bits), bits);
    QCOMPARE(header.compression, 0u); // uncompressed
    if (bits <= 8)
        QCOMPARE(PaletteEntries(header), 1 << bits);
    const quint32 pixels = U32(data, 10);
    QCOMPARE(pixels, 14u + 40u + 4u * quint32(PaletteEntries(header)));
    QCOMPARE(qsizetype(pixels) + qsizetype(Stride(width, bits)) * height, data.size());

    const QImage image(path);
    QCOMPARE(image.size(), QSize(width, height));
}

void TestFramePictures::buttonPicturesAreOpaque() {
    // The fourth byte of every pixel is 0: the pictures carry no transparency, and a reader must
    // not take them for fully transparent.
    const QByteArray data = ReadAll(TitleButtonPath(TitleButtonKind::Close, TitleButtonLook::Hot));
    for (qsizetype at = U32(data, 10) + 3; at < data.size(); at += 4)
        QCOMPARE(int(data.at(at)), 0);
    const QImage image = TitleButtonPicture(TitleButtonKind::Close, TitleButtonLook::Hot);
    QCOMPARE(image.pixelColor(0, 0), QColor(0x44, 0x4A, 0xA0));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 255);
}

void TestFramePictures::iconFile() {
    const QByteArray data = ReadAll(AppIconPath());
    QVERIFY(data.size() > 6);
    QCOMPARE(U16(data, 0), 0);
    QCOMPARE(U16(data, 2), 1); // an icon, not a cursor
    QCOMPARE(U16(data, 4), 9);

    QSet<QPair<int, int>> found; // size, bits
    for (int i = 0; i < 9; ++i) {
        const qsizetype entry = 6 + 16 * i;
        const int size = quint8(data.at(entry));
        QCOMPARE(quint8(data.at(entry + 1)), size);
        const int bits = U16(data, entry + 6);
        QCOMPARE(quint8(data.at(entry + 2)), bits == 4 ? 16 : 0);
        const quint32 bytes = U32(data, entry + 8);
        const quint32 offset = U32(data, entry + 12);
        QVERIFY(offset + bytes <= quint32(data.size()));

        // Each image a bitmap, not PNG: its header, twice the height for the mask.
        const InfoHeader header = ReadInfoHeader(data, offset);
        QCOMPARE(header.size, 40u);
        QCOMPARE(header.width, size);
        QCOMPARE(header.height, 2 * size);
        QCOMPARE(int(header.bits), bits);
        QCOMPARE(header.compression, 0u);
        const int mask = Stride(size, 1) * size;
        QCOMPARE(bytes,
                 quint32(40 + 4 * PaletteEntries(header) + Stride(size, bits) * size + mask));
        found.insert({size, bits});
    }
    QSet<QPair<int, int>> expected;
    for (const int size : pictures::IconSizes)
        for (const int bits : pictures::IconDepths)
            expected.insert({size, bits});
    QCOMPARE(found, expected);
}

void TestFramePictures::iconLoads() {
    QImageReader reader(AppIconPath());
    QCOMPARE(reader.imageCount(), 9);

    const QIcon icon = AppIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 32, 48})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));

    // The corners are see-through, the sheet is white: the mask and the pixels both arrived.
    const QImage small = icon.pixmap(16, 16).toImage();
    QCOMPARE(small.size(), QSize(16, 16));
    QCOMPARE(small.pixelColor(0, 15).alpha(), 0);
    QCOMPARE(small.pixelColor(4, 3), QColor(Qt::white));
}

// The program reads its own pictures without the toolkit's image plugins; what it reads must be
// what the toolkit reads from the same files, pixel for pixel as painted.
void TestFramePictures::ownReaderReadsAsTheToolkitDoes() {
    const auto painted = [](const QImage& image) {
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    QStringList bitmaps = {TitleSectionPath(TitleSection::Left),
                           TitleSectionPath(TitleSection::Middle),
                           TitleSectionPath(TitleSection::Right)};
    for (const TitleButtonKind kind : {TitleButtonKind::Close, TitleButtonKind::Minimize})
        for (const TitleButtonLook look :
             {TitleButtonLook::Normal, TitleButtonLook::Hot, TitleButtonLook::Down})
            bitmaps.append(TitleButtonPath(kind, look));
    for (const QString& path : std::as_const(bitmaps)) {
        const QImage own = ReadBitmapFile(ReadAll(path));
        QVERIFY2(!own.isNull(), qPrintable(path));
        QCOMPARE(painted(own), painted(QImage(path)));
    }

    const QList<QImage> own = ReadIconFile(ReadAll(AppIconPath()));
    QImageReader reader(AppIconPath());
    QCOMPARE(own.size(), reader.imageCount());
    for (const QImage& image : own) {
        QCOMPARE(painted(image), painted(reader.read()));
        reader.jumpToNextImage();
    }
}

void TestFramePictures::ownReaderRefusesWhatItDoesNotKnow_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<qsizetype>("at");   // -1: cut the file here instead of changing a byte
    QTest::addColumn<qsizetype>("keep"); // the bytes kept, when cut
    QTest::addColumn<quint8>("value");

    const QString bitmap = TitleSectionPath(TitleSection::Middle);
    const QString icon = AppIconPath();
    QTest::newRow("empty") << bitmap << qsizetype(-1) << qsizetype(0) << quint8(0);
    QTest::newRow("bitmap cut in its header")
        << bitmap << qsizetype(-1) << qsizetype(30) << quint8(0);
    QTest::newRow("bitmap cut in its palette")
        << bitmap << qsizetype(-1) << qsizetype(60) << quint8(0);
    QTest::newRow("bitmap cut in its last row")
        << bitmap << qsizetype(-1) << qsizetype(ReadAll(bitmap).size() - 1) << quint8(0);
    QTest::newRow("bitmap of 24 bits")
        << bitmap << qsizetype(14 + 14) << qsizetype(0) << quint8(24);
    QTest::newRow("compressed bitmap") << bitmap << qsizetype(14 + 16) << qsizetype(0) << quint8(2);
    QTest::newRow("not a bitmap") << bitmap << qsizetype(0) << qsizetype(0) << quint8('X');
    QTest::newRow("icon cut in its directory")
        << icon << qsizetype(-1) << qsizetype(20) << quint8(0);
    QTest::newRow("icon cut in its last mask")
        << icon << qsizetype(-1) << qsizetype(ReadAll(icon).size() - 1) << quint8(0);
    QTest::newRow("icon entry pointing past the end")
        << icon << qsizetype(6 + 15) << qsizetype(0) << quint8(0x7F);
}

void TestFramePictures::ownReaderRefusesWhatItDoesNotKnow() {
    QFETCH(QString, path);
    QFETCH(qsizetype, at);
    QFETCH(qsizetype, keep);
    QFETCH(quint8, value);
    QByteArray data = ReadAll(path);
    if (at < 0)
        data.truncate(keep);
    else
        data[at] = char(value);
    if (path == AppIconPath())
        QVERIFY(ReadIconFile(data).isEmpty());
    else
        QVERIFY(ReadBitmapFile(data).isNull());
}

QTEST_MAIN(TestFramePictures)
#include "tst_framepictures.moc"

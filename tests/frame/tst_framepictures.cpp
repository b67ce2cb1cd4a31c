// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AppIcon.h"
#include "PictureFiles.h"
#include "TitlePictures.h"

#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {
// The colours of the pictures, by the letters that draw them below.
QRgb Colour(char letter) {
    switch (letter) {
    case 'K':
        return qRgb(0x00, 0x00, 0x00); // the outline
    case 'H':
        return qRgb(0x63, 0x68, 0xAF); // highlight
    case 'B':
        return qRgb(0x44, 0x4A, 0xA0); // band
    case 'S':
        return qRgb(0x2D, 0x33, 0x88); // shadow
    case 'W':
        return qRgb(0xFF, 0xFF, 0xFF); // white rim
    case '.':
        return qRgb(0xE8, 0xE8, 0xE8); // body
    default:
        qFatal("no colour drawn as %c", letter);
    }
}

// The title band, row by row: the colour of the row, of its first column and of its last column.
struct BandRow {
    int first, last;
    char row, firstColumn, lastColumn;
};
const BandRow Band[] = {
    {0, 0, 'K', 'K', 'K'},   {1, 1, 'H', 'H', 'H'},   {2, 19, 'B', 'H', 'S'},
    {20, 20, 'S', 'S', 'S'}, {21, 22, 'W', 'W', 'W'}, {23, 31, '.', '.', '.'},
};

// The tab under the title buttons, rows 20 to 31 of the right picture: its first 16 columns, then
// the colour of the columns up to the last, and of the last. The band slants from column 5 in row
// 20 to column 13 in row 28, a shadow line edges it and runs along row 29, a white edge 3 px wide
// lies along the slant and two rows deep under the tab.
const char* const Tab[] = {
    "SSSSSBBBBBBBBBBB BS", // 20
    "WWWWWSBBBBBBBBBB BS", // 21
    "WWWWWWSBBBBBBBBB BS", // 22
    "....WWWSBBBBBBBB BS", // 23
    ".....WWWSBBBBBBB BS", // 24
    "......WWWSBBBBBB BS", // 25
    ".......WWWSBBBBB BS", // 26
    "........WWWSBBBB BS", // 27
    ".........WWWSBBB BS", // 28
    "..........WWWSSS SS", // 29
    "...........WWWWW WW", // 30
    "............WWWW WW", // 31
};

QString Hex(QRgb colour) {
    return u"#%1"_s.arg(colour & 0xFFFFFF, 6, 16, QChar(u'0')).toUpper();
}

// Every pixel of `picture` against `expected`: empty when all agree, else the first that does not.
QString FirstDifference(const QImage& picture, const std::function<QRgb(int, int)>& expected) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != expected(x, y))
                return u"%1,%2 is %3, not %4"_s.arg(x).arg(y).arg(Hex(picture.pixel(x, y)),
                                                                  Hex(expected(x, y)));
    return {};
}

// What the title band shows at `x`, `y` of a picture `width` wide that takes the band's first
// and/or last column.
QRgb BandPixel(int x, int y, int width, bool firstColumn, bool lastColumn) {
    for (const BandRow& row : Band) {
        if (y < row.first || y > row.last)
            continue;
        if (firstColumn && x == 0)
            return Colour(row.firstColumn);
        if (lastColumn && x == width - 1)
            return Colour(row.lastColumn);
        return Colour(row.row);
    }
    return 0;
}

// The title buttons: the glyph's colours, and its box.
const QRgb Glyph = qRgb(0xAB, 0xB3, 0xCA);
const QRgb GlyphDarkest = qRgb(0xA5, 0xAE, 0xC8);
const QRgb GlyphLightest = qRgb(0xBC, 0xC1, 0xCF);

bool IsGlyphColour(QRgb c) {
    return qRed(c) >= qRed(GlyphDarkest) && qRed(c) <= qRed(GlyphLightest) &&
           qGreen(c) >= qGreen(GlyphDarkest) && qGreen(c) <= qGreen(GlyphLightest) &&
           qBlue(c) >= qBlue(GlyphDarkest) && qBlue(c) <= qBlue(GlyphLightest);
}

// The frame of a hot or pressed button, or 0 outside it: columns 2 to 16, rows 3 to 16, top and
// left edges in `topLeft`, bottom and right edges in `bottomRight`.
QRgb FramePixel(int x, int y, QRgb topLeft, QRgb bottomRight) {
    if (x < 2 || x > 16 || y < 3 || y > 16)
        return 0;
    if (x == 16 || y == 16)
        return bottomRight;
    if (x == 2 || y == 3)
        return topLeft;
    return 0;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint16 U16(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 U32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}

int Stride(int width, int bits) {
    return (width * bits + 31) / 32 * 4;
}

const QString IconFile = QStringLiteral(ICON_FILE);

// The icon file's images as Qt reads them, in the file's order.
QList<QImage> IconImages() {
    QImageReader reader(IconFile);
    QList<QImage> images;
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        images.append(reader.read().convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}
} // namespace

class TestFramePictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void titlePictures_data();
    void titlePictures();
    void buttonPictures_data();
    void buttonPictures();
    void bitmapFiles_data();
    void bitmapFiles();
    void iconFile();
    void iconImages();
    void iconLoads();
};

void TestFramePictures::titlePictures_data() {
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("colours"); // palette entries: 16 for 4 bits, 256 for 8
    QTest::newRow("left") << int(TitleSection::Left) << 97 << 256;
    QTest::newRow("middle") << int(TitleSection::Middle) << 98 << 16;
    QTest::newRow("right") << int(TitleSection::Right) << 97 << 256;
}

// The pictures as the program reads them, pixel for pixel against the band and the tab above.
void TestFramePictures::titlePictures() {
    QFETCH(int, section);
    QFETCH(int, width);
    QFETCH(int, colours);
    const auto which = TitleSection(section);
    const QImage picture = TitleSectionPicture(which);
    QCOMPARE(picture.size(), QSize(width, 32));
    QCOMPARE(picture.format(), QImage::Format_Indexed8);
    QCOMPARE(picture.colorCount(), colours);

    const bool left = which == TitleSection::Left;
    const bool right = which == TitleSection::Right;
    const QString difference = FirstDifference(picture, [&](int x, int y) {
        if (!right || y < 20)
            return BandPixel(x, y, width, left, right);
        const char* row = Tab[y - 20];
        return Colour(x < 16 ? row[x] : x < width - 1 ? row[17] : row[18]);
    });
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestFramePictures::buttonPictures_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("look");
    QTest::addColumn<QRgb>("topLeft"); // the frame's, 0 for none
    QTest::addColumn<QRgb>("bottomRight");
    const QRgb highlight = Colour('H');
    const QRgb shadow = Colour('S');
    for (const auto& [kind, name] : {std::pair(TitleButtonKind::Close, "close"),
                                     std::pair(TitleButtonKind::Minimize, "minimize")}) {
        QTest::addRow("%s normal", name)
            << int(kind) << int(TitleButtonLook::Normal) << QRgb(0) << QRgb(0);
        QTest::addRow("%s hot", name)
            << int(kind) << int(TitleButtonLook::Hot) << highlight << shadow;
        QTest::addRow("%s down", name)
            << int(kind) << int(TitleButtonLook::Down) << shadow << highlight;
    }
}

// Each picture: the band, the frame of its look, and its glyph in the glyph's colours, in the
// same pixels in every look. The cross fills the corners and the middle of its box symmetrically;
// the bar fills its box.
void TestFramePictures::buttonPictures() {
    QFETCH(int, kind);
    QFETCH(int, look);
    QFETCH(QRgb, topLeft);
    QFETCH(QRgb, bottomRight);
    const auto glyph = TitleButtonKind(kind);
    const QImage picture = TitleButtonPicture(glyph, TitleButtonLook(look));
    const QImage normal = TitleButtonPicture(glyph, TitleButtonLook::Normal);
    QCOMPARE(picture.size(), QSize(19, 19));
    QVERIFY(!picture.hasAlphaChannel());

    const QRect box = glyph == TitleButtonKind::Close ? QRect(6, 7, 7, 6) : QRect(6, 9, 7, 2);
    QRect glyphBounds;
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 19; ++x) {
            const QRgb seen = picture.pixel(x, y);
            const QString where = u"%1,%2 is %3"_s.arg(x).arg(y).arg(Hex(seen));
            const QRgb frame = topLeft ? FramePixel(x, y, topLeft, bottomRight) : 0;
            if (frame) {
                QVERIFY2(seen == frame, qPrintable(where));
            } else if (seen != Colour('B')) {
                QVERIFY2(IsGlyphColour(seen), qPrintable(where));
                QVERIFY2(normal.pixel(x, y) == seen, qPrintable(where + u": the glyph moved"_s));
                QVERIFY2(picture.pixel(18 - x, y) == seen || glyph != TitleButtonKind::Close,
                         qPrintable(where + u": the cross is not symmetric"_s));
                glyphBounds |= QRect(x, y, 1, 1);
            }
        }
    }
    QCOMPARE(glyphBounds, box);
    const QPoint filled[] = {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight(),
                             box.center()};
    for (const QPoint& at : filled)
        QVERIFY2(IsGlyphColour(picture.pixel(at)), qPrintable(u"%1,%2"_s.arg(at.x()).arg(at.y())));
    if (glyph == TitleButtonKind::Minimize) {
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                QVERIFY(IsGlyphColour(picture.pixel(x, y)));
    }
    bool core = false;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            core |= picture.pixel(x, y) == Glyph;
    QVERIFY2(core, "no pixel of the glyph's own colour");
}

void TestFramePictures::bitmapFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");

    QTest::newRow("title left") << TitleSectionPath(TitleSection::Left) << 97 << 32 << 8;
    QTest::newRow("title right") << TitleSectionPath(TitleSection::Right) << 97 << 32 << 8;
    QTest::newRow("title middle") << TitleSectionPath(TitleSection::Middle) << 98 << 32 << 4;
    for (const auto& [kind, kindName] : {std::pair(TitleButtonKind::Close, "close"),
                                         std::pair(TitleButtonKind::Minimize, "minimize")})
        for (const auto& [look, lookName] :
             {std::pair(TitleButtonLook::Normal, "normal"), std::pair(TitleButtonLook::Hot, "hot"),
              std::pair(TitleButtonLook::Down, "down")})
            QTest::addRow("%s %s", kindName, lookName)
                << TitleButtonPath(kind, look) << 19 << 19 << 32;
}

// What Qt does not tell of a bitmap: its depth, that it is uncompressed, and that the fourth byte
// of a 32-bit pixel is 0 (no transparency). The rest of the header must agree with the file.
void TestFramePictures::bitmapFiles() {
    QFETCH(QString, path);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bits);

    const QByteArray data = ReadAll(path);
    QVERIFY2(data.size() > 54 && data.startsWith("BM"), qPrintable(path));
    QCOMPARE(U32(data, 2), quint32(data.size()));
    QCOMPARE(U32(data, 14), 40u);            // the header's size
    QCOMPARE(qint32(U32(data, 22)), height); // positive: rows bottom-up
    QCOMPARE(int(U16(data, 28)), bits);
    QCOMPARE(U32(data, 30), 0u); // uncompressed
    const quint32 paletteEntries = bits <= 8 ? 1u << bits : 0u;
    QCOMPARE(U32(data, 46), paletteEntries);
    const quint32 pixels = U32(data, 10);
    QCOMPARE(pixels, 14u + 40u + 4u * paletteEntries);
    QCOMPARE(qsizetype(pixels) + qsizetype(Stride(width, bits)) * height, data.size());
    if (bits == 32) {
        for (qsizetype at = pixels + 3; at < data.size(); at += 4)
            QCOMPARE(int(data.at(at)), 0);
    }
    QCOMPARE(QImage(path).size(), QSize(width, height));
}

// The icon file: nine bitmaps with a 1-bit mask, none in PNG form, each size at 4, 8 and 32 bits.
// The directory and each image's header tell the depths; Qt does not.
void TestFramePictures::iconFile() {
    const QByteArray data = ReadAll(IconFile);
    QVERIFY2(data.size() > 6, qPrintable(IconFile));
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

        QCOMPARE(U32(data, offset), 40u); // a bitmap's header, not PNG's signature
        QCOMPARE(qint32(U32(data, offset + 4)), size);
        QCOMPARE(qint32(U32(data, offset + 8)), 2 * size); // twice the height: the mask follows
        QCOMPARE(int(U16(data, offset + 14)), bits);
        QCOMPARE(U32(data, offset + 16), 0u);
        const quint32 palette = bits <= 8 ? 4u << bits : 0u;
        QCOMPARE(bytes, 40 + palette + Stride(size, bits) * size + Stride(size, 1) * size);
        found.insert({size, bits});
    }
    const QSet<QPair<int, int>> expected = {{48, 4},  {48, 8}, {48, 32}, {32, 4}, {32, 8},
                                            {32, 32}, {16, 4}, {16, 8},  {16, 32}};
    QCOMPARE(found, expected);
}

// The icon file's images as Qt reads them: the 16-colour ones in at most 16 colours and the
// 256-colour ones in at most 256, both either opaque or see-through; the true-colour ones with
// soft edges, and the very images that the window shows.
void TestFramePictures::iconImages() {
    const QList<QImage> images = IconImages();
    QCOMPARE(images.size(), 9);
    const QByteArray data = ReadAll(IconFile);
    const QIcon shown = AppIcon();
    for (int i = 0; i < 9; ++i) {
        const QImage& image = images[i];
        const int size = image.width();
        const int depth = U16(data, 6 + 16 * i + 6);
        QCOMPARE(image.height(), size);
        QSet<QRgb> colours;
        QSet<int> alphas;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = image.pixel(x, y);
                alphas.insert(qAlpha(pixel));
                if (qAlpha(pixel) == 255)
                    colours.insert(pixel);
            }
        }
        const QString which = u"%1 px, %2 bits"_s.arg(size).arg(depth);
        if (depth < 32) {
            QVERIFY2(colours.size() <= 1 << depth, qPrintable(which));
            QVERIFY2(alphas == QSet<int>({0, 255}), qPrintable(which));
        } else {
            QVERIFY2(alphas.size() > 2, qPrintable(which));
            QCOMPARE(shown.pixmap(size, size)
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }
}

void TestFramePictures::iconLoads() {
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

QTEST_MAIN(TestFramePictures)
#include "tst_framepictures.moc"

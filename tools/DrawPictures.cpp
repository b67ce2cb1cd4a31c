// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the title-bar pictures, the title-button pictures and the application icon. Runs at build
// time; the program carries the pictures and the icon's true-colour images (PNG, which the desktop
// theme takes too) in its resources, and the Windows program file carries the icon file.
//
// usage: DrawPictures <output directory>

#include "Palette.h"
#include "PictureFiles.h"

#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr QRgb Opaque(std::uint32_t rgb) {
    return 0xFF000000u | rgb;
}

// The title band, row by row.
constexpr QRgb Outline = Opaque(palette::TitleOutline);
constexpr QRgb Highlight = Opaque(palette::TitleHighlight);
constexpr QRgb Band = Opaque(palette::TitleBand);
constexpr QRgb Shadow = Opaque(palette::TitleShadow);
constexpr QRgb White = Opaque(palette::TitleRim);
constexpr QRgb Body = Opaque(palette::Body);

// The title-button glyphs: a core colour and two shades for the pixels at a stroke's end.
constexpr QRgb Glyph = Opaque(0xABB3CA);
constexpr QRgb GlyphDark = Opaque(0xA5AEC8);
constexpr QRgb GlyphLight = Opaque(0xBCC1CF);

constexpr int ButtonSize = pictures::ButtonSize;

// A picture of `width` × `height` whose pixels `pixel` gives.
QImage Drawn(int width, int height, const std::function<QRgb(int, int)>& pixel) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, pixel(x, y));
    return image;
}

// ---------------------------------------------------------------------------------------------
// The title band

enum class Section : std::uint8_t { Left, Middle, Right };

QRgb BandRow(int y) {
    if (y == 0)
        return Outline;
    if (y == 1)
        return Highlight;
    if (y <= 19)
        return Band;
    if (y == 20)
        return Shadow;
    if (y <= 22)
        return White;
    return Body;
}

// Under the buttons the band runs on as a tab down to row 28. Its left end moves one column to
// the right per row, edged by a shadow line, and a three-pixel white rim lies outside that line.
QRgb RightTab(int x, int y, int width) {
    const int last = width - 1;
    if (y == 20)
        return x >= 5 && x < last ? Band : Shadow;
    if (y <= 28) {
        const int bandStart = y - 15;
        if (x >= bandStart)
            return x == last ? Shadow : Band;
        if (x == bandStart - 1)
            return Shadow;
        if (x >= bandStart - 4 || y <= 22)
            return White;
        return Body;
    }
    if (y == 29) {
        if (x >= 13)
            return Shadow;
        return x >= 10 ? White : Body;
    }
    return x >= y - 19 ? White : Body;
}

QRgb TitlePixel(Section section, int x, int y, int width) {
    if (section == Section::Right && y >= 20)
        return RightTab(x, y, width);
    if (y >= 2 && y <= 19) {
        if (section == Section::Left && x == 0)
            return Highlight;
        if (section == Section::Right && x == width - 1)
            return Shadow;
    }
    return BandRow(y);
}

// A title picture, its few colours in a palette of as many entries as its depth holds.
QImage TitlePicture(const pictures::BitmapFile& file, Section section) {
    QImage indexed =
        Drawn(file.width, file.height, [&](int x, int y) {
            return TitlePixel(section, x, y, file.width);
        }).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QList<QRgb> palette = indexed.colorTable();
    palette.resize(qsizetype(1) << file.bits, Opaque(0));
    indexed.setColorTable(palette);
    return indexed;
}

// ---------------------------------------------------------------------------------------------
// Title buttons

enum class Glyphs : std::uint8_t { Close, Minimize };
enum class Look : std::uint8_t { Normal, Hot, Down };

QRgb GlyphPixel(Glyphs glyph, int x, int y, bool& inGlyph) {
    inGlyph = true;
    if (glyph == Glyphs::Minimize) {
        if (x >= 6 && x <= 12 && (y == 9 || y == 10))
            return x == 6 || x == 12 ? GlyphLight : Glyph;
        inGlyph = false;
        return 0;
    }
    // A cross of two-pixel strokes over rows 7 to 12: the strokes meet in three pixels on the
    // middle two rows.
    if (y >= 7 && y <= 12) {
        const int step = y <= 9 ? y - 7 : 12 - y;
        const int a = 6 + step;
        const int b = 12 - step;
        if (x == a || x == a + 1 || x == b || x == b - 1) {
            if (step == 0 && (x == 6 || x == 12))
                return GlyphDark;
            if (step == 2 && x == 9)
                return GlyphLight;
            return Glyph;
        }
    }
    inGlyph = false;
    return 0;
}

// The button without its glyph: the band, and the frame when hot or pressed.
QRgb ButtonGround(Look look, int x, int y) {
    if (look != Look::Normal) {
        // The frame runs from column 2 to 16 and from row 3 to 16; hot is raised, down sunken.
        const QRgb topLeft = look == Look::Hot ? Highlight : Shadow;
        const QRgb bottomRight = look == Look::Hot ? Shadow : Highlight;
        const bool inside = x >= 2 && x <= 16 && y >= 3 && y <= 16;
        if (inside && (x == 16 || y == 16))
            return bottomRight;
        if (inside && (x == 2 || y == 3))
            return topLeft;
    }
    return Band;
}

QRgb ButtonPixel(Glyphs glyph, Look look, int x, int y) {
    bool inGlyph = false;
    const QRgb g = GlyphPixel(glyph, x, y, inGlyph);
    return inGlyph ? g : ButtonGround(look, x, y);
}

QImage ButtonPicture(Glyphs glyph, Look look) {
    return Drawn(ButtonSize, ButtonSize,
                 [&](int x, int y) { return ButtonPixel(glyph, look, x, y); });
}

// The same button for a screen at twice the scale, 38 x 38: the frame's lines and the minimise
// bar twice as thick, and the cross's two strokes kept as wide as before but stepping one fine
// pixel per fine row instead of a coarse pixel per coarse row. Each fine pixel takes the colour
// of the coarse pixel it lies in, except where a stroke of the cross now covers or leaves it.
QRgb ButtonPixel2x(Glyphs glyph, Look look, int fx, int fy) {
    const int x = fx / 2;
    const int y = fy / 2;
    if (glyph == Glyphs::Minimize)
        return ButtonPixel(glyph, look, x, y);
    bool inGlyph = false;
    const QRgb coarse = GlyphPixel(glyph, x, y, inGlyph);
    // The coarse cross's strokes are columns y - 1 and y, and 18 - y and 19 - y, of rows 7 to
    // 12. In fine pixels they run where the column minus the row is -2 to 1 and where their sum
    // is 36 to 39: as wide, mirror images of each other, inside the same box.
    const bool inBox = fx >= 12 && fx < 26 && fy >= 14 && fy < 26;
    const bool onStroke =
        inBox && ((fx - fy >= -2 && fx - fy <= 1) || (fx + fy >= 36 && fx + fy <= 39));
    if (!onStroke)
        return ButtonGround(look, x, y);
    return inGlyph ? coarse : Glyph;
}

QImage ButtonPicture2x(Glyphs glyph, Look look) {
    return Drawn(2 * ButtonSize, 2 * ButtonSize,
                 [&](int x, int y) { return ButtonPixel2x(glyph, look, x, y); });
}

// ---------------------------------------------------------------------------------------------
// The application icon: an exam sheet with lines of text and a stopwatch over its lower right
// corner. Drawn from the same plan at each size, with lines snapped to whole pixels so that the
// 16-pixel image stays sharp.

struct Ink {
    QRgb colour = 0;
    int vga = 0; // the entry of the 16-colour palette that stands in for it
};

// The standard 16-colour palette.
constexpr std::array<QRgb, 16> Vga = {
    Opaque(0x000000), Opaque(0x800000), Opaque(0x008000), Opaque(0x808000),
    Opaque(0x000080), Opaque(0x800080), Opaque(0x008080), Opaque(0xC0C0C0),
    Opaque(0x808080), Opaque(0xFF0000), Opaque(0x00FF00), Opaque(0xFFFF00),
    Opaque(0x0000FF), Opaque(0xFF00FF), Opaque(0x00FFFF), Opaque(0xFFFFFF)};

const Ink PaperInk{Opaque(0xFFFFFF), 15};
const Ink EdgeInk{Opaque(0x2D3388), 4};
const Ink FoldInk{Opaque(0xC9CFE4), 7};
const Ink TextInk{Opaque(0x7A82A8), 8};
const Ink RingInk{Opaque(0xD0342C), 9};
const Ink HandInk{Opaque(0x1E2233), 0};

struct Point {
    double x, y;
};

bool InPolygon(const std::vector<Point>& poly, double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// One shape of the icon: its ink and which points of the picture it covers.
struct Shape {
    const Ink* ink;
    std::function<bool(double, double)> covers;
};

std::vector<Shape> IconPlan(int size) {
    const double k = size / 48.0;
    auto px = [k](double units) { return std::round(units * k); };
    const double stroke = size >= 48 ? 2 : 1;

    // The sheet, its top right corner folded.
    const double left = px(5), top = px(2), right = px(33), bottom = px(46);
    const double fold = std::max(3.0, px(9));
    const std::vector<Point> sheet = {
        {left, top}, {right - fold, top}, {right, top + fold}, {right, bottom}, {left, bottom}};
    const double s = stroke, d = stroke * 0.414;
    const std::vector<Point> paper = {{left + s, top + s},
                                      {right - fold - d, top + s},
                                      {right - s, top + fold + d},
                                      {right - s, bottom - s},
                                      {left + s, bottom - s}};
    const std::vector<Point> flap = {
        {right - fold, top}, {right - fold, top + fold}, {right, top + fold}};

    std::vector<Shape> plan;
    plan.push_back({&EdgeInk, [=](double x, double y) { return InPolygon(sheet, x, y); }});
    plan.push_back({&PaperInk, [=](double x, double y) { return InPolygon(paper, x, y); }});
    plan.push_back({&FoldInk, [=](double x, double y) { return InPolygon(flap, x, y); }});
    plan.push_back({&EdgeInk, [=](double x, double y) {
                        // the fold's two edges
                        const bool vertical = x >= right - fold && x < right - fold + s &&
                                              y >= top && y < top + fold + s;
                        const bool horizontal =
                            y >= top + fold && y < top + fold + s && x >= right - fold && x < right;
                        return vertical || horizontal;
                    }});

    // Lines of text, one pixel or more thick, with a gap at least as wide.
    const double lineThickness = std::max(1.0, px(2));
    const double lineStep = std::max(2.0, px(5));
    const double textLeft = left + std::max(2.0, px(5));
    const double textRight = right - std::max(2.0, px(5));
    for (double y = top + fold + std::max(1.0, px(3)); y + lineThickness <= bottom - px(4);
         y += lineStep) {
        const double end = y < top + fold + lineStep ? right - fold - px(2) : textRight;
        plan.push_back({&TextInk, [=](double px_, double py) {
                            return py >= y && py < y + lineThickness && px_ >= textLeft &&
                                   px_ < end;
                        }});
    }

    // The stopwatch: a ring with a crown, a white face and two hands. Its centre sits on a pixel
    // centre so that one-pixel hands stay sharp.
    const double cx = std::floor(34 * k) + 0.5;
    const double cy = std::floor(33 * k) + 0.5;
    const double radius = 13 * k + 0.5;
    // At 16 pixels a one-pixel ring smooths away to pink; a little more keeps it red.
    const double ring = size >= 32 ? px(3) : 1.6;
    const double hand = std::max(1.0, px(2));
    auto within = [](double x, double y, double ox, double oy, double r) {
        return (x - ox) * (x - ox) + (y - oy) * (y - oy) <= r * r;
    };
    if (size >= 32) {
        const double crownWidth = px(6), crownHeight = px(4);
        plan.push_back({&RingInk, [=](double x, double y) {
                            return x >= cx - crownWidth / 2 && x < cx + crownWidth / 2 &&
                                   y >= cy - radius - crownHeight + 1 && y < cy - radius + 1;
                        }});
    }
    plan.push_back({&RingInk, [=](double x, double y) { return within(x, y, cx, cy, radius); }});
    plan.push_back(
        {&PaperInk, [=](double x, double y) { return within(x, y, cx, cy, radius - ring); }});
    const double minute = std::max(2.0, (radius - ring) * 0.75);
    const double hour = std::max(2.0, (radius - ring) * 0.6);
    const double half = hand / 2;
    plan.push_back({&HandInk, [=](double x, double y) {
                        const bool up =
                            x >= cx - half && x < cx + half && y >= cy - minute && y < cy + half;
                        const bool across =
                            y >= cy - half && y < cy + half && x >= cx - half && x < cx + hour;
                        return up || across;
                    }});
    return plan;
}

// Covers each pixel with the plan's shapes in order, sampling `samples` × `samples` points; the
// colours are the shapes' own where they cover a pixel in part, the coverage goes to the alpha.
QImage RenderIcon(int size, int samples) {
    const std::vector<Shape> plan = IconPlan(size);
    const double n = samples * samples;
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0, covered = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double fx = x + (sx + 0.5) / samples;
                    const double fy = y + (sy + 0.5) / samples;
                    const Ink* top = nullptr;
                    for (const Shape& shape : plan)
                        if (shape.covers(fx, fy))
                            top = shape.ink;
                    if (top) {
                        r += qRed(top->colour) / 255.0;
                        g += qGreen(top->colour) / 255.0;
                        b += qBlue(top->colour) / 255.0;
                        covered += 1;
                    }
                }
            }
            const double alpha = covered / n;
            const auto channel = [alpha](double v) {
                return int(std::clamp(std::lround(v / alpha * 255.0), 0L, 255L));
            };
            image.setPixel(x, y,
                           alpha <= 0 ? 0u
                                      : qRgba(channel(r / n), channel(g / n), channel(b / n),
                                              int(std::lround(alpha * 255.0))));
        }
    }
    return image;
}

int Distance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

int Nearest(const QList<QRgb>& palette, QRgb c) {
    int best = 0;
    for (int i = 1; i < int(palette.size()); ++i)
        if (Distance(palette[i], c) < Distance(palette[best], c))
            best = i;
    return best;
}

// One image of the icon file: its pixels and its mask, in which 1 marks a see-through pixel.
struct IconImage {
    QImage pixels;
    QImage mask;
};

// The mask of a drawn image: see-through where its alpha is below `alphaBelow`.
QImage SeeThroughWhere(const QImage& drawn, int alphaBelow) {
    QImage mask(drawn.size(), QImage::Format_Mono);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            mask.setPixel(x, y, qAlpha(drawn.pixel(x, y)) < alphaBelow ? 1 : 0);
    return mask;
}

// A drawn image in a palette: each pixel that the mask leaves visible takes the entry `entry`
// gives for its colour, the others entry 0.
QImage Paletted(const QImage& drawn, const QImage& mask, const QList<QRgb>& palette,
                const std::function<int(QRgb)>& entry) {
    QImage image(drawn.size(), QImage::Format_Indexed8);
    image.setColorTable(palette);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            image.setPixel(x, y, mask.pixelIndex(x, y) ? 0 : entry(drawn.pixel(x, y)));
    return image;
}

IconImage IconTrueColour(int size) {
    const QImage drawn = RenderIcon(size, 4);
    return {drawn, SeeThroughWhere(drawn, 1)};
}

// 256 colours: the icon's own inks first, then a colour cube and greys for the smoothed edges.
// Edges that are more than half transparent fall to the mask.
IconImage IconPalette256(int size) {
    QList<QRgb> palette;
    for (const Ink* ink : {&PaperInk, &EdgeInk, &FoldInk, &TextInk, &RingInk, &HandInk})
        palette.append(ink->colour);
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.append(qRgb(r * 51, g * 51, b * 51));
    for (int i = 0; palette.size() < 256; ++i)
        palette.append(qRgb(8 + i * 7, 8 + i * 7, 8 + i * 7));

    const QImage drawn = RenderIcon(size, 4);
    const QImage mask = SeeThroughWhere(drawn, 128);
    return {Paletted(drawn, mask, palette, [&](QRgb c) { return Nearest(palette, c); }), mask};
}

// 16 colours: each ink takes its stand-in, with no smoothing (one sample at the pixel's centre).
IconImage IconPalette16(int size) {
    const QImage drawn = RenderIcon(size, 1);
    const QImage mask = SeeThroughWhere(drawn, 1);
    const auto standIn = [](QRgb c) {
        for (const Ink* ink : {&PaperInk, &EdgeInk, &FoldInk, &TextInk, &RingInk, &HandInk})
            if (ink->colour == c)
                return ink->vga;
        return 0;
    };
    return {Paletted(drawn, mask, QList<QRgb>(Vga.begin(), Vga.end()), standIn), mask};
}

// ---------------------------------------------------------------------------------------------
// Files. Qt's writers store a true-colour bitmap at 24 bits and every image of an icon file at 32;
// the button pictures are 32-bit bitmaps and the icon holds 4- and 8-bit images too, so those files
// are written here.

int RowStride(int width, int bits) {
    return ((width * bits + 31) / 32) * 4;
}

// A bitmap's header, palette and rows (bottom-up), and for an icon image its mask after them: the
// header then gives twice the height. The fourth byte of a true-colour pixel is its alpha in an
// icon image and 0 in a picture without an alpha channel.
void WriteBitmap(QDataStream& out, const QImage& image, int bits, const QImage& mask = {}) {
    const int width = image.width();
    const int height = image.height();
    const QList<QRgb> palette = bits < 32 ? image.colorTable() : QList<QRgb>();
    out << quint32(40) << qint32(width) << qint32(mask.isNull() ? height : 2 * height) << quint16(1)
        << quint16(bits) << quint32(0)                                              // uncompressed
        << quint32(RowStride(width, bits) * height) << qint32(3780) << qint32(3780) // 96 dpi
        << quint32(palette.size()) << quint32(0);
    for (const QRgb c : palette)
        out << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
    const bool alpha = image.hasAlphaChannel();
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(RowStride(width, bits), '\0');
        for (int x = 0; x < width; ++x) {
            if (bits == 32) {
                const QRgb c = image.pixel(x, y);
                const qsizetype at = 4 * qsizetype(x);
                row[at] = char(qBlue(c));
                row[at + 1] = char(qGreen(c));
                row[at + 2] = char(qRed(c));
                row[at + 3] = char(alpha ? qAlpha(c) : 0);
            } else if (bits == 8) {
                row[x] = char(image.pixelIndex(x, y));
            } else {
                row[x / 2] = char(row[x / 2] | image.pixelIndex(x, y) << (x % 2 ? 0 : 4));
            }
        }
        out.writeRawData(row.constData(), int(row.size()));
    }
    for (int y = mask.isNull() ? -1 : height - 1; y >= 0; --y) {
        QByteArray row(RowStride(width, 1), '\0');
        for (int x = 0; x < width; ++x)
            if (mask.pixelIndex(x, y))
                row[x / 8] = char(row[x / 8] | 0x80 >> (x % 8));
        out.writeRawData(row.constData(), int(row.size()));
    }
}

QByteArray BitmapFile(const QImage& image, int bits) {
    QByteArray bitmap;
    QDataStream body(&bitmap, QIODevice::WriteOnly);
    body.setByteOrder(QDataStream::LittleEndian);
    WriteBitmap(body, image, bits);

    const int palette = bits < 32 ? 4 * int(image.colorCount()) : 0;
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint8('B') << quint8('M') << quint32(14 + bitmap.size()) << quint32(0)
        << quint32(14 + 40 + palette);
    return file + bitmap;
}

// One icon directory followed by each image as a bitmap with its mask.
QByteArray IconFile(const QList<std::pair<IconImage, int>>& images) {
    QList<QByteArray> bitmaps;
    for (const auto& [image, bits] : images) {
        QDataStream out(&bitmaps.emplace_back(), QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        WriteBitmap(out, image.pixels, bits, image.mask);
    }
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    quint32 offset = 6 + 16 * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int size = images[i].first.pixels.width();
        const int bits = images[i].second;
        out << quint8(size) << quint8(size) << quint8(bits == 4 ? 16 : 0) << quint8(0) << quint16(1)
            << quint16(bits) << quint32(bitmaps[i].size()) << offset;
        offset += quint32(bitmaps[i].size());
    }
    for (const QByteArray& bitmap : std::as_const(bitmaps))
        file += bitmap;
    return file;
}

bool Save(const QString& directory, const QString& name, const QByteArray& bytes) {
    QFile file(directory + u'/' + name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "DrawPictures: cannot write %s\n", qPrintable(file.fileName()));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: DrawPictures <output directory>\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    const std::pair<const pictures::BitmapFile&, Section> sections[] = {
        {pictures::TitleLeft, Section::Left},
        {pictures::TitleMiddle, Section::Middle},
        {pictures::TitleRight, Section::Right}};
    for (const auto& [file, section] : sections)
        ok &= Save(dir, QLatin1StringView(file.name),
                   BitmapFile(TitlePicture(file, section), file.bits));

    for (const Glyphs glyph : {Glyphs::Close, Glyphs::Minimize})
        for (const Look look : {Look::Normal, Look::Hot, Look::Down}) {
            const QString name = QLatin1StringView(pictures::ButtonGlyphs[int(glyph)]) +
                                 QLatin1StringView(pictures::ButtonLooks[int(look)]);
            ok &= Save(dir, name + u".bmp"_s,
                       BitmapFile(ButtonPicture(glyph, look), pictures::ButtonBits));
            ok &= Save(dir, name + QLatin1StringView(pictures::FineSuffix) + u".bmp"_s,
                       BitmapFile(ButtonPicture2x(glyph, look), pictures::ButtonBits));
        }

    QList<std::pair<IconImage, int>> icon;
    for (const int bits : pictures::IconDepths)
        for (const int size : pictures::IconSizes)
            icon.append({bits == 4   ? IconPalette16(size)
                         : bits == 8 ? IconPalette256(size)
                                     : IconTrueColour(size),
                         bits});
    ok &= Save(dir, QLatin1StringView(pictures::IconName), IconFile(icon));
    for (const int size : pictures::IconSizes) {
        const QString path = dir + u'/' + pictures::IconImageName(size);
        if (!IconTrueColour(size).pixels.save(path, "PNG")) {
            std::fprintf(stderr, "DrawPictures: cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

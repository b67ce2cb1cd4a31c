// Draws the title-bar pictures, the title-button pictures and the application icon as
// uncompressed Windows bitmaps. Runs at build time; the pictures it writes go into the program's
// resources. Plain C++ on purpose: every byte of every file is decided here.
//
// usage: DrawPictures <output directory>

#include "Palette.h"
#include "PictureFiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb Hex(std::uint32_t rgb) {
    return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)};
}

// The title band, row by row.
constexpr Rgb Outline = Hex(palette::TitleOutline);
constexpr Rgb Highlight = Hex(palette::TitleHighlight);
constexpr Rgb Band = Hex(palette::TitleBand);
constexpr Rgb Shadow = Hex(palette::TitleShadow);
constexpr Rgb White = Hex(palette::TitleRim);
constexpr Rgb Body = Hex(palette::Body);

// The title-button glyphs: a core colour and two shades for the pixels at a stroke's end.
constexpr Rgb Glyph = Hex(0xABB3CA);
constexpr Rgb GlyphDark = Hex(0xA5AEC8);
constexpr Rgb GlyphLight = Hex(0xBCC1CF);

constexpr int ButtonSize = pictures::ButtonSize;

// ---------------------------------------------------------------------------------------------
// Byte output

class Bytes {
public:
    void u8(unsigned v) { m_data.push_back(std::uint8_t(v)); }
    void u16(unsigned v) {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void append(const Bytes& other) {
        m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
    }
    std::size_t size() const { return m_data.size(); }
    bool save(const std::string& path) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(m_data.data()), std::streamsize(m_data.size()));
        return bool(out);
    }

private:
    std::vector<std::uint8_t> m_data;
};

int RowStride(int width, int bits) {
    return ((width * bits + 31) / 32) * 4;
}

// A picture whose pixels are palette indices (4 or 8 bits) or colours (32 bits).
struct Raster {
    int width = 0;
    int height = 0;
    int bits = 32;
    std::vector<Rgb> palette;        // exactly 1 << bits entries for indexed pictures
    std::vector<std::uint8_t> index; // indexed pictures
    std::vector<Rgb> colour;         // 32-bit pictures
    std::vector<std::uint8_t> alpha; // 32-bit icon images; empty means opaque with fourth byte 0
    std::vector<bool> transparent;   // icon images: the AND mask
};

// Where the pixel at column x of row y lies in a picture's pixel lists.
std::size_t PixelAt(const Raster& r, int x, int y) {
    return std::size_t(y) * std::size_t(r.width) + std::size_t(x);
}

void WriteInfoHeader(Bytes& out, const Raster& r, int heightInHeader) {
    out.u32(40);
    out.u32(std::uint32_t(r.width));
    out.u32(std::uint32_t(heightInHeader));
    out.u16(1);
    out.u16(unsigned(r.bits));
    out.u32(0); // uncompressed
    out.u32(std::uint32_t(RowStride(r.width, r.bits) * r.height));
    out.u32(3780); // 96 dpi
    out.u32(3780);
    out.u32(r.bits < 32 ? std::uint32_t(r.palette.size()) : 0);
    out.u32(0);
}

void WritePalette(Bytes& out, const Raster& r) {
    for (const Rgb& c : r.palette) {
        out.u8(c.b);
        out.u8(c.g);
        out.u8(c.r);
        out.u8(0);
    }
}

// Rows bottom-up, each padded to four bytes.
void WritePixels(Bytes& out, const Raster& r) {
    const int stride = RowStride(r.width, r.bits);
    for (int y = r.height - 1; y >= 0; --y) {
        Bytes row;
        if (r.bits == 32) {
            for (int x = 0; x < r.width; ++x) {
                const std::size_t i = PixelAt(r, x, y);
                const Rgb& c = r.colour[i];
                row.u8(c.b);
                row.u8(c.g);
                row.u8(c.r);
                row.u8(r.alpha.empty() ? 0 : r.alpha[i]);
            }
        } else if (r.bits == 8) {
            for (int x = 0; x < r.width; ++x)
                row.u8(r.index[PixelAt(r, x, y)]);
        } else {
            for (int x = 0; x < r.width; x += 2) {
                const unsigned hi = r.index[PixelAt(r, x, y)];
                const unsigned lo = x + 1 < r.width ? r.index[PixelAt(r, x + 1, y)] : 0;
                row.u8((hi << 4) | lo);
            }
        }
        while (int(row.size()) < stride)
            row.u8(0);
        out.append(row);
    }
}

void WriteMask(Bytes& out, const Raster& r) {
    const int stride = RowStride(r.width, 1);
    for (int y = r.height - 1; y >= 0; --y) {
        Bytes row;
        for (int x = 0; x < r.width; x += 8) {
            unsigned byte = 0;
            for (int bit = 0; bit < 8 && x + bit < r.width; ++bit)
                if (r.transparent[PixelAt(r, x + bit, y)])
                    byte |= 0x80u >> bit;
            row.u8(byte);
        }
        while (int(row.size()) < stride)
            row.u8(0);
        out.append(row);
    }
}

Bytes BitmapFile(const Raster& r) {
    Bytes body;
    WriteInfoHeader(body, r, r.height);
    if (r.bits < 32)
        WritePalette(body, r);
    const std::uint32_t pixelOffset = 14 + std::uint32_t(body.size());
    WritePixels(body, r);

    Bytes file;
    file.u8('B');
    file.u8('M');
    file.u32(14 + std::uint32_t(body.size()));
    file.u32(0);
    file.u32(pixelOffset);
    file.append(body);
    return file;
}

// One icon directory followed by each image as a bitmap with a doubled height and its mask.
Bytes IconFile(const std::vector<Raster>& images) {
    std::vector<Bytes> blobs;
    for (const Raster& r : images) {
        Bytes blob;
        WriteInfoHeader(blob, r, r.height * 2);
        if (r.bits < 32)
            WritePalette(blob, r);
        WritePixels(blob, r);
        WriteMask(blob, r);
        blobs.push_back(blob);
    }
    Bytes file;
    file.u16(0);
    file.u16(1);
    file.u16(unsigned(images.size()));
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Raster& r = images[i];
        file.u8(unsigned(r.width) & 0xFF);
        file.u8(unsigned(r.height) & 0xFF);
        file.u8(r.bits == 4 ? 16 : 0);
        file.u8(0);
        file.u16(1);
        file.u16(unsigned(r.bits));
        file.u32(std::uint32_t(blobs[i].size()));
        file.u32(offset);
        offset += std::uint32_t(blobs[i].size());
    }
    for (const Bytes& blob : blobs)
        file.append(blob);
    return file;
}

// Turns a picture drawn in a few exact colours into an indexed one.
Raster Indexed(int width, int height, int bits, const std::function<Rgb(int, int)>& pixel) {
    Raster r;
    r.width = width;
    r.height = height;
    r.bits = bits;
    r.palette.assign(std::size_t(1) << bits, Rgb{});
    std::size_t used = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixel(x, y);
            auto end = r.palette.begin() + std::ptrdiff_t(used);
            auto it = std::find(r.palette.begin(), end, c);
            if (it == end) {
                *it = c;
                ++used;
            }
            r.index.push_back(std::uint8_t(it - r.palette.begin()));
        }
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// The title band

enum class Section { Left, Middle, Right };

Rgb BandRow(int y) {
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
Rgb RightTab(int x, int y, int width) {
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

Rgb TitlePixel(Section section, int x, int y, int width) {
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

Raster TitlePicture(const pictures::BitmapFile& file, Section section) {
    return Indexed(file.width, file.height, file.bits,
                   [&](int x, int y) { return TitlePixel(section, x, y, file.width); });
}

// ---------------------------------------------------------------------------------------------
// Title buttons

enum class Glyphs { Close, Minimize };
enum class Look { Normal, Hot, Down };

Rgb GlyphPixel(Glyphs glyph, int x, int y, bool& inGlyph) {
    inGlyph = true;
    if (glyph == Glyphs::Minimize) {
        if (x >= 6 && x <= 12 && (y == 9 || y == 10))
            return x == 6 || x == 12 ? GlyphLight : Glyph;
        inGlyph = false;
        return {};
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
    return {};
}

Rgb ButtonPixel(Glyphs glyph, Look look, int x, int y) {
    bool inGlyph = false;
    const Rgb g = GlyphPixel(glyph, x, y, inGlyph);
    if (inGlyph)
        return g;
    if (look != Look::Normal) {
        // The frame runs from column 2 to 16 and from row 3 to 16; hot is raised, down sunken.
        const Rgb topLeft = look == Look::Hot ? Highlight : Shadow;
        const Rgb bottomRight = look == Look::Hot ? Shadow : Highlight;
        const bool inside = x >= 2 && x <= 16 && y >= 3 && y <= 16;
        if (inside && (x == 16 || y == 16))
            return bottomRight;
        if (inside && (x == 2 || y == 3))
            return topLeft;
    }
    return Band;
}

Raster ButtonPicture(Glyphs glyph, Look look) {
    Raster r;
    r.width = ButtonSize;
    r.height = ButtonSize;
    r.bits = pictures::ButtonBits;
    for (int y = 0; y < ButtonSize; ++y)
        for (int x = 0; x < ButtonSize; ++x)
            r.colour.push_back(ButtonPixel(glyph, look, x, y));
    return r;
}

// ---------------------------------------------------------------------------------------------
// The application icon: an exam sheet with lines of text and a stopwatch over its lower right
// corner. Drawn from the same plan at each size, with lines snapped to whole pixels so that the
// 16-pixel image stays sharp.

struct Ink {
    Rgb colour;
    int vga = 0; // the entry of the 16-colour palette that stands in for it
};

// The standard 16-colour palette.
constexpr std::array<Rgb, 16> Vga = {Hex(0x000000), Hex(0x800000), Hex(0x008000), Hex(0x808000),
                                     Hex(0x000080), Hex(0x800080), Hex(0x008080), Hex(0xC0C0C0),
                                     Hex(0x808080), Hex(0xFF0000), Hex(0x00FF00), Hex(0xFFFF00),
                                     Hex(0x0000FF), Hex(0xFF00FF), Hex(0x00FFFF), Hex(0xFFFFFF)};

const Ink PaperInk{Hex(0xFFFFFF), 15};
const Ink EdgeInk{Hex(0x2D3388), 4};
const Ink FoldInk{Hex(0xC9CFE4), 7};
const Ink TextInk{Hex(0x7A82A8), 8};
const Ink RingInk{Hex(0xD0342C), 9};
const Ink HandInk{Hex(0x1E2233), 0};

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

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0; // premultiplied, 0..1
};

// Covers each pixel with the plan's shapes in order, sampling `samples` × `samples` points.
std::vector<Rgba> RenderIcon(int size, int samples) {
    const std::vector<Shape> plan = IconPlan(size);
    std::vector<Rgba> out(std::size_t(size) * std::size_t(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgba sum;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double fx = x + (sx + 0.5) / samples;
                    const double fy = y + (sy + 0.5) / samples;
                    const Ink* top = nullptr;
                    for (const Shape& shape : plan)
                        if (shape.covers(fx, fy))
                            top = shape.ink;
                    if (top) {
                        sum.r += top->colour.r / 255.0;
                        sum.g += top->colour.g / 255.0;
                        sum.b += top->colour.b / 255.0;
                        sum.a += 1;
                    }
                }
            }
            const double n = samples * samples;
            out[std::size_t(y) * std::size_t(size) + std::size_t(x)] = {sum.r / n, sum.g / n,
                                                                        sum.b / n, sum.a / n};
        }
    }
    return out;
}

Rgb Unpremultiplied(const Rgba& p) {
    if (p.a <= 0)
        return {};
    auto channel = [&](double v) {
        return std::uint8_t(std::clamp(std::lround(v / p.a * 255.0), 0L, 255L));
    };
    return {channel(p.r), channel(p.g), channel(p.b)};
}

int Distance(Rgb a, Rgb b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

int Nearest(const std::vector<Rgb>& palette, Rgb c) {
    int best = 0;
    for (int i = 1; i < int(palette.size()); ++i)
        if (Distance(palette[std::size_t(i)], c) < Distance(palette[std::size_t(best)], c))
            best = i;
    return best;
}

Raster IconTrueColour(int size) {
    const std::vector<Rgba> pixels = RenderIcon(size, 4);
    Raster r;
    r.width = r.height = size;
    r.bits = 32;
    for (const Rgba& p : pixels) {
        r.colour.push_back(Unpremultiplied(p));
        r.alpha.push_back(std::uint8_t(std::lround(p.a * 255.0)));
        r.transparent.push_back(r.alpha.back() == 0);
    }
    return r;
}

// 256 colours: the icon's own inks first, then a colour cube and greys for the smoothed edges.
// Edges that are more than half transparent fall to the mask.
Raster IconPalette256(int size) {
    std::vector<Rgb> palette;
    for (const Ink* ink : {&PaperInk, &EdgeInk, &FoldInk, &TextInk, &RingInk, &HandInk})
        palette.push_back(ink->colour);
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back(
                    {std::uint8_t(r * 51), std::uint8_t(g * 51), std::uint8_t(b * 51)});
    for (int i = 0; palette.size() < 256; ++i) {
        const auto v = std::uint8_t(8 + i * 7);
        palette.push_back({v, v, v});
    }

    const std::vector<Rgba> pixels = RenderIcon(size, 4);
    Raster r;
    r.width = r.height = size;
    r.bits = 8;
    r.palette = palette;
    for (const Rgba& p : pixels) {
        const bool clear = p.a < 0.5;
        r.transparent.push_back(clear);
        r.index.push_back(clear ? 0 : std::uint8_t(Nearest(palette, Unpremultiplied(p))));
    }
    return r;
}

// 16 colours: each ink takes its stand-in, with no smoothing (one sample at the pixel's centre).
Raster IconPalette16(int size) {
    const std::vector<Shape> plan = IconPlan(size);
    Raster r;
    r.width = r.height = size;
    r.bits = 4;
    r.palette.assign(Vga.begin(), Vga.end());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Ink* top = nullptr;
            for (const Shape& shape : plan)
                if (shape.covers(x + 0.5, y + 0.5))
                    top = shape.ink;
            r.transparent.push_back(top == nullptr);
            r.index.push_back(top ? std::uint8_t(top->vga) : 0);
        }
    }
    return r;
}

bool Save(const std::string& directory, const std::string& name, const Bytes& bytes) {
    const std::string path = directory + "/" + name;
    if (bytes.save(path))
        return true;
    std::fprintf(stderr, "DrawPictures: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: DrawPictures <output directory>\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    ok &= Save(dir, pictures::TitleLeft.name,
               BitmapFile(TitlePicture(pictures::TitleLeft, Section::Left)));
    ok &= Save(dir, pictures::TitleMiddle.name,
               BitmapFile(TitlePicture(pictures::TitleMiddle, Section::Middle)));
    ok &= Save(dir, pictures::TitleRight.name,
               BitmapFile(TitlePicture(pictures::TitleRight, Section::Right)));

    for (const Glyphs glyph : {Glyphs::Close, Glyphs::Minimize})
        for (const Look look : {Look::Normal, Look::Hot, Look::Down})
            ok &= Save(dir,
                       std::string(pictures::ButtonGlyphs[int(glyph)]) +
                           pictures::ButtonLooks[int(look)] + ".bmp",
                       BitmapFile(ButtonPicture(glyph, look)));

    std::vector<Raster> icon;
    for (const int bits : pictures::IconDepths)
        for (const int size : pictures::IconSizes)
            icon.push_back(bits == 4   ? IconPalette16(size)
                           : bits == 8 ? IconPalette256(size)
                                       : IconTrueColour(size));
    ok &= Save(dir, pictures::IconName, IconFile(icon));
    return ok ? 0 : 1;
}

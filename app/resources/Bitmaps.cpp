// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Bitmaps.h"

#include <QtEndian>

namespace {

// Larger pictures than these are not ours.
constexpr qint32 LargestSide = 1024;
// The info header's size field must equal 40; a palette, where there is one, follows it directly.
// A bitmap file's info header starts after its 14-byte file header.
constexpr qsizetype InfoHeaderBytes = 40;
constexpr qsizetype FileHeaderBytes = 14;

// A little-endian reader over the data; u8 to i32 check no bounds, so every read is preceded by a
// holds() check that covers it.
class Bytes {
public:
    explicit Bytes(QByteArrayView data)
        : m_data(data) {}
    bool holds(qsizetype at, qsizetype count) const {
        // Compares count with the bytes left after at, so at + count is never computed and cannot
        // overflow: with 100 bytes, holds(96, 4) is true and holds(96, 5) false.
        return at >= 0 && count >= 0 && at <= m_data.size() && count <= m_data.size() - at;
    }
    quint8 u8(qsizetype at) const { return quint8(m_data[at]); }
    quint16 u16(qsizetype at) const { return qFromLittleEndian<quint16>(m_data.data() + at); }
    quint32 u32(qsizetype at) const { return qFromLittleEndian<quint32>(m_data.data() + at); }
    qint32 i32(qsizetype at) const { return qFromLittleEndian<qint32>(m_data.data() + at); }

private:
    QByteArrayView m_data;
};

// Rows are padded to a multiple of 4 bytes: width 5 at 4 bits is 20 bits, (20 + 31) / 32 * 4 = 4
// bytes; width 3 at 32 bits is 12 bytes.
int Stride(int width, int bits) {
    return (width * bits + 31) / 32 * 4;
}

// The pixels of one bitmap whose info header starts at `header`: their size, depth and palette,
// and where its rows (bottom-up) begin.
struct Bitmap {
    int width = 0;
    int height = 0;
    int bits = 0;
    QList<QRgb> palette;
    qsizetype rows = 0;

    // The palette index or the colour of a pixel, counting rows from the top.
    quint32 at(const Bytes& bytes, int x, int y) const {
        // Rows are stored bottom-up, so y = 0 is the last row in the data.
        const qsizetype row = rows + qsizetype(height - 1 - y) * Stride(width, bits);
        switch (bits) {
        case 4:
            // Two pixels a byte, the even one in the high nibble: x = 3 is the low nibble of byte
            // 1.
            return x % 2 ? bytes.u8(row + x / 2) & 0x0F : bytes.u8(row + x / 2) >> 4;
        case 8:
            return bytes.u8(row + x);
        default:
            // Bytes B, G, R, A read as a little-endian word give 0xAARRGGBB, the layout of QRgb.
            return bytes.u32(row + 4 * qsizetype(x));
        }
    }
    // One past the last row; in an icon the mask begins here.
    qsizetype end() const { return rows + qsizetype(height) * Stride(width, bits); }
};

// False unless the header is one we write: 40 bytes, one plane, 4, 8 or 32 bits, uncompressed,
// bottom-up. An icon's header gives twice the height, for the mask that follows the rows.
bool ReadInfoHeader(const Bytes& bytes, qsizetype header, bool icon, Bitmap& bitmap) {
    if (!bytes.holds(header, InfoHeaderBytes) || bytes.u32(header) != InfoHeaderBytes)
        return false;
    bitmap.width = bytes.i32(header + 4);
    const qint32 height = bytes.i32(header + 8);
    // An icon's 32-pixel-high image says 64, and an odd height is rejected below.
    bitmap.height = icon ? height / 2 : height;
    bitmap.bits = bytes.u16(header + 14);
    if (bytes.u16(header + 12) != 1 || bytes.u32(header + 16) != 0 || bitmap.width <= 0 ||
        bitmap.width > LargestSide || bitmap.height <= 0 || bitmap.height > LargestSide ||
        (icon && height % 2 != 0) || (bitmap.bits != 4 && bitmap.bits != 8 && bitmap.bits != 32))
        return false;

    // A used-colour count of 0 means the full 2^bits, 16 at 4 bits; more than that is rejected.
    // 32-bit images have no palette.
    qsizetype entries = 0;
    if (bitmap.bits <= 8) {
        const quint32 used = bytes.u32(header + 32);
        entries = used ? qsizetype(used) : qsizetype(1) << bitmap.bits;
        if (entries > qsizetype(1) << bitmap.bits ||
            !bytes.holds(header + InfoHeaderBytes, 4 * entries))
            return false;
    }
    for (qsizetype i = 0; i < entries; ++i) {
        const qsizetype at = header + InfoHeaderBytes + 4 * i;
        // Palette entries are stored blue, green, red, then an unused byte.
        bitmap.palette.append(qRgb(bytes.u8(at + 2), bytes.u8(at + 1), bytes.u8(at)));
    }
    // ReadBitmapFile replaces this with the file header's own pixel offset.
    bitmap.rows = header + InfoHeaderBytes + 4 * entries;
    return true;
}

bool RowsFit(const Bytes& bytes, const Bitmap& bitmap) {
    return bytes.holds(bitmap.rows, bitmap.end() - bitmap.rows);
}

// The icon image whose bitmap starts at `header`, or a null image.
QImage ReadIconImage(const Bytes& bytes, qsizetype header) {
    Bitmap bitmap;
    if (!ReadInfoHeader(bytes, header, true, bitmap) || !RowsFit(bytes, bitmap))
        return {};
    // The mask has one bit a pixel, padded like the pixel rows: width 16 gives 4 bytes a row.
    const qsizetype maskStride = Stride(bitmap.width, 1);
    const qsizetype mask = bitmap.end();
    if (!bytes.holds(mask, maskStride * bitmap.height))
        return {};

    // A 32-bit image whose alpha bytes are all zero is taken as opaque and shaped by the mask; one
    // nonzero alpha makes the image's own alpha rule and the mask go unused.
    bool hasAlpha = false;
    if (bitmap.bits == 32) {
        for (int y = 0; y < bitmap.height && !hasAlpha; ++y)
            for (int x = 0; x < bitmap.width && !hasAlpha; ++x)
                hasAlpha = qAlpha(bitmap.at(bytes, x, y)) != 0;
    }
    QImage image(bitmap.width, bitmap.height, QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const qsizetype maskRow = mask + qsizetype(bitmap.height - 1 - y) * maskStride;
        for (int x = 0; x < bitmap.width; ++x) {
            const quint32 value = bitmap.at(bytes, x, y);
            if (bitmap.bits == 32) {
                line[x] = hasAlpha ? value : value | 0xFF000000u;
            } else {
                // An index past the palette rejects the whole image.
                if (value >= quint32(bitmap.palette.size()))
                    return {};
                line[x] = bitmap.palette[value];
            }
            // The leftmost pixel is the high bit: x = 9 is byte 1 shifted by 6. A set bit clears
            // the pixel's alpha.
            const bool transparent = (bytes.u8(maskRow + x / 8) >> (7 - x % 8)) & 1;
            if (!hasAlpha && transparent)
                line[x] &= 0x00FFFFFFu;
        }
    }
    return image;
}

} // namespace

QImage ReadBitmapFile(QByteArrayView file) {
    const Bytes bytes(file);
    if (!bytes.holds(0, FileHeaderBytes) || bytes.u8(0) != 'B' || bytes.u8(1) != 'M')
        return {};
    Bitmap bitmap;
    if (!ReadInfoHeader(bytes, FileHeaderBytes, false, bitmap))
        return {};
    // The file header's pixel offset, at byte 10, says where the rows lie, whatever the palette's
    // length.
    bitmap.rows = qsizetype(bytes.u32(10));
    if (!RowsFit(bytes, bitmap))
        return {};

    if (bitmap.bits == 32) {
        // Every 32-bit pixel is made opaque; the fourth byte is ignored.
        QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
        for (int y = 0; y < bitmap.height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < bitmap.width; ++x)
                line[x] = bitmap.at(bytes, x, y) | 0xFF000000u;
        }
        return image;
    }
    // 4- and 8-bit pictures both become 8-bit indexed images with the palette as colour table.
    QImage image(bitmap.width, bitmap.height, QImage::Format_Indexed8);
    image.setColorTable(bitmap.palette);
    for (int y = 0; y < bitmap.height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < bitmap.width; ++x) {
            const quint32 index = bitmap.at(bytes, x, y);
            if (index >= quint32(bitmap.palette.size()))
                return {};
            line[x] = uchar(index);
        }
    }
    return image;
}

QList<QImage> ReadIconFile(QByteArrayView file) {
    const Bytes bytes(file);
    if (!bytes.holds(0, 6) || bytes.u16(0) != 0 || bytes.u16(2) != 1)
        return {};
    const int count = bytes.u16(4);
    // An empty icon is rejected, and the whole directory must fit before any entry is read.
    if (count == 0 || !bytes.holds(6, 16 * qsizetype(count)))
        return {};
    QList<QImage> images;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * qsizetype(i);
        // The entry's offset is where the image's info header starts; one image that cannot be
        // read rejects the file, and the rest keep the directory's order.
        const QImage image = ReadIconImage(bytes, qsizetype(bytes.u32(entry + 12)));
        if (image.isNull())
            return {};
        images.append(image);
    }
    return images;
}

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QList>

// Reads the bitmaps and icons that DrawPictures writes (uncompressed, 4, 8 or 32 bits per pixel,
// rows bottom-up) straight from their bytes. The toolkit's own readers would first look through
// its image plugins, which start-up would wait for. Anything else gives a null image or an empty
// list, and the caller falls back on the toolkit's readers.

// A .bmp file: indexed pictures as Format_Indexed8, 32-bit ones as Format_RGB32 (the fourth byte
// of a pixel is not an alpha value in a plain bitmap).
QImage ReadBitmapFile(QByteArrayView file);

// Every image of a .ico file, in the file's order, as Format_ARGB32: a 32-bit image keeps its
// alpha values where it has any; otherwise the mask makes its pixels transparent.
QList<QImage> ReadIconFile(QByteArrayView file);

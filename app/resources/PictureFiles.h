// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The picture files that DrawPictures writes and the program reads from its resources: their
// names, sizes and depths, shared by the generator, the program and its tests.
namespace pictures {

struct BitmapFile {
    const char* name;
    int width;
    int height;
    int bits;
};

// The title band: the two ends stand at their natural size, the middle is stretched between them.
inline constexpr BitmapFile TitleLeft{"TitleLeft.bmp", 97, 32, 8};
inline constexpr BitmapFile TitleMiddle{"TitleMiddle.bmp", 98, 32, 4};
inline constexpr BitmapFile TitleRight{"TitleRight.bmp", 97, 32, 8};

// The title buttons: a square true-colour picture for each glyph and look, named glyph + look +
// ".bmp", in the order of TitleButtonKind and TitleButtonLook; and each once more at twice the
// size for screens at twice the scale, named glyph + look + "@2x.bmp".
inline constexpr int ButtonSize = 19;
inline constexpr int ButtonBits = 32;
inline constexpr const char* ButtonGlyphs[] = {"Close", "Minimize"};
inline constexpr const char* ButtonLooks[] = {"Normal", "Hot", "Down"};
inline constexpr const char* FineSuffix = "@2x";

// The application icon file, for Windows: every size at every depth, all images of one depth
// together, the deepest last, so that readers keeping one image a size keep the true-colour one.
inline constexpr const char* IconName = "MAINICON.ico";
inline constexpr int IconSizes[] = {48, 32, 16};
inline constexpr int IconDepths[] = {4, 8, 32};

// Its true-colour image of each size once more as a PNG file: the window's icon and the desktop
// theme's.
inline QString IconImageName(int size) {
    return QStringLiteral("Icon%1.png").arg(size);
}

} // namespace pictures

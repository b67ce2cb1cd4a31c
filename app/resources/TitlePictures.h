// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

// The frame's title-bar pictures, drawn at build time and carried in the program's resources.

enum class TitleSection : std::uint8_t { Left, Middle, Right };
// The title bar's buttons. The close and minimise buttons show pictures, in the order of their
// files; the control box shows the application's icon and has none.
enum class TitleButtonKind : std::uint8_t { Close, Minimize, ControlBox };
enum class TitleButtonLook : std::uint8_t { Normal, Hot, Down };

// The left and right pictures stand at their natural 97 × 32 at the title bar's ends; the 98 × 32
// middle one is stretched between them.
QImage TitleSectionPicture(TitleSection section);
// A picture of the close or minimise button. `scale` 2 gives the 38 x 38 picture drawn for
// screens at twice the scale, with its device pixel ratio set; any other gives the 19 x 19 one.
QImage TitleButtonPicture(TitleButtonKind kind, TitleButtonLook look, int scale = 1);

// Where a picture lies in the resources, for readers of the files themselves.
QString TitleSectionPath(TitleSection section);
QString TitleButtonPath(TitleButtonKind kind, TitleButtonLook look, int scale = 1);

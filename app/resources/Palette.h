// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// The colours that the title-bar pictures and the painted controls share, as 0xRRGGBB: the
// picture generator reads the very same values as the controls.
namespace palette {

// The window body, under every control and around the panels.
inline constexpr std::uint32_t Body = 0xE8E8E8;

// The title band, top to bottom: a black top row, a light row, the band, a dark row and a white
// rim; the button frames use the light and dark rows' colours too.
inline constexpr std::uint32_t TitleOutline = 0x000000;
inline constexpr std::uint32_t TitleHighlight = 0x6368AF;
inline constexpr std::uint32_t TitleBand = 0x444AA0;
inline constexpr std::uint32_t TitleShadow = 0x2D3388;
inline constexpr std::uint32_t TitleRim = 0xFFFFFF;

// The caption on the band, and the text of a highlighted entry of the window menu.
inline constexpr std::uint32_t TitleText = 0xFFFFFF;

} // namespace palette

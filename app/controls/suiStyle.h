// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// The skin styles of the skinned controls that the window uses. A style supplies a control's
// default colours; the window definition sets every colour it relies on explicitly as well.
struct TsuiStyled {
    enum TsuiUIStyle : std::uint8_t { WinXP, DeepBlue };
};

// How a control places itself in its parent: alClient fills the parent's client area. A parent
// reads it from each child that has one, whatever the child's class.
class TAligned {
public:
    enum TAlign : std::uint8_t { alNone, alClient };
    TAlign align() const { return m_align; }

protected:
    TAligned() = default;
    ~TAligned() = default;
    TAligned(const TAligned&) = default;
    TAligned& operator=(const TAligned&) = default;

    TAlign m_align = alClient;
};

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Fonts.h"

#include <QFont>
#include <QStringView>

// A face as the window shows it: its family, its character height in pixels (so that text looks
// the same whatever the screen's dots per inch) and its weight.
struct PixelFace {
    QStringView family;
    int pixels = 0;
    bool bold = false;
};

inline QFont FontOf(const PixelFace& face) {
    return PixelFont(face.family.toString(), face.pixels, face.bold);
}

// Every face of the main window, each written here and nowhere else, by the controls of the window
// definition that show it. A control class starts with the face of its kind; the main window gives
// the controls that differ their own (TForm1's constructor).
namespace faces {

// TForm1's own, and so that of every control that shows no face of its own, as the start button
// XiButton1 (TXiButton).
inline constexpr PixelFace Window{u"MS Sans Serif", 11, false};
// The frame suiForm1's caption on its title bar (TsuiForm).
inline constexpr PixelFace Title{u"Tahoma", 11, true};

// The group boxes' captions: TsuiGroupBox starts with suiGroupBox3's "Zaman Bildirgeci".
inline constexpr PixelFace GroupCaption{u"Tahoma", 11, true};
inline constexpr PixelFace AnswerCaption{u"Tahoma", 13, true};    // suiGroupBox1, "Sınav Ekranı"
inline constexpr PixelFace ExamTextCaption{u"Tahoma", 11, false}; // suiGroupBox2, "Sınav Metni"

// The two memos: TsuiMemo starts with suiMemo1's; the window gives suiMemo2 its own.
inline constexpr PixelFace Answer{u"Calibri", 19, true};  // suiMemo1, where the candidate types
inline constexpr PixelFace ExamText{u"Tahoma", 16, true}; // suiMemo2, the text to be copied

// The labels: TRzLabel starts with that of RzLabel1 to RzLabel9.
inline constexpr PixelFace Label{u"Tahoma", 13, true};
inline constexpr PixelFace Verdict{u"Tahoma", 27, true}; // RzLabel10, "BAŞARDINIZ"

// The panels' captions, "Saat" and "Velmorik Bilgilendirme Ekranı" (TAdvSmoothPanel).
inline constexpr PixelFace PanelCaption{u"Tahoma", 16, false};

} // namespace faces

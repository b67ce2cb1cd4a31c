// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// What screen readers are told about our painted controls, where the toolkit's defaults say too
// much or the wrong thing:
// - a window whose frame draws its own title bar is still one window, named with its title;
// - a label is named by the caption it shows;
// - a panel that announces itself reads as a notification whose description sums up its labels.
// Each control calls this once it is made; the first call installs the lot.
void InstallControlAccessibility();

// The captions of the visible labels on `panel`, line by line as they stand: the captions of one
// line joined by a blank, the lines by a comma ("Toplam Kelime Sayısı 120, ...").
QString PanelSummary(const QWidget* panel);

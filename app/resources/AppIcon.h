// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QString>

// The application icon "MAINICON": one .ico drawn at build time with 48, 32 and 16 pixel images
// at 4, 8 and 32 bits per pixel, carried in the program's resources.
QIcon AppIcon();

// Where the icon file lies in the resources.
QString AppIconPath();

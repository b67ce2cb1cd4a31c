// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

// The application icon "MAINICON", drawn at build time: its 48, 32 and 16 pixel true-colour
// images, carried in the program's resources. (The Windows program file carries the whole icon,
// with its 16- and 256-colour images too.)
QIcon AppIcon();

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>

class QWidget;

// How the process was asked to show its first window. Windows hands each program it starts a show
// command (a shortcut's "Run: Maximized", `start /max`); other systems have none, and the window
// shows normally there.
enum class LaunchShow : std::uint8_t { Normal, Maximized, Minimized };

// The state that a Windows show command asks for: the maximised command gives a maximised window,
// a command that minimises a minimised one, any other (or none) a normal one.
LaunchShow LaunchShowFor(std::optional<int> showCommand);

// The show command this process was started with, where the system has one.
std::optional<int> LaunchShowCommand();

// Shows the main window for the first time as the launch asked: maximised on the work area of its
// monitor, minimised to the taskbar without taking the focus from the program in front, or
// normally.
void ShowAsLaunched(QWidget& window, LaunchShow how);

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LaunchShow.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
// Windows' numbers of the show commands that change the first window, spelt out so that the choice
// is the same, and testable, everywhere: SW_SHOWMAXIMIZED; SW_SHOWMINNOACTIVE, which a shortcut set
// to "Minimized" and `start /min` give, and the other commands that minimise (SW_SHOWMINIMIZED,
// which some launchers give for the same wish, SW_MINIMIZE and SW_FORCEMINIMIZE).
constexpr int ShowMaximized = 3;
constexpr int ShowMinimized = 2;
constexpr int Minimize = 6;
constexpr int ShowMinimizedNoActivate = 7;
constexpr int ForceMinimize = 11;
} // namespace

LaunchShow LaunchShowFor(std::optional<int> showCommand) {
    switch (showCommand.value_or(-1)) {
    case ShowMaximized:
        return LaunchShow::Maximized;
    case ShowMinimized:
    case Minimize:
    case ShowMinimizedNoActivate:
    case ForceMinimize:
        return LaunchShow::Minimized;
    default:
        return LaunchShow::Normal;
    }
}

std::optional<int> LaunchShowCommand() {
#ifdef Q_OS_WIN
    // The toolkit shows the window with a command of its own, which Windows would replace by the
    // launch's only on the very first show of the process; so the launch's is read and applied
    // here.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if (startup.dwFlags & STARTF_USESHOWWINDOW)
        return startup.wShowWindow;
#endif
    return std::nullopt;
}

void ShowAsLaunched(QWidget& window, LaunchShow how) {
    switch (how) {
    case LaunchShow::Maximized:
        window.showMaximized();
        break;
    case LaunchShow::Minimized:
        // Shown for the first time, a minimised window is not activated.
        window.showMinimized();
        break;
    case LaunchShow::Normal:
        window.show();
        break;
    }
}

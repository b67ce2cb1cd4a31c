// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program entry: one window, one thread, no arguments, exit code 0.
#include "AppIcon.h"
#include "Fonts.h"
#include "LaunchShow.h"
#include "ToolkitLanguage.h"
#include "Unit1.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QLocale>

#include <future>

using namespace Qt::StringLiterals;

namespace {
const QString ApplicationTitle = u"Tembrova Velmorik 1.0"_s;
} // namespace

int main(int, char** argv) {
    // Sizes are logical pixels, which the toolkit scales to the desktop's setting. At 125 % and
    // 150 % the scale is used as it is, not rounded to 1 or 2: the window keeps the size the
    // desktop asks for. Lines and pictures are drawn whole device pixels wide at any scale, so
    // none smears into a blend of two colours.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // The fonts are made ready on a second thread while the application connects to the screen,
    // or here when no thread can be had.
    std::future<PreparedFonts> fonts =
        std::async(std::launch::async | std::launch::deferred, PrepareFonts);
    // The program takes no options, not even the toolkit's own: only its name is handed on.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setApplicationName(u"tembrova-velmorik"_s);
    QApplication::setApplicationDisplayName(ApplicationTitle);
    QApplication::setWindowIcon(AppIcon());
    InstallToolkitTranslation(QLocale::system());
    RegisterFonts(fonts.get());

    exam::SystemClock clock;
    TForm1 form(clock, exam::TimeDisplay::fromRegionalSettings());
    Form1 = &form;
    // The normal place, also the one a minimised window is restored to.
    CentreOnDesktop(form);
    ShowAsLaunched(form, LaunchShowFor(LaunchShowCommand()));
    QApplication::exec();
    Form1 = nullptr;
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program entry: one window, one thread, no arguments, exit code 0.
#include "AppIcon.h"
#include "Fonts.h"
#include "Unit1.h"

#include <QApplication>
#include <QScreen>

#include <future>

using namespace Qt::StringLiterals;

namespace {
const QString ApplicationTitle = u"Tembrova Velmorik 1.0"_s;

void CentreOnDesktop(QWidget& window) {
    const QRect desktop = window.screen()->availableGeometry();
    window.move(desktop.center() - QPoint(window.width() / 2, window.height() / 2));
}
} // namespace

int main(int, char** argv) {
    // Sizes are pixels at 96 dpi and stay so on any screen.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The fonts are made ready on a second thread while the application connects to the screen,
    // or here when no thread can be had. Started after the environment is set: nothing may
    // change it while another thread reads it.
    std::future<PreparedFonts> fonts =
        std::async(std::launch::async | std::launch::deferred, PrepareFonts);
    // The program takes no options, not even the toolkit's own: only its name is handed on.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setApplicationName(u"tembrova-velmorik"_s);
    QApplication::setApplicationDisplayName(ApplicationTitle);
    QApplication::setWindowIcon(AppIcon());
    RegisterFonts(fonts.get());

    exam::SystemClock clock;
    TForm1 form(clock, exam::TimeDisplay::fromRegionalSettings());
    Form1 = &form;
    CentreOnDesktop(form);
    form.show();
    QApplication::exec();
    Form1 = nullptr;
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference for start-up, memory and idle processor use: a bare Qt Widgets window of the main
// window's size, shown as the program shows its window, and nothing else.
#include <QApplication>
#include <QWidget>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(u"Bare window"_s);
    window.resize(1044, 632);
    window.show();
    return QApplication::exec();
}

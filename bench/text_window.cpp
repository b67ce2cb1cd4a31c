// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bare window with one line of text in the desktop's face: what any window that shows text
// pays at start-up for the toolkit's font system (the font configuration, the list of installed
// fonts, one face, its first glyphs), which the bare window never starts. Measured beside the bare
// window for information, not as a target's yardstick: see bench_table.py.
#include <QApplication>
#include <QLabel>
#include <QWidget>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(u"Text window"_s);
    window.resize(1044, 632);
    auto* line = new QLabel(u"Başlangıç Saati : 00:00:00"_s, &window);
    line->move(8, 8);
    window.show();
    return QApplication::exec();
}

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference for start-up, memory and idle processor use: a bare Qt Widgets window of the main
// window's size, shown as the program shows its window, and nothing else.
//
// Built a second time as the text window (TV_ONE_LINE_OF_TEXT): the same window with one line of
// text in the desktop's face, which is what any window that shows text pays at start-up for the
// toolkit's font system (the font configuration, the list of installed fonts, one face, its first
// glyphs) and the bare window never starts. Measured beside it for information, not as a target's
// yardstick: see bench_table.py.
#include <QApplication>
#include <QWidget>
#ifdef TV_ONE_LINE_OF_TEXT
#include <QLabel>
#endif

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(u"Bare window"_s);
    window.resize(1044, 632);
#ifdef TV_ONE_LINE_OF_TEXT
    auto* line = new QLabel(u"Başlangıç Saati : 00:00:00"_s, &window);
    line->move(8, 8);
#endif
    window.show();
    return QApplication::exec();
}

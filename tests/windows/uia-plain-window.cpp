// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A plain window of the toolkit, with a button and a text edit and none of the program's own
// controls: what the toolkit alone tells Windows screen readers, beside which the Wine test reads
// the program's window.
//
//   uia-plain-window    shows the window "UIA Plain" until it is closed

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(u"UIA Plain"_s);
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QPushButton(u"Düğme"_s);
    auto* edit = new QPlainTextEdit(u"çalışkan öğrenci"_s);
    edit->setAccessibleName(u"Metin"_s);
    layout->addWidget(button);
    layout->addWidget(edit);
    window.resize(400, 300);
    window.show();
    button->setFocus();
    return app.exec();
}

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextLayout>

// The text of each line an editor shows, without the blanks that hang at its end.
inline QStringList LinesShown(const QPlainTextEdit* editor) {
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(editor->document()->documentLayout());
    QStringList lines;
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next()) {
        layout->ensureBlockLayout(block);
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            QString text = block.text().mid(line.textStart(), line.textLength());
            while (text.endsWith(u' '))
                text.chop(1);
            lines.append(text);
        }
    }
    return lines;
}

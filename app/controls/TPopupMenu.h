// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAction>
#include <QMenu>

// A context menu. It opens nothing by itself: the controls that carry it (the frame, the exam-text
// area) open it on a right-click or the menu key.
class TPopupMenu : public QMenu {
    Q_OBJECT

public:
    using QMenu::QMenu;
};

// One entry of a menu; choosing it with the mouse or the keyboard fires OnClick.
class TMenuItem : public QAction {
    Q_OBJECT

public:
    explicit TMenuItem(const QString& caption, QObject* parent = nullptr)
        : QAction(caption, parent) {
        connect(this, &QAction::triggered, this, [this] { Q_EMIT OnClick(this); });
    }

Q_SIGNALS:
    void OnClick(QObject* sender);
};

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accessibility.h"

#include "TAdvSmoothPanel.h"
#include "TRzLabel.h"
#include "TsuiForm.h"

#include <QAccessibleWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The window itself, not its frame or its title bar, is what a screen reader names with the
// title: the window system's title bar is gone, so nobody else tells it that this is a window.
class FramedWindowAccessible : public QAccessibleWidget {
public:
    explicit FramedWindowAccessible(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window) {}
};

class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(TRzLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    // Always what the label shows: a label that keeps its changes to itself carries a stand-in
    // name only to quiet the toolkit's change notice.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<const TRzLabel*>(widget())->caption();
        return QAccessibleWidget::text(t);
    }
};

class SmoothPanelAccessible : public QAccessibleWidget {
public:
    explicit SmoothPanelAccessible(TAdvSmoothPanel* panel)
        : QAccessibleWidget(panel, QAccessible::Grouping) {}

    QAccessible::Role role() const override {
        return panel()->announcedWhenShown() ? QAccessible::Notification : QAccessible::Grouping;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && panel()->announcedWhenShown())
            return PanelSummary(panel());
        return QAccessibleWidget::text(t);
    }

private:
    const TAdvSmoothPanel* panel() const { return static_cast<const TAdvSmoothPanel*>(widget()); }
};

QAccessibleInterface* ControlAccessible(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == "TRzLabel"_L1)
        return new LabelAccessible(static_cast<TRzLabel*>(widget));
    if (className == "TAdvSmoothPanel"_L1)
        return new SmoothPanelAccessible(static_cast<TAdvSmoothPanel*>(widget));
    if (widget->isWindow() && widget->findChild<TsuiForm*>(QString(), Qt::FindDirectChildrenOnly))
        return new FramedWindowAccessible(widget);
    return nullptr;
}
} // namespace

void InstallControlAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(ControlAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

QString PanelSummary(const QWidget* panel) {
    QList<const TRzLabel*> labels;
    for (const TRzLabel* label : panel->findChildren<TRzLabel*>(Qt::FindDirectChildrenOnly))
        if (label->isVisibleTo(panel) && !label->caption().isEmpty())
            labels << label;
    std::stable_sort(labels.begin(), labels.end(), [](const TRzLabel* a, const TRzLabel* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    QString summary;
    int lineTop = 0;
    for (const TRzLabel* label : labels) {
        if (!summary.isEmpty())
            summary += label->y() == lineTop ? u" "_s : u", "_s;
        lineTop = label->y();
        summary += label->caption();
    }
    return summary;
}

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Accessibility.h"

#include <QColor>
#include <QLabel>

// The transparent label: owns its caption and text colour, and sizes itself to its caption from
// its top-left corner, so a longer caption grows to the right. It never takes the focus.
class TRzLabel : public QLabel, public AccessibleControl {
    Q_OBJECT
    Q_INTERFACES(AccessibleControl)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor FontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(bool AnnouncesChanges READ announcesChanges WRITE setAnnouncesChanges)

public:
    explicit TRzLabel(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    // Shows the text at once and resizes the label to it.
    void setCaption(const QString& caption);

    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor& color);
    // Off: a new caption is not told to screen readers as it comes (a clock's every second);
    // they still read the caption when asked.
    bool announcesChanges() const { return m_announcesChanges; }
    void setAnnouncesChanges(bool on);

    // Static text named by its caption.
    QAccessibleInterface* accessibleInterface() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitToCaption();

    QColor m_fontColor;
    bool m_announcesChanges = true;
};

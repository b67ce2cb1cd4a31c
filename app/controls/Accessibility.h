// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QAccessibleInterface;
class QWidget;

// A control that tells screen readers about itself in its own way, where the toolkit's defaults
// say too much or the wrong thing. Each such control makes its interface next to itself and
// names this in Q_INTERFACES; its subclasses keep the interface. The first control made
// installs the one factory that asks them.
class AccessibleControl {
public:
    AccessibleControl();
    AccessibleControl(const AccessibleControl&) = delete;
    AccessibleControl& operator=(const AccessibleControl&) = delete;

    // The control's own interface, or null for the toolkit's.
    virtual QAccessibleInterface* accessibleInterface();
    // For the window that holds the control as a direct child: the window's interface, or null
    // when the control does not speak for its window.
    virtual QAccessibleInterface* windowAccessibleInterface(QWidget* window);

protected:
    ~AccessibleControl() = default;
};

// Whether screen readers may walk from a window into the controls inside it. Everywhere but under
// an older Wine. Wine's UI Automation before 10.0 answers a screen reader's step from a window to a
// control by waiting, on the window's own thread, for a thread that in turn waits on the window's
// thread: the program would stop answering for good, in the middle of an exam. There, screen
// readers get the window alone.
bool WindowContentsReachable();
// The same for a Wine that names its version so ("8.0", "10.0-rc2"): from 10.0 on it steps in
// without waiting. A version it cannot read counts as an older one.
bool WineStepsIntoWindows(const char* version);

#define AccessibleControl_iid "example.tembrova_velmorik.AccessibleControl"
Q_DECLARE_INTERFACE(AccessibleControl, AccessibleControl_iid)

// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accessibility.h"

#include <QAccessible>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
// Asked for every object: a control answers for itself, and a window is answered by its first
// direct child control that speaks for it. A null answer leaves the object to the toolkit's own
// interfaces.
QAccessibleInterface* ControlAccessible(const QString&, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    if (auto* control = qobject_cast<AccessibleControl*>(object))
        return control->accessibleInterface();
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow())
        return nullptr;
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* control = qobject_cast<AccessibleControl*>(child))
            if (QAccessibleInterface* window = control->windowAccessibleInterface(widget))
                return window;
    return nullptr;
}
} // namespace

AccessibleControl::AccessibleControl() {
    // A function-local static initialises once per process, so only the first control made
    // installs the factory.
    static const bool installed = [] {
        QAccessible::installFactory(ControlAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface* AccessibleControl::accessibleInterface() {
    return nullptr;
}

QAccessibleInterface* AccessibleControl::windowAccessibleInterface(QWidget*) {
    return nullptr;
}

bool WineStepsIntoWindows(const char* version) {
    // The first Wine whose UI Automation was seen to walk into a window of this toolkit.
    constexpr int FirstWalkingMajor = 10;
    if (!version)
        return false;
    int major = 0;
    const char* digit = version;
    // Only leading digits are read, and reading stops once major reaches 1000, so it cannot
    // overflow. "10.0-rc2" gives 10, then '.' (true); "8.0" gives 8 (false); a string with no
    // leading digit gives false.
    for (; *digit >= '0' && *digit <= '9' && major < FirstWalkingMajor * 100; ++digit)
        major = major * 10 + (*digit - '0');
    return digit != version && (*digit == '.' || *digit == '\0') && major >= FirstWalkingMajor;
}

bool WindowContentsReachable() {
#ifdef Q_OS_WIN
    // Wine's own system library names its version; Windows' does not.
    static const bool reachable = [] {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        using VersionFunction = const char*(__cdecl*)();
        const auto wineVersion = ntdll ? reinterpret_cast<VersionFunction>(reinterpret_cast<void*>(
                                             GetProcAddress(ntdll, "wine_get_version")))
                                       : nullptr;
        // With no version function (Windows), contents are reachable; otherwise the Wine version
        // decides, once for the whole process.
        return !wineVersion || WineStepsIntoWindows(wineVersion());
    }();
    return reachable;
#else
    return true;
#endif
}

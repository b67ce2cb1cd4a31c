#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Waits on, or works, the program's windows and buttons through the accessibility bus.

    atspi_window.py showing|gone NAME    waits until a window of the program named NAME shows
                                          (or no longer shows)
    atspi_window.py active NAME          waits until that window shows and has the keyboard
    atspi_window.py press NAME           presses the program's button named NAME

Gives up after 15 seconds with exit code 1.
"""
import sys
import time

import pyatspi

APP_NAMES = ("tembrova-velmorik", "Tembrova Velmorik 1.0")


def nodes(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def apps():
    desktop = pyatspi.Registry.getDesktop(0)
    found = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
    return [a for a in found if a is not None and a.name in APP_NAMES]


def windows(app):
    found = [app.getChildAtIndex(i) for i in range(app.childCount)]
    return [w for w in found if w is not None]


def main():
    what, name = sys.argv[1], sys.argv[2]
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        try:
            if what == "press":
                for app in apps():
                    for node in nodes(app):
                        if node.name == name and node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                            node.queryAction().doAction(0)
                            return 0
            else:
                wanted = [pyatspi.STATE_SHOWING] + ([pyatspi.STATE_ACTIVE] if what == "active" else [])
                found = any(w.name == name and all(w.getState().contains(s) for s in wanted)
                            for app in apps() for w in windows(app))
                if found == (what != "gone"):
                    return 0
        except Exception:  # a window may vanish while we look
            pass
        time.sleep(0.1)
    return 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the text of one of the running program's text areas through the accessibility bus.

    atspi_text.py APP TIMEOUT NAME [REGEX]

Waits until the showing text object whose accessible name is NAME has a text that matches REGEX
(whole text, dot matching line ends too; any text when left out) and prints that text. Exits 1
with the last text seen when the time runs out, 2 when the program is not on the bus.
"""
import re
import sys
import time

import pyatspi

from atspi_apps import find_app


TEXT_ROLES = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PARAGRAPH)


def find_named(node, name):
    """The showing text object named NAME; a group box around it may carry the same name."""
    try:
        if (node.name == name and node.getRole() in TEXT_ROLES
                and node.getState().contains(pyatspi.STATE_SHOWING)):
            return node
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            found = find_named(child, name) if child is not None else None
            if found is not None:
                return found
    except Exception:  # a widget may vanish while we walk
        pass
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def main():
    app_names = set(sys.argv[1].split("|"))
    deadline = time.monotonic() + float(sys.argv[2])
    name = sys.argv[3]
    wanted = re.compile(sys.argv[4] if len(sys.argv) > 4 else ".*", re.DOTALL)
    app = None
    seen = None
    while True:
        app = find_app(app_names)
        node = find_named(app, name) if app is not None else None
        if node is not None:
            try:
                seen = text_of(node)
            except Exception:
                seen = None
            if seen is not None and wanted.fullmatch(seen):
                print(seen)
                return 0
        if time.monotonic() > deadline:
            if app is None:
                print(f"the program {sorted(app_names)} is not on the accessibility bus", file=sys.stderr)
                return 2
            print(f"waited in vain for the text of {name!r}; last seen: {seen!r}"[:2000], file=sys.stderr)
            return 1
        time.sleep(0.05)


if __name__ == "__main__":
    sys.exit(main())

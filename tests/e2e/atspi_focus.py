#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Waits until the running program's focused control has a name.

    atspi_focus.py APP TIMEOUT NAME

Exits 0 once the control that has the keyboard focus is named NAME, 1 with the name it saw when
the time runs out, 2 when the program is not on the bus. A key sent before the focus has arrived
where the script expects it would go elsewhere: a busy machine delays the focus that a closing
dialog hands back.
"""
import sys
import time

import pyatspi

from atspi_apps import descendants, find_app, has_state


def focused(app):
    return next((node for node in descendants(app) if has_state(node, pyatspi.STATE_FOCUSED)), None)


def main():
    app_names = set(sys.argv[1].split("|"))
    deadline = time.monotonic() + float(sys.argv[2])
    wanted = sys.argv[3]
    seen = None
    while True:
        app = find_app(app_names)
        if app is not None:
            node = focused(app)
            seen = node.name if node is not None else None
            if seen == wanted:
                return 0
        if time.monotonic() > deadline:
            if app is None:
                print(f"the program {sorted(app_names)} is not on the accessibility bus", file=sys.stderr)
                return 2
            print(f"waited in vain for the focus on {wanted!r}; it is on {seen!r}", file=sys.stderr)
            return 1
        time.sleep(0.1)


if __name__ == "__main__":
    sys.exit(main())

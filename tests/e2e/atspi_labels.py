#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the running program's labels through the accessibility bus.

    atspi_labels.py APP TIMEOUT [DESCRIPTION=REGEX ...]

Waits until every showing label whose accessible description is DESCRIPTION has a text that
matches REGEX (whole text), then prints the showing labels as DESCRIPTION=TEXT lines. With no
condition it prints them at once. Exits 1 with what it saw when the time runs out, 2 when the
program is not on the bus.
"""
import re
import sys
import time

import pyatspi

from atspi_apps import descendants, find_app, has_state


def showing_labels(app):
    labels = []
    for node in descendants(app):
        try:
            if node.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC) and has_state(
                node, pyatspi.STATE_SHOWING
            ):
                labels.append((node.description or "", node.name or ""))
        except Exception:  # a widget may vanish while we walk
            pass
    return labels


def main():
    app_names = set(sys.argv[1].split("|"))
    deadline = time.monotonic() + float(sys.argv[2])
    wanted = [arg.split("=", 1) for arg in sys.argv[3:]]
    labels = []
    while True:
        app = find_app(app_names)
        if app is not None:
            labels = showing_labels(app)
            texts = {}
            for description, name in labels:
                texts.setdefault(description, []).append(name)
            if all(any(re.fullmatch(regex, t) for t in texts.get(desc, [])) for desc, regex in wanted):
                for description, name in labels:
                    print(f"{description}={name}")
                return 0
        if time.monotonic() > deadline:
            if app is None:
                print(f"the program {sorted(app_names)} is not on the accessibility bus", file=sys.stderr)
                return 2
            print("waited in vain for: " + ", ".join(f"{d}={r}" for d, r in wanted), file=sys.stderr)
            for description, name in labels:
                print(f"  seen {description}={name}", file=sys.stderr)
            return 1
        time.sleep(0.2)


if __name__ == "__main__":
    sys.exit(main())

# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Finding the program on the accessibility bus; shared by the atspi_*.py scripts."""
import pyatspi


def find_app(names):
    """The first application on the bus whose name is one of names, or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name in names:
            return app
    return None


def descendants(node):
    """node and every element below it, depth first; one that vanishes while walked is left out,
    with what is below it."""
    try:
        count = node.childCount
    except Exception:
        return
    yield node
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None:
            yield from descendants(child)


def has_state(node, state):
    """Whether node has the state; False for one that vanished."""
    try:
        return node.getState().contains(state)
    except Exception:
        return False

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

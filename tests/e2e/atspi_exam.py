#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A whole exam through the accessibility bus alone, as a screen reader user's tools see it.

    atspi_exam.py APP TIMEOUT

Checks the window's shape on the bus (one frame named with the title, no nested copies of the
name), that the locked answer area is not offered for focus, then writes an exam text and an
answer through the text interface, presses the start button through its action, and listens
until the result panel appears. The panel must arrive as a notification (Orca reads those when
they appear) with the two counts and the verdict; the clock label must tick without telling it.
Works on any display server, since no key or pointer event is sent. Exits 0 when all holds, 1
with what went wrong, 2 when the program is not on the bus.
"""
import re
import sys
import time

import pyatspi
from gi.repository import GLib

from atspi_apps import find_app

TITLE = "Tembrova Velmorik 1.0"
EXAM_TEXT = "bir iki üç dört beş altı yedi sekiz dokuz on"
ANSWER = "bir iki üç dört"
SUMMARY = ("Toplam Kelime Sayısı 10, Yazılan Kelime Sayısı 4, "
           "BAŞARI DURUMUNUZ, BAŞARISIZ")


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, role, name=None, description=None):
    for node, _ in walk(root):
        if node.getRole() == role and (name is None or node.name == name) and \
                (description is None or node.description == description):
            return node
    return None


class Exam:
    def __init__(self, app, timeout):
        self.app = app
        self.failures = []
        self.clock_label = None
        self.clock_name_changes = 0
        self.other_name_changes = 0
        self.shown = None
        self.described = False
        self.deadline = time.monotonic() + timeout

    def fail(self, message):
        self.failures.append(message)

    def check_window(self):
        frames = [self.app.getChildAtIndex(i) for i in range(self.app.childCount)]
        frames = [f for f in frames if f is not None and f.getRole() == pyatspi.ROLE_FRAME]
        if len(frames) != 1 or frames[0].name != TITLE:
            self.fail(f"expected one frame named {TITLE!r}, saw "
                      f"{[(f.getRoleName(), f.name) for f in frames]}")
            return None
        frame = frames[0]
        copies = [n for n, depth in walk(frame) if depth > 0 and n.name == TITLE]
        if copies:
            self.fail(f"the title is repeated inside the frame by {[c.getRoleName() for c in copies]}")
        return frame

    def on_event(self, event):
        source = event.source
        try:
            if event.type.startswith("object:property-change:accessible-name"):
                if self.clock_label is not None and source == self.clock_label:
                    self.clock_name_changes += 1
                else:
                    self.other_name_changes += 1
            elif event.type.startswith("object:state-changed:showing") and event.detail1 and \
                    source.getRole() == pyatspi.ROLE_NOTIFICATION:
                self.shown = source
            elif event.type.startswith("object:property-change:accessible-description") and \
                    source.getRole() == pyatspi.ROLE_NOTIFICATION:
                self.described = True
        except Exception:  # an object may vanish while we look
            pass

    def press(self, button):
        action = button.queryAction()
        press = [i for i in range(action.nActions) if action.getName(i) == "Press"]
        if not press:
            self.fail(f"{button.name} has no Press action")
            return False
        action.doAction(press[0])
        return True

    def run(self):
        frame = self.check_window()
        if frame is None:
            return
        answer = find(frame, pyatspi.ROLE_TEXT, name="Sınav Ekranı")
        text = find(frame, pyatspi.ROLE_TEXT, name="Sınav Metni")
        button = find(frame, pyatspi.ROLE_PUSH_BUTTON, name="Sınavı Başlat")
        self.clock_label = find(frame, pyatspi.ROLE_LABEL, description="Saat")
        if None in (answer, text, button, self.clock_label):
            self.fail("missing on the bus: answer area, exam text, start button or clock label")
            return
        if answer.getState().contains(pyatspi.STATE_FOCUSABLE):
            self.fail("the locked answer area is offered for focus")

        text.queryEditableText().setTextContents(EXAM_TEXT)
        if not self.press(button):
            return

        loop = GLib.MainLoop()
        phase = {"typed": False}

        def step():
            if time.monotonic() > self.deadline:
                self.fail("no result panel appeared in time")
                loop.quit()
                return False
            if not phase["typed"]:
                if answer.getState().contains(pyatspi.STATE_ENABLED):
                    answer.queryEditableText().setTextContents(ANSWER)
                    phase["typed"] = True
                    if not answer.getState().contains(pyatspi.STATE_FOCUSABLE):
                        self.fail("the open answer area is not offered for focus")
                return True
            if self.shown is not None and self.described:
                loop.quit()
                return False
            return True

        GLib.timeout_add(100, step)
        loop.run()
        if self.shown is None:
            return
        name, description = self.shown.name, self.shown.description
        print(f"notification: {name}: {description}")
        if name != "Velmorik Bilgilendirme Ekranı" or description != SUMMARY:
            self.fail(f"expected the summary {SUMMARY!r}")
        labels = [n.name for n, _ in walk(self.shown) if n.getRole() == pyatspi.ROLE_LABEL]
        if labels != ["Toplam Kelime Sayısı", "10", "Yazılan Kelime Sayısı", "4",
                      "BAŞARI DURUMUNUZ", "BAŞARISIZ"]:
            self.fail(f"the panel's labels read {labels}")
        if answer.getState().contains(pyatspi.STATE_FOCUSABLE):
            self.fail("the answer area locked at the end is offered for focus")
        clock = self.clock_label.name
        print(f"clock label: {clock}, name changes told: {self.clock_name_changes}")
        if not re.fullmatch(r"\d\d:\d\d:\d\d", clock) or clock == "00:00:00":
            self.fail(f"the clock label never showed the time: {clock!r}")
        if self.clock_name_changes:
            self.fail(f"the clock label told {self.clock_name_changes} changes")
        if not self.other_name_changes:
            self.fail("no label told a change: the listener heard nothing")


def main():
    names = set(sys.argv[1].split("|"))
    timeout = float(sys.argv[2])
    start = time.monotonic()
    app = None
    while app is None or app.childCount == 0:
        app = find_app(names)
        if time.monotonic() - start > 30:
            print(f"the program {sorted(names)} is not on the accessibility bus", file=sys.stderr)
            return 2
        time.sleep(0.2)

    exam = Exam(app, timeout)
    events = ["object:state-changed:showing", "object:property-change:accessible-name",
              "object:property-change:accessible-description"]
    pyatspi.Registry.registerEventListener(exam.on_event, *events)
    exam.run()
    pyatspi.Registry.deregisterEventListener(exam.on_event, *events)
    for failure in exam.failures:
        print(f"atspi: {failure}", file=sys.stderr)
    return 1 if exam.failures else 0


if __name__ == "__main__":
    sys.exit(main())

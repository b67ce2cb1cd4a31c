#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A whole exam heard through the Orca screen reader, driven with the keyboard and the mouse at a
person's pace.

    orca_exam.py LOG TEXT WORDS -- PROGRAM [ARGUMENT...]

Starts Orca with its debug log going to LOG, then the program (already on a fake clock of the
caller's), and steps through an exam: the window with its focused start button, the context menu's
"TXT Metin Yükle", the open dialog with its name field, loading TEXT (WORDS words), the start
button, the answer area, five typed words and the result panel. Before each next step it waits for
Orca to say what the step should make it say (a "SPEECH OUTPUT" line of its log); pauses between
steps are only for pacing, as Orca drops events that come in a flood. Each window:activate of the
open dialog must carry its name. With ORCA_MENU=keyboard the menu is opened with Shift+F10 from
the exam-text area instead of a right-click. The program's own output goes to LOG.program.
Exits 0 when all was said, 1 with the speech heard instead.
"""
import os
import pty
import re
import subprocess
import sys
import tempfile
import threading
import time
import tty

DIALOG = "Velmor Metni Yükle"
TYPED = "bir iki uc dort bes"
KEY_DELAY_MS = 150
PAUSE = 2.0
# What Orca says, with the voice it says it in after it: "SPEECH OUTPUT: 'text'{...}" (Orca 43),
# "SPEECH OUTPUT: 'text' {...}" (Orca 48).
SPEECH = re.compile(r".*SPEECH OUTPUT: '(.*)'(?: ?\{.*\}| voice=.*)?$")
# Orca logs each accessible as "[role | name]": a dialog activated before it has its name is
# "[dialog | ]" in the log's lines of its window:activate event (not of its window:deactivate, when
# a closing dialog may have lost its name already).
UNNAMED_DIALOG_ACTIVATED = re.compile(r"window:activate.*\[dialog \| \]")


class Failure(Exception):
    pass


class Phrases:
    """What Orca says of the window, its start button and the result panel, as its version says
    it: Orca 48 ends a frame's line and a notification's name without a full stop, and calls a push
    button a button."""

    def __init__(self, orca_major):
        newer = orca_major >= 48
        self.stop = "" if newer else r"\."
        self.window = rf"^Tembrova Velmorik 1\.0 frame{self.stop}$"
        self.start_button = r"^Sınavı Başlat button\.$" if newer else r"^Sınavı Başlat push button\.$"

    def result(self, words):
        """The panel's name, then its text, as one sentence."""
        return (rf"notification Velmorik Bilgilendirme Ekranı{self.stop} Toplam Kelime Sayısı "
                rf"{words} Yazılan Kelime Sayısı 5 BAŞARI DURUMUNUZ BAŞARISIZ{self.stop}")


def orca_major():
    """Orca's major version: "43.1" (Orca 43), "Orca version 48.1, AT-SPI2 version: 2.56.2"."""
    said = subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout
    match = re.search(r"(\d+)\.\d+", said)
    if not match:
        raise Failure(f"Orca did not say its version: {said!r}")
    return int(match.group(1))


class OrcaLog:
    """Orca's debug log, read as Orca writes it. Orca writes its log through a buffer unless the
    log is a terminal, so it is handed one: each line arrives when it is written."""

    def __init__(self, path):
        self.lines = []
        self.changed = threading.Condition()
        self.copy = open(path, "w", encoding="utf-8")
        self.master, slave = pty.openpty()
        tty.setraw(slave)
        self.slave_path = os.ttyname(slave)
        self.slave = slave
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            *complete, pending = pending.split(b"\n")
            text = [line.decode("utf-8", "replace").rstrip("\r") for line in complete]
            self.copy.write("".join(line + "\n" for line in text))
            self.copy.flush()
            with self.changed:
                self.lines.extend(text)
                self.changed.notify_all()

    def mark(self):
        with self.changed:
            return len(self.lines)

    def speech(self, since=0):
        with self.changed:
            return self.speech_unlocked(since)

    def wait_for(self, pattern, timeout, since, what, joined=False):
        """Waits until Orca has said something matching pattern since the mark (joined: in
        utterances that follow one another, read as one text); fails with what it said
        instead."""
        wanted = re.compile(pattern)
        deadline = time.monotonic() + timeout
        with self.changed:
            while True:
                said = self.speech_unlocked(since)
                if joined:
                    said = [" ".join(said)]
                if any(wanted.search(each) for each in said):
                    return
                left = deadline - time.monotonic()
                if left <= 0:
                    break
                self.changed.wait(left)
        raise Failure(f"Orca did not say {what} (/{pattern}/) within {timeout:.0f} s")

    def speech_unlocked(self, since):
        return [m.group(1) for m in map(SPEECH.match, self.lines[since:]) if m]

    def lines_since(self, since):
        with self.changed:
            return self.lines[since:]

    def matching(self, pattern, since=0):
        with self.changed:
            return [line for line in self.lines[since:] if re.search(pattern, line)]


def unnamed_dialog_activations(lines):
    """The lines of Orca's log that tell of a dialog activated without its name."""
    return [line for line in lines if UNNAMED_DIALOG_ACTIVATED.search(line)]


def xdotool(*args, check=True):
    result = subprocess.run(["xdotool", *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, check=False)
    if check and result.returncode != 0:
        raise Failure(f"xdotool {' '.join(args)}: {result.stderr.strip()}")
    return result.stdout


def window_named(title, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = xdotool("search", "--onlyvisible", "--name", f"^{re.escape(title)}$", check=False)
        if found.split():
            return found.split()[0]
        time.sleep(0.1)
    raise Failure(f"no window {title!r} appeared")


def window_gone(title, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                 f"^{re.escape(title)}$"], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, check=False)
        if result.returncode == 1 and "X Error" not in result.stderr:
            return True
        time.sleep(0.1)
    return False


def visible_windows():
    return len(xdotool("search", "--onlyvisible", "--name", "", check=False).split())


def say(step):
    print(f"orca: {step}", flush=True)


# Orca looks for other Orcas by name among all the user's processes on the machine, not in its
# session: it refuses to start beside one ("Another screen reader process is already running"),
# and with --replace it kills them, a while after its own start too. The Orca of a run beside this
# one, on another X server and bus, is none of this run's business, so this Orca is shown none.
OWN_PGREP = """#!/bin/sh
case " $* " in *" -x orca "*) exit 1 ;; esac
exec /usr/bin/pgrep "$@"
"""
# Orca kills itself when its start-up takes longer than ten seconds, as it may on a busy machine;
# each of this run's steps waits for Orca with a deadline of its own instead.
OWN_CUSTOMIZATIONS = """import orca.settings
orca.settings.timeoutTime = 0
"""


def start_orca(log, own):
    """Starts Orca with its debug log going to log, its settings and helpers in the folder own.
    Its speech goes to its log alone: it starts no speech server, which would take its time at
    every change of window and speak aloud on a desktop."""
    bin_folder = os.path.join(own, "bin")
    prefs = os.path.join(own, "orca")
    os.makedirs(bin_folder)
    os.makedirs(prefs)
    pgrep = os.path.join(bin_folder, "pgrep")
    with open(pgrep, "w", encoding="utf-8") as file:
        file.write(OWN_PGREP)
    os.chmod(pgrep, 0o755)
    with open(os.path.join(prefs, "orca-customizations.py"), "w", encoding="utf-8") as file:
        file.write(OWN_CUSTOMIZATIONS)
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", LANGUAGE="",
               PATH=bin_folder + os.pathsep + os.environ.get("PATH", ""), SPEECHD_CMD="/bin/false")
    return subprocess.Popen(["orca", "--user-prefs", prefs, "--debug-file", log.slave_path],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)


def exam(log, text, words, program, program_output, own):
    phrases = Phrases(orca_major())
    mark = log.mark()
    orca = start_orca(log, own)
    app = None
    try:
        log.wait_for(r"^Screen reader on\.$", 60, mark, "that it is on")
        say("Orca is on")

        mark = log.mark()
        app = subprocess.Popen(program, stdout=program_output, stderr=subprocess.STDOUT)
        window = window_named("Tembrova Velmorik 1.0", 30)
        xdotool("windowfocus", "--sync", window, check=False)
        log.wait_for(phrases.window, 30, mark, "the window")
        log.wait_for(phrases.start_button, 30, mark, "the focused start button")
        say("heard the window and its start button")

        # The context menu of the exam-text area, by a right-click, and its only entry.
        time.sleep(PAUSE)
        before = visible_windows()
        mark = log.mark()
        if os.environ.get("ORCA_MENU") == "keyboard":
            xdotool("key", "Tab")
            time.sleep(PAUSE / 2)
            xdotool("key", "shift+F10")
        else:
            xdotool("mousemove", "--window", window, "300", "450", "click", "3")
        deadline = time.monotonic() + 10
        while visible_windows() <= before:
            if time.monotonic() > deadline:
                raise Failure("the context menu did not open")
            time.sleep(0.1)
        time.sleep(PAUSE / 2)
        xdotool("key", "Down")
        log.wait_for(r"TXT Metin Yükle", 20, mark, "the menu's entry")
        time.sleep(PAUSE / 2)
        mark = log.mark()
        xdotool("key", "Return")
        dialog = window_named(DIALOG, 20)
        xdotool("windowfocus", "--sync", dialog, check=False)
        log.wait_for(rf"^{DIALOG} dialog\b", 20, mark, "the dialog's name")
        log.wait_for(r"^Dosya adı:", 20, mark, "the dialog's focused name field")
        say("heard the dialog and its name field")
        unnamed = unnamed_dialog_activations(log.lines_since(mark))
        if unnamed:
            raise Failure("the dialog was activated without its name:\n    " +
                          "\n    ".join(unnamed))

        time.sleep(PAUSE)
        xdotool("key", "ctrl+a")
        time.sleep(PAUSE / 4)
        xdotool("type", "--delay", str(KEY_DELAY_MS), text)
        time.sleep(PAUSE / 2)
        xdotool("key", "Return")
        # The name field's completer may take the first Enter for its list; then a second one
        # reaches the dialog.
        if not window_gone(DIALOG, 3):
            xdotool("key", "Return")
            if not window_gone(DIALOG, 10):
                raise Failure("the open dialog did not close")

        # Back in the exam-text area; Shift+Tab reaches the start button, Enter starts. The test
        # server has no window manager to give the window back the keyboard.
        time.sleep(PAUSE)
        xdotool("windowfocus", "--sync", window, check=False)
        time.sleep(PAUSE / 2)
        mark = log.mark()
        xdotool("key", "shift+Tab")
        log.wait_for(phrases.start_button, 20, mark, "the start button")
        time.sleep(PAUSE / 2)
        xdotool("key", "Return")
        time.sleep(PAUSE / 2)
        mark = log.mark()
        xdotool("key", "shift+Tab")
        log.wait_for(r"^Sınav Ekranı text\.$", 20, mark, "the answer area")
        say("heard the answer area")

        time.sleep(PAUSE / 2)
        mark = log.mark()
        xdotool("type", "--delay", str(KEY_DELAY_MS), TYPED)
        log.wait_for(phrases.result(words), 90, mark, "the result", joined=True)
        say("heard the result")

        xdotool("mousemove", "--window", window, "1032", "11", "click", "1")
        if app.wait(timeout=30) != 0:
            raise Failure(f"the program ended with {app.returncode}")
        app = None
    except Failure as failure:
        print(f"orca: {failure}", file=sys.stderr)
        print("orca: what it said instead, since the step before:", file=sys.stderr)
        for said in log.speech(mark):
            print(f"    {said}", file=sys.stderr)
        return 1
    finally:
        if app is not None:
            app.kill()
            app.wait()
        orca.terminate()
        try:
            orca.wait(timeout=10)
        except subprocess.TimeoutExpired:
            orca.kill()
            orca.wait()
    return 0


def main():
    if len(sys.argv) < 6 or sys.argv[4] != "--":
        print(__doc__, file=sys.stderr)
        return 2
    log = OrcaLog(sys.argv[1])
    with open(sys.argv[1] + ".program", "w", encoding="utf-8") as program_output, \
            tempfile.TemporaryDirectory(prefix="orca-exam-") as own:
        status = exam(log, sys.argv[2], sys.argv[3], sys.argv[5:], program_output, own)
    floods = log.matching(r"DELUGE")
    if floods:
        print(f"orca: it dropped events in {len(floods)} floods", file=sys.stderr)
    return status


if __name__ == "__main__":
    sys.exit(main())

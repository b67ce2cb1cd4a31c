# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Measures the real program and the bare window from outside, both on one X server.

    window_probe.py PROGRAM BARE_WINDOW OUT.json [--runs N] [--idle SECONDS]
                    [--text-window TEXT_WINDOW]

Run it inside an X server of its own (bench.sh starts one for it); neither program is
changed, given options, or told through its environment that it is measured.

Start-up to the first painted frame: this script watches the root window for new top-level windows
and asks the X server's DAMAGE extension to report every drawing into each of them. The clock
starts just before the process is spawned and stops at the first damage report on a mapped window
of that process's run: the moment the toolkit put its first finished frame on the screen. The X
server's own filling of a window as it is mapped raises no damage report, so the first report is
the program's own paint. Both programs are started the same way, after one unmeasured start of
each that fills the file cache, in rounds: in each round one start of each, back to back, the one
that goes first taking turns from round to round. The ratio of a round compares two starts that
met the same load of the machine, which on a busy machine changes from second to second; the
result is the median of the rounds' ratios, beside the median time of each program. Given a text
window (the bare window with one line of text), each round starts it too, and the program's
start-up is also compared with it: the part of the program's start-up that any window showing
text pays for the toolkit's font system, and the part that is the program's own.

An exam, idle: each program is started, Enter is pressed through the XTEST extension with the focus
on its window (the start button of the real program has the focus at start-up, so this starts an
exam), and after a settling time of two seconds the process's processor time (user + system, all
threads, counted by the kernel in hundredths of a second: 0.1 % over ten seconds) is read over
the idle period. The exam's clock repaints itself once a second; the damage reports during the
period prove that the exam runs. Peak memory is the process's peak resident set
(VmHWM) at the end of the period. The same is done to the bare window, for which Enter does nothing.
"""

import json
import os
import select
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import damage, xtest

SETTLE_SECONDS = 2.0
FIRST_FRAME_TIMEOUT = 30.0


def peak_resident_kib(pid):
    """The process's peak resident set size in KiB (Linux: VmHWM in /proc/PID/status)."""
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError(f"no VmHWM for process {pid}")


def processor_seconds(pid):
    """User plus system processor time of all the process's threads so far, in seconds (Linux:
    /proc/PID/stat)."""
    with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
        # The command name may hold blanks; the fields after it are fixed.
        fields = stat.read().rsplit(")", 1)[1].split()
    utime, stime = int(fields[11]), int(fields[12])
    return (utime + stime) / os.sysconf("SC_CLK_TCK")


class Screen:
    """The X server as this script sees it: new top-level windows, their mapping, their drawing."""

    def __init__(self):
        self.display = display.Display()
        # Windows that vanish, or input-only windows that cannot be drawn into, may refuse a
        # damage watch; they are of no interest.
        self.display.set_error_handler(lambda *args: None)
        if not self.display.has_extension("DAMAGE"):
            raise RuntimeError("the X server has no DAMAGE extension")
        self.display.damage_query_version()
        self.damage_event = self.display.extension_event.DamageNotify
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.display.sync()
        self.mapped = set()

    def forget(self):
        self.drain(0)
        self.mapped.clear()

    def drain(self, seconds, until_drawn=False):
        """Handles events until `seconds` have passed, or until the first drawing if `until_drawn`;
        returns the (time, window) of each drawing."""
        drawings = []
        end = time.monotonic() + seconds
        while True:
            while self.display.pending_events():
                event = self.display.next_event()
                now = time.monotonic()
                if event.type == X.CreateNotify:
                    event.window.damage_create(damage.DamageReportRawRectangles)
                    self.display.flush()
                elif event.type == X.MapNotify:
                    self.mapped.add(event.window.id)
                elif event.type == X.DestroyNotify:
                    self.mapped.discard(event.window.id)
                elif event.type == self.damage_event and event.drawable.id in self.mapped:
                    drawings.append((now, event.drawable.id))
                    if until_drawn:
                        return drawings
            left = end - time.monotonic()
            if left <= 0:
                return drawings
            select.select([self.display.fileno()], [], [], left)

    def first_drawing(self, timeout):
        drawings = self.drain(timeout, until_drawn=True)
        return drawings[0] if drawings else None

    def press_enter(self, window_id):
        window = self.display.create_resource_object("window", window_id)
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.display.sync()
        self.drain(0.3)
        keycode = self.display.keysym_to_keycode(XK.string_to_keysym("Return"))
        xtest.fake_input(self.display, X.KeyPress, keycode)
        xtest.fake_input(self.display, X.KeyRelease, keycode)
        self.display.sync()


def launch(program):
    environment = dict(os.environ)
    environment.pop("QT_QPA_PLATFORM", None)
    return subprocess.Popen([program], env=environment, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(process):
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def start_up_ms(screen, program):
    """Milliseconds from spawning the program to its first painted frame."""
    screen.forget()
    started = time.monotonic()
    process = launch(program)
    first = screen.first_drawing(FIRST_FRAME_TIMEOUT)
    stop(process)
    if first is None:
        raise RuntimeError(f"{program} painted no window within {FIRST_FRAME_TIMEOUT:.0f} s")
    return (first[0] - started) * 1000


def idle_exam(screen, program, idle_seconds, exam_expected):
    """Peak memory and processor share while an exam runs untouched."""
    screen.forget()
    process = launch(program)
    first = screen.first_drawing(FIRST_FRAME_TIMEOUT)
    if first is None:
        stop(process)
        raise RuntimeError(f"{program} painted no window within {FIRST_FRAME_TIMEOUT:.0f} s")
    screen.press_enter(first[1])
    screen.drain(SETTLE_SECONDS)
    before = processor_seconds(process.pid)
    began = time.monotonic()
    drawings = screen.drain(idle_seconds)
    used = processor_seconds(process.pid) - before
    elapsed = time.monotonic() - began
    peak = peak_resident_kib(process.pid)
    stop(process)
    if exam_expected and len(drawings) < idle_seconds - 1:
        raise RuntimeError(f"{program}: Enter started no exam (its clock was repainted "
                           f"{len(drawings)} times in {elapsed:.0f} s)")
    return {
        "peak_resident_kib": peak,
        "processor_percent": 100.0 * used / elapsed,
        "idle_seconds": elapsed,
        "drawings_while_idle": len(drawings),
    }


def installed_fonts():
    """How many fonts the system's font configuration lists, or None where there is none to ask:
    the window's start-up looks through all of them for every face it loads, the bare window
    shows no text."""
    try:
        listed = subprocess.run(["fc-list", "--format", "%{file}\\n"], capture_output=True,
                                text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    return len(listed.splitlines())


def main():
    args = sys.argv[1:]
    runs, idle = 21, 10.0
    if "--runs" in args:
        at = args.index("--runs")
        runs = int(args[at + 1])
        del args[at:at + 2]
    if "--idle" in args:
        at = args.index("--idle")
        idle = float(args[at + 1])
        del args[at:at + 2]
    text_window = None
    if "--text-window" in args:
        at = args.index("--text-window")
        text_window = args[at + 1]
        del args[at:at + 2]
    if len(args) != 3:
        sys.exit(__doc__)
    program, bare, out = args

    screen = Screen()
    programs = {"program": program, "bare": bare}
    if text_window:
        programs["text"] = text_window
    start_up = {name: [] for name in programs}
    for name, path in programs.items():
        start_up_ms(screen, path)  # unmeasured: fills the file cache
    for round_number in range(runs):
        # Each program goes first in turn.
        order = list(programs.items())
        turn = round_number % len(order)
        for name, path in order[turn:] + order[:turn]:
            start_up[name].append(start_up_ms(screen, path))
    exam = {name: idle_exam(screen, programs[name], idle, name == "program")
            for name in ("program", "bare")}

    result = {
        "start_up_ms": {name: {"median": statistics.median(times), "runs": times}
                        for name, times in start_up.items()},
        "idle_exam": exam,
        "installed_fonts": installed_fonts(),
    }
    # Each round's ratio of the program to each reference started in that round.
    ratio_keys = {"bare": "start_up_ratio", "text": "start_up_ratio_to_text_window"}
    for against in programs.keys() & ratio_keys.keys():
        ratios = [p / r for p, r in zip(start_up["program"], start_up[against])]
        result[ratio_keys[against]] = {"median": statistics.median(ratios), "runs": ratios}
    with open(out, "w", encoding="utf-8") as file:
        json.dump(result, file, indent=2)
    for name in programs:
        times = ", ".join(f"{t:.1f}" for t in start_up[name])
        median = result["start_up_ms"][name]["median"]
        print(f"start-up of {name}: median {median:.1f} ms ({times})")
        if name in exam:
            print(f"idle exam of {name}: {exam[name]}")
    for against, key in ratio_keys.items():
        if key in result:
            ratios = result[key]["runs"]
            print(f"start-up ratio to {against}: median {result[key]['median']:.3f} "
                  f"({', '.join(f'{r:.2f}' for r in sorted(ratios))})")


if __name__ == "__main__":
    main()

# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Prints the benchmark results as one markdown table: each measure against its target.

    bench_table.py RESULTS_FOLDER

The folder holds what bench.sh wrote there: Google Benchmark's JSON output of bench_wordcount,
bench_loading and bench_window (wordcount.json, loading.json, window.json) and window_probe.py's
probe.json. A ratio compares two things measured side by side in the same run.
"""

import json
import os
import statistics
import sys


def load(folder, name):
    with open(os.path.join(folder, name), encoding="utf-8") as file:
        return json.load(file)


def to_ms(entry, key="real_time"):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry["time_unit"]]
    return entry[key] * scale


def runs_of(results, run_name):
    """The entries of one benchmark: its median if it was repeated, else its single run."""
    entries = [b for b in results["benchmarks"] if b["run_name"] == run_name]
    if not entries:
        raise KeyError(f"no benchmark named {run_name}")
    for entry in entries:
        if entry.get("run_type") == "aggregate" and entry.get("aggregate_name") == "median":
            return entry
    iterations = [e for e in entries if e.get("run_type", "iteration") == "iteration"]
    if len(iterations) == 1:
        return iterations[0]
    middle = dict(iterations[0])
    middle["real_time"] = statistics.median(e["real_time"] for e in iterations)
    return middle


def find(results, prefix):
    for entry in results["benchmarks"]:
        if entry["run_name"].startswith(prefix):
            return entry
    raise KeyError(f"no benchmark starting {prefix}")


def ms(value):
    return f"{value:.1f} ms" if value >= 10 else f"{value:.2f} ms"


class Table:
    def __init__(self):
        self.rows = []

    def ratio(self, measure, value, reference, shown_value, shown_reference, limit):
        ratio = value / reference
        self.rows.append((measure, shown_value, shown_reference, f"{ratio:.2f}×", f"≤ {limit}×",
                          "met" if ratio <= limit else "missed"))

    def information(self, measure, value, reference, shown_value, shown_reference):
        self.rows.append((measure, shown_value, shown_reference, f"{value / reference:.2f}×",
                          "—", "information"))

    def limit(self, measure, value, shown_value, limit, shown_limit, reference="—"):
        self.rows.append((measure, shown_value, reference, f"limit {shown_limit}",
                          f"< {shown_limit}", "met" if value < limit else "missed"))

    def print(self):
        header = ("measure", "value", "reference", "ratio or limit", "target", "verdict")
        print("| " + " | ".join(header) + " |")
        print("|" + "|".join("---" for _ in header) + "|")
        for row in self.rows:
            print("| " + " | ".join(row) + " |")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    table = Table()

    wordcount = load(folder, "wordcount.json")
    count = to_ms(runs_of(wordcount, "BM_CountWords/67108864"))
    read = to_ms(runs_of(wordcount, "BM_ReadOnlySum/67108864"))
    table.ratio("CountWords, 64 Mi characters (median of 3)", count, read, ms(count),
                f"read-only sum {ms(read)}", 1.5)

    loading = load(folder, "loading.json")
    for kind in range(3):
        load_path = runs_of(loading, f"BM_LoadExamTextFile/{kind}")
        read_only = runs_of(loading, f"BM_ReadOnly/{kind}")
        label = load_path.get("label") or find(loading, f"BM_LoadExamTextFile/{kind}").get("label")
        table.ratio(f"Load path, 64 MiB file, {label} (median of 3)", to_ms(load_path),
                    to_ms(read_only), ms(to_ms(load_path)), f"read only {ms(to_ms(read_only))}", 2)
    large = to_ms(runs_of(loading, "BM_ReadOnlyLargePages/0"))
    for kind in range(3):
        load_path = runs_of(loading, f"BM_LoadExamTextFile/{kind}")
        label = load_path.get("label") or find(loading, f"BM_LoadExamTextFile/{kind}").get("label")
        table.information(f"Load path, {label}, against a read into memory advised for large "
                          "pages (no page faults)", to_ms(load_path), large,
                          ms(to_ms(load_path)), f"read only {ms(large)}")

    probe = load(folder, "probe.json")
    start_up = probe["start_up_ms"]
    runs = len(start_up["program"]["runs"])
    ratio = probe["start_up_ratio"]["median"]
    fonts = probe.get("installed_fonts")
    with_fonts = f", {fonts} fonts installed" if fonts is not None else ""
    # Start-up is held against the bare window with one line of text: what is above that is the
    # program's own, and what the text window pays above the bare one is the toolkit's font
    # system, which any window that shows text starts.
    text = start_up["text"]["median"]
    table.ratio(f"Start-up to the first painted frame, Xvfb, against the bare window with one "
                f"line of text (median of {runs} rounds' ratios, each round one start of each, "
                f"back to back{with_fonts})",
                probe["start_up_ratio_to_text_window"]["median"], 1.0,
                ms(start_up["program"]["median"]), f"text window {ms(text)}", 1.10)
    table.information(f"Start-up against the bare window (median of {runs} rounds' ratios)",
                      ratio, 1.0, ms(start_up["program"]["median"]),
                      f"bare window {ms(start_up['bare']['median'])}")
    table.information("The bare window with one line of text against the bare window "
                      f"(medians of {runs} starts)", text, start_up["bare"]["median"],
                      ms(text), f"bare window {ms(start_up['bare']['median'])}")

    window = load(folder, "window.json")
    for arg, shape in (("70", "lines of prose"), ("0", "one paragraph")):
        press = find(window, f"KeyPressPainted/lineLength:{arg}/")
        table.limit(f"Key press painted: 1 Mi answer in {shape}, 10 Mi exam text "
                    f"(median of {press['iterations']}, slowest {ms(press['max_ms'])})",
                    press["median_ms"], ms(press["median_ms"]), 16, "16 ms")
    for arg, shape in (("70", "lines of prose"), ("0", "one paragraph")):
        end = find(window, f"ExamEnd/lineLength:{arg}/")
        table.limit(f"End of an exam, ending tick to painted result: 1 Mi answer in {shape}, "
                    f"10 Mi exam text (median of {end['iterations']}, slowest "
                    f"{ms(end['max_ms'])}; reading the memos {ms(end['read_exam_text_ms'])} + "
                    f"{ms(end['read_answer_ms'])}, counting {ms(end['count_ms'])})",
                    end["median_ms"], ms(end["median_ms"]), 100, "100 ms")

    exam = probe["idle_exam"]
    mib = {name: exam[name]["peak_resident_kib"] / 1024 for name in exam}
    table.ratio("Peak memory (VmHWM) during an exam, Xvfb", mib["program"], mib["bare"],
                f"{mib['program']:.1f} MiB", f"bare window {mib['bare']:.1f} MiB", 1.5)
    program, bare = exam["program"], exam["bare"]
    table.limit(f"Idle processor use during an exam, {program['idle_seconds']:.0f} s, Xvfb "
                f"(clock repainted {program['drawings_while_idle']} times)",
                program["processor_percent"], f"{program['processor_percent']:.2f} %", 0.5, "0.5 %",
                reference=f"bare window {bare['processor_percent']:.2f} %")

    table.print()


if __name__ == "__main__":
    main()

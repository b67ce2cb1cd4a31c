#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets up, builds a release tree, runs the benchmarks and ends with one table of every measure
# against its target (bench/bench_table.py). Not part of CI.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build-bench}
export BUILD_TYPE=Release
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" -DTV_BUILD_BENCH=ON
results=$BUILD_DIR/bench-results
mkdir -p "$results"
# Each pair that makes a ratio runs in one process, its repetitions interleaved.
repeat=(--benchmark_min_time=0.5 --benchmark_repetitions=3
        --benchmark_enable_random_interleaving=true)
"$BUILD_DIR/bench/bench_wordcount" "${repeat[@]}" \
    --benchmark_out="$results/wordcount.json" --benchmark_out_format=json
"$BUILD_DIR/bench/bench_loading" "${repeat[@]}" \
    --benchmark_out="$results/loading.json" --benchmark_out_format=json
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/bench_window" \
    --benchmark_out="$results/window.json" --benchmark_out_format=json
# The real program, the bare window and the bare window with one line of text, started one after
# the other on one X server for the run, with a session bus as a desktop has one: without it, the
# first program that asks for the accessibility bus waits while one is started for it.
bash "$root/tests/support/on-own-x-server.sh" dbus-run-session -- \
    /usr/bin/python3 "$root/bench/window_probe.py" \
    "$BUILD_DIR/app/tembrova-velmorik" "$BUILD_DIR/bench/bare_window" "$results/probe.json" \
    --text-window "$BUILD_DIR/bench/text_window"
echo
/usr/bin/python3 "$root/bench/bench_table.py" "$results"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The first command, scripts/run.sh, on a machine without a desktop: one line that says the program
# needs one and how to try it anyway, and a failing exit code, before anything is set up or built.
# With a display of either kind, or a platform chosen by hand, it goes on as before. run.sh runs
# from a copy of the tree whose set-up, build and program only say that they ran.
#
#   run_without_desktop.sh RUN.SH
set -euo pipefail
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/build/app"
cp "$1" "$tree/scripts/run.sh"
for step in setup build; do
    printf 'echo %s >>"%s/steps"\n' "$step" "$tree" >"$tree/scripts/$step.sh"
done
printf '#!/bin/sh\necho started >>"%s/steps"\n' "$tree" >"$tree/build/app/tembrova-velmorik"
chmod +x "$tree/build/app/tembrova-velmorik"

failed=0
check() { # WHAT EXPECTED-STATUS EXPECTED-STEPS [VARIABLE=VALUE...]
    local what=$1 expected_status=$2 expected_steps=$3 status=0 steps
    shift 3
    rm -f "$tree/steps" "$tree/said"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u BUILD_DIR "$@" \
        bash "$tree/scripts/run.sh" >/dev/null 2>"$tree/said" </dev/null || status=$?
    steps=$(paste -sd' ' "$tree/steps" 2>/dev/null || true)
    if [ "$status" != "$expected_status" ] || [ "$steps" != "$expected_steps" ]; then
        echo "FAIL: $what: exit code $status, steps '$steps'; expected $expected_status, '$expected_steps'"
        failed=1
    else
        echo "PASS: $what: exit code $status, steps '$steps'"
    fi
}

check "no desktop" 1 ""
said=$(cat "$tree/said")
lines=$(wc -l <"$tree/said")
for part in "needs a desktop" "neither DISPLAY nor WAYLAND_DISPLAY is set" \
    "'xvfb-run -a bash $tree/scripts/run.sh'" "'QT_QPA_PLATFORM=offscreen bash $tree/scripts/run.sh'"; do
    case $said in
    *"$part"*) ;;
    *) echo "FAIL: the message does not say: $part"; failed=1 ;;
    esac
done
[ "$lines" = 1 ] || { echo "FAIL: the message is $lines lines, not one"; failed=1; }
echo "said: $said"

check "empty DISPLAY" 1 "" DISPLAY=
check "X11 display" 0 "setup build started" DISPLAY=:99
check "Wayland display" 0 "setup build started" WAYLAND_DISPLAY=wayland-0
check "offscreen platform chosen" 0 "setup build started" QT_QPA_PLATFORM=offscreen
exit "$failed"

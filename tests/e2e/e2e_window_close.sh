#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program under Xvfb: it maps a window of 1044 x 632 with no system title bar, and the
# close button of its own title bar ends it with exit code 0.
set -euo pipefail
program=$1
support=$(cd "$(dirname "$0")/../support" && pwd)
source "$support/e2e-session.sh"
source "$support/x11-windows.sh"

run() {
    "$program" &
    pid=$!
    window=$(wait_for_window "$e2e_window" 20) || {
        echo "no window appeared within 20 s"; kill $pid 2>/dev/null; exit 1; }
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "window $window: ${WIDTH}x${HEIGHT} at ${X},${Y}"
    if [ "$WIDTH" != 1044 ] || [ "$HEIGHT" != 632 ]; then
        echo "expected 1044x632"; kill $pid; exit 1
    fi
    # The close button stands at the right end of the title bar, 2..20 px from the top.
    xdotool mousemove --window "$window" 1032 11 click 1
    for _ in $(seq 100); do
        kill -0 $pid 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 $pid 2>/dev/null; then
        echo "the close button did not end the program"; kill $pid; exit 1
    fi
    wait $pid
    echo "exit code $?"
}

if [ -z "${E2E_INSIDE_XVFB:-}" ]; then
    E2E_INSIDE_XVFB=1 exec bash "$support/on-own-x-server.sh" bash "$0" "$@"
fi
unset QT_QPA_PLATFORM
run

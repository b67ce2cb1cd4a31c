#!/usr/bin/env bash
# The real program under Xvfb: it maps a window of 1044 x 632 with no system title bar, and the
# close button of its own title bar ends it with exit code 0.
set -euo pipefail
program=$1
source "$(cd "$(dirname "$0")" && pwd)/../support/x11-windows.sh"
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (package xvfb)"; exit 1; }

run() {
    "$program" &
    pid=$!
    window=$(wait_for_window '^Tembrova Velmorik 1.0$' 20) || {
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
    E2E_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
unset QT_QPA_PLATFORM
run

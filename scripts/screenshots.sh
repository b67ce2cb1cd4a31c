#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes screenshots of the real program under Xvfb, idle, running and ended, into docs/.
# The program's clock runs 30 times faster (libfaketime), so the three minutes pass in six seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs}
if [ -z "${SHOTS_INSIDE:-}" ]; then
    bash "$root/scripts/setup.sh"
    bash "$root/scripts/build.sh"
    export SHOTS_INSIDE=1
    exec bash "$root/tests/support/on-own-x-server.sh" bash "$0" "$@"
fi
unset QT_QPA_PLATFORM
mkdir -p "$out"
program=${BUILD_DIR:-$root/build}/app/tembrova-velmorik

source "$root/tests/support/e2e-session.sh"
e2e_fake_clock '+0 x30'
"${fake_clock[@]}" "$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --name "$e2e_window" | head -n1)
shot() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$1"
    echo "screenshot: $out/$1"
}

# An exam text typed into the exam-text area, as an examiner could do instead of loading one.
# Turkish letters are not on Xvfb's keymap: xdotool maps each onto a spare key first, and with
# less time between keys the program reads the key before its new mapping and the letter is lost.
xdotool mousemove --window "$window" 300 450 click 1
sleep 0.3
xdotool key Escape
xdotool type --delay 30 "Türkiye'nin başkenti Ankara'dır. Çağdaş şehirlerde ılık öğle güneşi, ağaçların gölgesinde dinlenen yaşlılar ve oyun oynayan çocuklar görülür."
xdotool mousemove --window "$window" 900 310
sleep 0.5
shot screenshot-idle.png

xdotool mousemove --window "$window" 615 320 click 1
xdotool mousemove --window "$window" 300 150 click 1
xdotool type --delay 30 "Türkiye'nin başkenti Ankara'dır. Çağdaş şehirlerde ılık"
sleep 1
shot screenshot-running.png

# Three minutes of program time are six seconds here.
sleep 7
shot screenshot-ended.png

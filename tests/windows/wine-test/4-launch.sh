# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2154 # the run's variables are set by wine-test.sh

# Stage 4 of the Wine test: started as a shortcut set to "Run: Maximized" or "Minimized" starts
# it (Wine's `start /max` and `/min`, under a window manager), the window fills the screen and
# stays put when its title bar is dragged, or starts minimised; started plainly, it opens centred
# at its size.

# The launch's show command, which a window manager carries out (without one, Wine leaves
# maximising and minimising undone for every program). Each run ends from the close button with
# exit code 0.
stage_start=$(date +%s)
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
launch() { # SHOW-OPTION...
    (cd "$work" && exec wine start /wait "$@" "C:\\Program Files\\Tembrova Velmorik\\tembrova-velmorik.exe") &
    pid=$!
}
normal_place="1044 632 $(((screen_width - 1044) / 2)) $(((screen_height - 632) / 2))"

launch /max
window=$(wait_for_window "$title_pattern" 60) || fail "no window appeared for start /max"
shown=
for _ in $(seq 50); do
    [ "$(geometry "$window")" = "$screen_width $screen_height 0 0" ] && { shown=yes; break; }
    sleep 0.2
done
import -window root "$shots/5-maximized.png"
[ -n "$shown" ] || fail "start /max shows the window at $(geometry "$window"), not over the whole screen"
xdotool mousemove --window "$window" 400 10 mousedown 1 mousemove_relative --sync 150 120 mouseup 1
sleep 1
[ "$(geometry "$window")" = "$screen_width $screen_height 0 0" ] ||
    fail "the maximised window moved to $(geometry "$window") when its title bar was dragged"
close_and_wait "$window" "$screen_width"
echo "wine-test: start /max: the window fills the screen and its title bar does not move it"

launch /min
window=
for _ in $(seq 600); do
    window=$(xdotool search --name "$title_pattern" 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && xprop -id "$window" WM_STATE 2>/dev/null | grep -q 'window state: Iconic' && break
    window=
    sleep 0.1
done
import -window root "$shots/6-minimized.png"
[ -n "$window" ] || fail "start /min did not start the window minimised"
visible_named "$title_pattern" >/dev/null && fail "start /min shows the window"
# Restored from the taskbar, it stands where a plain launch puts it. Wine 10 maps a window
# activated from the minimised state again without restoring it for the program: the window
# stays black and takes no click (seen with Wine 10.0 and openbox). There, that step is named
# unproven and the program is ended by the system.
if [ "${wine_major:-0}" -ge 10 ]; then
    echo "wine-test: NOT PROVEN under $(wine --version): the window started minimised, restored, stands at $normal_place and closes from its button: Wine maps it again but leaves it minimised for the program (black, deaf to the pointer)"
    wine taskkill /f /im tembrova-velmorik.exe >/dev/null 2>&1 || true
    wait "$pid" 2>/dev/null || true
    pid=
    echo "wine-test: start /min: the window starts minimised"
else
    xdotool windowactivate "$window" 2>/dev/null || true
    window=$(wait_for_window "$title_pattern" 30) || fail "the minimised window was not restored"
    sleep 1
    [ "$(geometry "$window")" = "$normal_place" ] ||
        fail "restored after start /min, the window is at $(geometry "$window"), not $normal_place"
    close_and_wait "$window" 1044
    echo "wine-test: start /min: the window starts minimised and is restored to its place"
fi

launch
window=$(wait_for_window "$title_pattern" 60) || fail "no window appeared for a plain start"
sleep 1
import -window root "$shots/7-normal.png"
[ "$(geometry "$window")" = "$normal_place" ] ||
    fail "a plain start shows the window at $(geometry "$window"), not $normal_place"
close_and_wait "$window" 1044
kill "$wm" 2>/dev/null || true
wait "$wm" 2>/dev/null || true
echo "wine-test: a plain start: centred at 1044 x 632; the launches took $(($(date +%s) - stage_start))s"

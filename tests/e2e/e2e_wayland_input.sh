#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program natively on Wayland, driven by keys and the pointer: weston shows its output in
# a window of a test X server, and xdotool's keys and clicks on that window reach the program as
# Wayland input. A right-click opens the context menu, whose entry opens the dialog that loads an
# exam text; Enter starts the exam, a click opens the answer area for typing, typed words are
# counted; a drag of the title bar moves the window (the compositor moves it when asked); the
# minimise button hides it; and its close button, pressed through the accessibility bus since the
# window is hidden, ends the program with exit code 0.
#
#   e2e_wayland_input.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
speed=${E2E_SPEED:-x10}

source "$here/../support/e2e-session.sh"
e2e_require Xvfb weston dbus-run-session xdotool convert import /usr/bin/python3
e2e_require_wayland
# The compositor's output and a strip below it, where the pointer enters its window anew.
E2E_SCREEN=1400x1000x24 e2e_session x11 "$@"

# Beside the screen at a failure: the compositor's log, and where the test server's pointer and
# windows were.
e2e_keep() {
    cp "$XDG_RUNTIME_DIR/weston.log" "${1%.png}-weston.log" 2>/dev/null || true
    { xdotool getmouselocation; xwininfo -root -tree; } >"${1%.png}-x.txt" 2>&1 || true
}

# No key repeat (on a busy machine a release that comes late would repeat the key), no
# on-screen keyboard, which would pop up over the window whenever a text area takes the focus,
# and no panel of launchers for a stray click to start.
config=$XDG_RUNTIME_DIR/weston.ini
printf '[core]\nidle-time=0\n[keyboard]\nrepeat-rate=0\n[shell]\npanel-position=none\n[input-method]\npath=/bin/true\n' >"$config"
e2e_weston --backend=x11-backend.so --width=1400 --height=900 --use-pixman --config="$config" ||
    fail "no compositor: $(cat "$XDG_RUNTIME_DIR/weston.log")"

labels() { /usr/bin/python3 "$here/atspi_labels.py" "$e2e_app" "$@"; }
atspi() { /usr/bin/python3 "$here/atspi_window.py" "$@"; }
# The window's top-left corner on the compositor's output, found on the screen by the first row
# of its title band: Wayland tells a program nothing of where its window is.
window_corner() {
    import -window root -depth 8 "rgb:$XDG_RUNTIME_DIR/screen.rgb"
    /usr/bin/python3 - "$XDG_RUNTIME_DIR/screen.rgb" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
width, height = 1400, 900
band = bytes.fromhex("444aa0") * 400
for y in range(height):
    row = data[3 * width * y: 3 * width * (y + 1)]
    at = row.find(band)
    while at >= 0 and at % 3:
        at = row.find(band, at + 1)
    if at >= 0:
        # Row 2 of the window; its column 0 is the outline, column 1 the band's highlight.
        print(at // 3 - 2, y - 2)
        sys.exit(0)
sys.exit(1)
EOF
}

# How many pixels of the screen's area X Y W H differ from the screen saved as NAME (or, with no
# NAME, saves the screen as "before").
screen_changes() { # X Y W H [NAME]
    import -window root -depth 8 "rgb:$XDG_RUNTIME_DIR/now.rgb"
    if [ -z "${5:-}" ]; then
        mv "$XDG_RUNTIME_DIR/now.rgb" "$XDG_RUNTIME_DIR/before.rgb"
        return 0
    fi
    /usr/bin/python3 - "$XDG_RUNTIME_DIR/$5.rgb" "$XDG_RUNTIME_DIR/now.rgb" "$@" <<'EOF'
import sys
a, b = (open(path, "rb").read() for path in sys.argv[1:3])
x, y, w, h = map(int, sys.argv[3:7])
stride = 3 * 1400
print(sum(a[stride * j + 3 * i:stride * j + 3 * i + 3] != b[stride * j + 3 * i:stride * j + 3 * i + 3]
          for j in range(y, y + h) for i in range(x, x + w)))
EOF
}

# The compositor learns where the pointer is when it enters its window and follows its moves from
# there; an entry that it missed (its window was mapped under the pointer) leaves its pointer in the
# output's corner while the test server's pointer is elsewhere. So the pointer enters the window
# anew, from the strip of the test screen below it, to a point of the output.
enter_at() { # X Y
    xdotool mousemove 700 950 sleep 0.1 mousemove "$1" "$2" sleep 0.1
}

export QT_QPA_PLATFORM=wayland
e2e_fake_clock "+0 $speed"
"${fake_clock[@]}" "$program" &
pid=$!
labels 30 >/dev/null || fail "the program did not reach the accessibility bus"
corner=
for _ in $(seq 50); do
    corner=$(window_corner) && break
    sleep 0.2
done
[ -n "$corner" ] || fail "no window on the screen"
read -r wx wy <<<"$corner"
echo "e2e: window at $wx,$wy"

# An exam text of 30 plain words, loaded through the context menu of the exam-text area.
text_words=30
python3 -c "print(' '.join('metin' for _ in range($text_words)))" >"$XDG_RUNTIME_DIR/sinav.txt"
# On a busy machine the menu can come after the keys meant for it: then it is closed and asked
# for again, with more time.
opened=
for attempt in 1 2 3; do
    enter_at $((wx + 300)) $((wy + 450))
    xdotool click 3
    sleep "$attempt"
    xdotool key Down Return
    atspi showing 'Velmor Metni Yükle' && { opened=yes; break; }
    xdotool key Escape
done
[ -n "$opened" ] || fail "the context menu's entry did not open the dialog"
# The compositor gives the new dialog the keys a moment after it shows.
atspi active 'Velmor Metni Yükle' || fail "the dialog did not get the keyboard"
xdotool type --delay 2 "$XDG_RUNTIME_DIR/sinav.txt"
xdotool key Return
atspi gone 'Velmor Metni Yükle' || fail "the dialog did not close"

# The compositor gives the keys back to the window at a click on its bare body. The right-click
# put the focus in the exam-text area; Shift+Tab reaches the start button, and Enter starts the
# exam.
xdotool mousemove $((wx + 900)) $((wy + 320)) click 1
sleep 0.3
xdotool key shift+Tab Return
labels 20 'Bitiş Saati=Bitiş Saati : (?!00:00:00).*' >/dev/null || fail "Enter did not start the exam"

words=95
xdotool mousemove $((wx + 300)) $((wy + 150)) click 1
sleep 0.3
xdotool type --delay 4 "$(python3 -c "print(' '.join(('kelime', 'yazi', 'metin', 'sinav')[i % 4] for i in range($words)))")"
labels 120 "Toplam Kelime Sayısı=$text_words" "Yazılan Kelime Sayısı=$words" 'BAŞARI DURUMUNUZ=BAŞARDINIZ' \
    >/dev/null || fail "no result: expected $words typed words to pass"
echo "e2e: $words typed words on Wayland: BAŞARDINIZ"

# A drag of the title bar away from its buttons moves the window by as much.
xdotool mousemove $((wx + 400)) $((wy + 10)) mousedown 1 sleep 0.2 \
    mousemove $((wx + 430)) $((wy + 30)) sleep 0.2 mousemove $((wx + 460)) $((wy + 50)) sleep 0.3 mouseup 1
sleep 0.5
read -r mx my <<<"$(window_corner)" || fail "the window vanished after the drag"
[ $((mx - wx)) -eq 60 ] && [ $((my - wy)) -eq 40 ] ||
    fail "the drag moved the window from $wx,$wy to $mx,$my, not by 60,40"
echo "e2e: the title bar's drag moved the window to $mx,$my"

# A click on the control box opens the window menu below the title bar's left end; Escape closes
# it. The pointer then goes back to the title bar, as it was for the first picture: a compositor
# that draws the pointer itself (weston 14) would draw it into the area compared.
screen_changes $mx $((my + 32)) 200 120
xdotool mousemove $((mx + 12)) $((my + 11)) click 1
sleep 0.5
xdotool mousemove $((mx + 400)) $((my + 10))
sleep 0.2
[ "$(screen_changes $mx $((my + 32)) 200 120 before)" -gt 500 ] ||
    fail "the control box opened no window menu below the title bar"
xdotool key Escape
sleep 0.5
[ "$(screen_changes $mx $((my + 32)) 200 120 before)" -eq 0 ] || fail "Escape left the window menu open"
echo "e2e: the window menu opened below the title bar and closed"

# The minimise button hides the window; the program runs on.
xdotool mousemove $((mx + 1012)) $((my + 11)) click 1
sleep 0.5
window_corner >/dev/null && fail "the minimise button left the window on the screen"
kill -0 "$pid" || fail "minimising ended the program"
echo "e2e: minimised"

# The close button, pressed through the accessibility bus, ends the program with exit code 0.
atspi press 'Kapat' || fail "no close button on the accessibility bus"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the close button did not end the program"
wait "$pid" || fail "exit code $?"
pid=
echo "e2e: closed with exit code 0"

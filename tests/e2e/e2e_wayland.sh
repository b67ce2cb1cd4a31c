#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on Wayland, natively, under a headless compositor at a given output scale:
# its window and controls are on the accessibility bus, and a whole exam run through the bus
# (text written through the text interface, the start button pressed through its action) reaches
# its verdict. The headless compositor takes no key or pointer input from outside; typing, menus
# and dragging on Wayland are e2e_wayland_input.sh's.
#
#   e2e_wayland.sh PROGRAM SCALE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
scale=${2:-1}

source "$here/../support/e2e-session.sh"
e2e_require weston dbus-run-session /usr/bin/python3
e2e_require_wayland
e2e_session wayland "$@"

e2e_weston --backend=headless-backend.so --width=1400 --height=900 --scale="$scale" --use-pixman \
    --idle-time=0 --no-config || { cat "$XDG_RUNTIME_DIR/weston.log"; echo "e2e: no compositor"; exit 1; }
export QT_QPA_PLATFORM=wayland
unset DISPLAY
e2e_fake_clock "+0 x20"
"${fake_clock[@]}" "$program" &
pid=$!
/usr/bin/python3 "$here/atspi_exam.py" "$e2e_app" 60
kill -0 "$pid" || { echo "e2e: the program ended early"; exit 1; }
echo "e2e: on Wayland at scale $scale the exam reached its verdict"

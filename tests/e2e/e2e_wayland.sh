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

for tool in weston dbus-run-session faketime /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing; run scripts/setup.sh"; exit 1; }
done
if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-*.so >/dev/null 2>&1; then
    echo "e2e: Qt's Wayland plugin is missing (package qt6-wayland); run scripts/setup.sh"
    exit 1
fi
# A runtime folder of its own, made before the session bus so that the accessibility bus, which
# that bus starts, puts its socket there too: runs side by side do not meet.
if [ -z "${E2E_INSIDE:-}" ]; then
    export E2E_INSIDE=1
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    exec dbus-run-session -- bash "$0" "$@"
fi

socket=tembrova-$$
weston --backend=headless-backend.so --socket="$socket" --width=1400 --height=900 \
    --scale="$scale" --use-pixman --idle-time=0 --no-config --log="$XDG_RUNTIME_DIR/weston.log" &
compositor=$!
trap 'kill "${pid:-}" "$compositor" 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"; true' EXIT
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { cat "$XDG_RUNTIME_DIR/weston.log"; echo "e2e: no compositor"; exit 1; }

export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
unset DISPLAY
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
faketime -f "+0 x20" "$program" &
pid=$!
/usr/bin/python3 "$here/atspi_exam.py" 'tembrova-velmorik|Tembrova Velmorik 1.0' 60
kill -0 "$pid" || { echo "e2e: the program ended early"; exit 1; }
echo "e2e: on Wayland at scale $scale the exam reached its verdict"

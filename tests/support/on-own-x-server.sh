#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on an Xvfb server of its own:
#   on-own-x-server.sh [--screen WxHxD] COMMAND...
#
# The server chooses a free display number itself and tells it back (-displayfd), so tests and
# benchmarks that run side by side never land on one another's display, as they can with a number
# guessed before the server starts. A server that dies at birth is started again. The server never
# resets: by default an X server resets when its last client leaves, and a client that connects
# meanwhile (the program, just after a helper such as the accessibility bus launcher has left) is
# turned away with "could not connect to display".
set -euo pipefail
screen=1280x1024x24
options=(-noreset)
while [ $# -gt 0 ]; do
    case $1 in
    --screen) screen=$2; shift 2 ;;
    *) break ;;
    esac
done
command -v Xvfb >/dev/null || { echo "Xvfb is missing (package xvfb)" >&2; exit 1; }

number_file=$(mktemp)
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -f "$number_file"
}
trap cleanup EXIT

for attempt in 1 2 3 4 5; do
    : >"$number_file"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "${options[@]}" 3>"$number_file" 2>/dev/null &
    server=$!
    # The number is written once the server takes connections.
    for _ in $(seq 100); do
        [ -s "$number_file" ] && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.05
    done
    if [ -s "$number_file" ] && kill -0 "$server" 2>/dev/null; then
        break
    fi
    echo "on-own-x-server: the X server did not start (attempt $attempt)" >&2
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    server=""
done
[ -n "$server" ] || exit 1

export DISPLAY=":$(head -n1 "$number_file")"
unset WAYLAND_DISPLAY
status=0
"$@" || status=$?
exit "$status"

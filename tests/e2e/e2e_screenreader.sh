#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program under Xvfb as a screen reader sees it: one window named with its title, the
# locked answer area not offered for focus, a whole exam run through the accessibility bus with
# its clock sped up, the result panel announced as it appears and the clock's ticks not.
#
#   e2e_screenreader.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1

for tool in Xvfb dbus-run-session faketime /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing; run scripts/setup.sh"; exit 1; }
done
# A runtime folder of its own, so that the accessibility bus's socket is this run's alone.
if [ -z "${E2E_INSIDE:-}" ]; then
    export E2E_INSIDE=1
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    exec bash "$here/../support/on-own-x-server.sh" dbus-run-session -- bash "$0" "$@"
fi
unset QT_QPA_PLATFORM
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
faketime -f "+0 x20" "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"; true' EXIT
/usr/bin/python3 "$here/atspi_exam.py" 'tembrova-velmorik|Tembrova Velmorik 1.0' 60
echo "e2e: the screen reader heard the window and the result"

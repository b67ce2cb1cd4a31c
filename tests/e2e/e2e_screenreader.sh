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

source "$here/../support/e2e-session.sh"
e2e_require Xvfb dbus-run-session /usr/bin/python3
e2e_session x11 "$@"
e2e_fake_clock "+0 x20"
"${fake_clock[@]}" "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null; true' EXIT
/usr/bin/python3 "$here/atspi_exam.py" "$e2e_app" 60
echo "e2e: the screen reader heard the window and the result"

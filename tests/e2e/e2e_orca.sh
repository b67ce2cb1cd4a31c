#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A whole exam heard through the Orca screen reader: the real program on a Turkish desktop under
# Xvfb, with an accessibility bus of its own and its clock sped up, driven at a person's pace.
# Orca speaks English; the program, and the toolkit's dialog, Turkish. Orca's log is kept in
# $E2E_ARTIFACTS (or the temporary folder) as e2e-orca.log, the program's output beside it.
#
#   e2e_orca.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")

source "$here/../support/e2e-session.sh"
e2e_require Xvfb dbus-run-session xdotool orca localedef /usr/bin/python3
# A runtime folder, home and settings of its own: the accessibility bus's socket, Orca's settings
# and the open dialog's last folder are this run's alone.
if [ -z "${E2E_INSIDE:-}" ]; then
    export E2E_INSIDE=1
    E2E_HOME=$(mktemp -d)
    export E2E_HOME XDG_RUNTIME_DIR=$E2E_HOME/run HOME=$E2E_HOME XDG_CONFIG_HOME=$E2E_HOME/config
    export XDG_DATA_HOME=$E2E_HOME/data XDG_CACHE_HOME=$E2E_HOME/cache GSETTINGS_BACKEND=memory
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    status=0
    bash "$here/../support/on-own-x-server.sh" dbus-run-session -- bash "$0" "$@" || status=$?
    rm -rf "$E2E_HOME"
    exit "$status"
fi
e2e_accessible

# A Turkish desktop. Where the system has no Turkish locale, one is compiled for this run.
if ! locale -a 2>/dev/null | grep -qix 'tr_TR\.utf-\?8'; then
    mkdir -p "$E2E_HOME/locale"
    localedef -i tr_TR -f UTF-8 "$E2E_HOME/locale/tr_TR.UTF-8" 2>/dev/null ||
        [ -d "$E2E_HOME/locale/tr_TR.UTF-8" ] || { echo "e2e: no Turkish locale (package locales)"; exit 1; }
    export LOCPATH=$E2E_HOME/locale
fi

# An exam text of 1494 words with Turkish letters, in UTF-8, in a folder of its own. The program
# starts there, and so does its open dialog: the name alone is typed.
work=$E2E_HOME/work
mkdir -p "$work"
words=1494
e2e_exam_text "$words" >"$work/sinav.txt"

log=${E2E_ARTIFACTS:-${TMPDIR:-/tmp}}/e2e-orca.log
cd "$work"
e2e_fake_clock "+0 x10"
if ! /usr/bin/python3 "$here/orca_exam.py" "$log" sinav.txt "$words" -- \
        env -u LC_ALL -u LANGUAGE LANG=tr_TR.UTF-8 "${fake_clock[@]}" "$program"; then
    fail "Orca's whole log: $log"
fi
echo "e2e: Orca said the window, the dialog, the answer area and the result"

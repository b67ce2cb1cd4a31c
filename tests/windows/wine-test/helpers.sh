# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2154 # the run's variables are set by wine-test.sh

# What the stages of the Wine test share, sourced once by tests/windows/wine-test.sh after it has
# set the run up ($build, $work, $title, fail): Windows paths of this machine's files, the UI
# Automation client and what it reads, and the program's windows on the X server (their place on
# the screen, the close button). Before any stage it makes sure the client and the two probe
# windows were built.

# A path of this machine as Wine's programs take it, on Wine's drive Z: (the whole file system).
windows_path() { echo "Z:${1//\//\\}"; }

# The UI Automation client that reads windows as a Windows screen reader does, and a window with a
# provider of its own and no toolkit, are built beside the program (tests/windows/).
for tool in uia-client uia-provider-window uia-plain-window; do
    [ -f "$build/$tool.exe" ] || fail "$tool was not built"
done
# What the client reads: one line per element (tests/windows/uia-client.c). A call that does not
# return ends the client after LIMIT seconds with the line "hang CALL"; the timeout around it
# guards against the client itself. Wine reads the arguments in the locale's character set: the
# run's Turkish UTF-8 one keeps the Turkish letters of a title. The client runs under that locale
# as every Wine process here does: under another, each start of it would set the user's regional
# settings in the prefix to that locale's while the program runs.
uia() { # LIMIT COMMAND ARGUMENTS...
    local limit=$1 out status=0
    shift
    out=$(timeout $((limit + 30)) wine "$build/uia-client.exe" --limit "$limit" "$@" 2>/dev/null) ||
        status=$?
    printf '%s\n' "${out//$'\r'/}"
    # The client's own guard did not end it: it hung where it should not.
    [ "$status" -ne 124 ] || echo "hang uia-client"
}
# Prints each line of TEXT after PREFIX.
prefixed() { # PREFIX TEXT
    local line
    while IFS= read -r line; do
        printf '%s%s\n' "$1" "$line"
    done <<<"$2"
}
# The client's lines split their fields with tabs.
tab=$'\t'
# Says that an item stays unproven under this Wine, and why: not a pass.
unproven() { # ITEM REASON
    echo "wine-test: UIA: NOT PROVEN under $(wine --version 2>/dev/null): $1: $2"
}
# Wine's version, major number first ("wine-10.0 (Debian ...)" gives 10). From 10.0 on its UI
# Automation steps into a window without hanging its thread, and the program offers its controls.
wine_major=$(wine --version 2>/dev/null | sed -n 's/^wine-\([0-9]*\).*/\1/p')
wine_walks() { [ "${wine_major:-0}" -ge 10 ]; }
# Whether a tree the client read holds an element of TYPE named NAME with each FIELD=VALUE given
# (focus=yes, enabled=no, description=...), all on one line.
has_element() { # TREE TYPE NAME [FIELD=VALUE...]
    local line field found
    while IFS= read -r line; do
        [[ "$line" == [0-9]*"$tab$2$tab$3$tab"* ]] || continue
        found=yes
        for field in "${@:4}"; do
            [[ "$line$tab" == *"$tab$field$tab"* ]] || { found=; break; }
        done
        [ -n "$found" ] && return 0
    done <<<"$1"
    return 1
}
# Fails unless the tree holds that element; WHEN says at which moment of the exam it was read.
need_element() { # TREE WHEN TYPE NAME [FIELD=VALUE...]
    local tree=$1 when=$2
    shift 2
    has_element "$tree" "$@" ||
        fail "UI Automation gives no $1 \"$2\"${3:+ with ${*:3}} $when; it read:
$tree"
    echo "wine-test: UIA: $when: $1 \"$2\"${3:+ ${*:3}}"
}
source "$root/tests/support/x11-windows.sh"
# The place of a window on the screen.
geometry() { # WINDOW: width height left top
    xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} /Absolute upper-left X:/ {x=$4}
        /Absolute upper-left Y:/ {y=$4} END {print w, h, x, y}'
}
# Closes the program started as $pid from its window's close button, at WIDTH - 12 of the
# title bar, and checks that it ends with exit code 0.
close_and_wait() { # WINDOW WIDTH
    xdotool mousemove --window "$1" $(($2 - 12)) 11 click 1
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the program ended with exit code $status"
}

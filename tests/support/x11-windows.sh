# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Finding the program's windows on the test X server with xdotool. Sourced by the end-to-end
# scripts; each function waits on a condition, polling, and never for a fixed time.
#
# xdotool gives up with "BadWindow" when a window closes while it looks at it (a menu closing as
# a dialog opens), so a scan that an X error broke is made again instead of being taken for an
# answer.

# The ids of the visible windows whose name matches the pattern. Status 1 when there is none,
# 2 when no scan could be finished.
visible_named() {
    local err attempt
    err=$(mktemp)
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        if xdotool search --onlyvisible --name "$1" 2>"$err"; then
            rm -f "$err"
            return 0
        fi
        if ! grep -q 'X Error' "$err"; then
            rm -f "$err"
            return 1
        fi
    done
    rm -f "$err"
    return 2
}

# Waits up to SECONDS for a visible window whose name matches; prints the first one's id.
wait_for_window() { # PATTERN SECONDS
    local id tries=$(($2 * 10))
    for ((; tries > 0; tries--)); do
        id=$(visible_named "$1" | head -n1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits up to SECONDS until a finished scan finds no visible window whose name matches.
wait_until_gone() { # PATTERN SECONDS
    local status tries=$(($2 * 10))
    for ((; tries > 0; tries--)); do
        status=0
        visible_named "$1" >/dev/null || status=$?
        [ "$status" -eq 1 ] && return 0
        sleep 0.1
    done
    return 1
}

# Gives the window the keyboard focus and waits until the server has moved it there. A window
# that has just been mapped does not have it yet: keys typed at once would go to the window
# behind it (a modal dialog's owner, which drops them).
focus_window() { # ID
    xdotool windowfocus --sync "$1" 2>/dev/null || true
}

# How many windows are visible now.
visible_window_count() {
    { visible_named '' || true; } | wc -l
}

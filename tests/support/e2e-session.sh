# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the end-to-end scripts share: the program's window title and the patterns that find it, the
# exam texts they load, the tools they need, the session of their own that they run in (a test X
# server or none, a session bus, a runtime folder), the program's accessibility switched on, one
# way to fail, and the way to the open dialog on X11. Sourced by the scripts, after
# `set -euo pipefail`.

e2e_support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# TEXT as a regular expression, extended or Python's, that matches it to the letter.
e2e_regex_of() { # TEXT
    printf '%s' "$1" | sed 's/[][\.*^$(){}+?|]/\\&/g'
}

# The pattern for xdotool's --name that finds the windows titled TITLE, and no other.
e2e_window_pattern() { # TITLE
    printf '^%s$' "$(e2e_regex_of "$1")"
}

# The program's window title; e2e_window finds the window by it on an X server, and e2e_app names
# the program on the accessibility bus as the atspi_*.py scripts take it: by its program name or
# by its window's title.
e2e_title='Tembrova Velmorik 1.0'
e2e_window=$(e2e_window_pattern "$e2e_title")
e2e_app="tembrova-velmorik|$e2e_title"

# Writes an exam text of WORDS words in ENCODING (UTF-8 unless given; a name Python knows, such as
# cp1254) to standard output: the words of a sentence with Turkish letters, over and over, ten to
# a line. Every line but the last ends with a blank before its CR LF, so that the line ends do not
# join the words around them: the text counts WORDS words.
e2e_exam_text() { # WORDS [ENCODING]
    python3 - "$1" "${2:-utf-8}" <<'EOF'
import sys
count, encoding = int(sys.argv[1]), sys.argv[2]
words = 'Çağdaş şehirlerde ılık öğle güneşi İstanbul Ümraniye Şişli Göztepe ağaçları'.split()
lines = [' '.join(words[i % len(words)] for i in range(j, min(j + 10, count)))
         for j in range(0, count, 10)]
sys.stdout.buffer.write((' \r\n'.join(lines) + '\r\n').encode(encoding))
EOF
}

# Stops the run with a hint when one of the tools is missing.
e2e_require() { # TOOL...
    local tool
    for tool; do
        command -v "$tool" >/dev/null || { echo "e2e: $tool is missing; run scripts/setup.sh"; exit 1; }
    done
}

# Stops the run when Qt's Wayland plugin is missing.
e2e_require_wayland() {
    if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-*.so >/dev/null 2>&1; then
        echo "e2e: Qt's Wayland plugin is missing (package qt6-wayland); run scripts/setup.sh"
        exit 1
    fi
}

# Sets fake_clock to the command prefix that runs a program on a clock set by SETTING, as
# faketime's -f takes it ("+0 x20": from now on, twenty times as fast). libfaketime is loaded into
# the program itself, so the pid of the started prefix is the program's. Not through the faketime
# wrapper: it makes a semaphore named after its own pid, which stays behind when a process of that
# pid is stopped by a signal, and a wrapper that is later given the same pid refuses to start
# ("sem_open: File exists"). The library alone goes on without the semaphore then.
e2e_fake_clock() { # SETTING
    e2e_fake_clock_library
    fake_clock=(env "LD_PRELOAD=$library" "FAKETIME=$1")
}

# The same, with the setting read from FILE at every look at the clock: writing another setting
# there (e2e_set_clock) sets the program's clock while it runs. Only offsets ("+N xR"): a start
# date read again ("@DATE TIME") restarts the clock there whenever two of the program's threads
# read the file at once, and its timers, which run on that clock, stop while it runs late.
e2e_fake_clock_file() { # FILE SETTING
    e2e_fake_clock_library
    e2e_set_clock "$1" "$2"
    fake_clock=(env "LD_PRELOAD=$library" "FAKETIME_TIMESTAMP_FILE=$1" FAKETIME_NO_CACHE=1)
}

# Written whole at once: the program may read the file at any moment.
e2e_set_clock() { # FILE SETTING
    echo "$2" >"$1.new"
    mv "$1.new" "$1"
}

e2e_fake_clock_library() {
    library=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
    [ -n "$library" ] || { echo "e2e: libfaketime is missing; run scripts/setup.sh"; exit 1; }
}

# The program on the test X server with its accessibility on: it comes onto the accessibility bus
# even with no screen reader running.
e2e_accessible() {
    unset QT_QPA_PLATFORM
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
}

# Runs the calling script once more, with ARGS, in a session of its own, and ends with its status;
# in that second run it calls e2e_accessible and returns. The session has a session bus and a
# runtime folder of its own, made before the bus so that the accessibility bus, which that bus
# starts, puts its socket there too: runs side by side do not meet. KIND "x11" adds a test X
# server (of the size E2E_SCREEN, WxHxD, when set); "wayland" none: the script starts its own
# compositor (e2e_weston).
e2e_session() { # KIND ARGS...
    local kind=$1 status=0
    shift
    if [ -n "${E2E_INSIDE:-}" ]; then
        e2e_accessible
        return 0
    fi
    export E2E_INSIDE=1
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    local server=()
    if [ "$kind" = x11 ]; then
        server=(bash "$e2e_support/on-own-x-server.sh")
        [ -z "${E2E_SCREEN:-}" ] || server+=(--screen "$E2E_SCREEN")
    fi
    "${server[@]}" dbus-run-session -- bash "$0" "$@" || status=$?
    rm -rf "$XDG_RUNTIME_DIR"
    exit "$status"
}

# Starts weston with ARGS on a socket of this run, its log in the runtime folder, and waits until it
# takes clients: WAYLAND_DISPLAY then names it, and the program (pid) and the compositor end with
# the run. Status 1 when no socket came.
e2e_weston() { # ARGS...
    local socket=tembrova-$$
    weston --socket="$socket" --log="$XDG_RUNTIME_DIR/weston.log" "$@" &
    compositor=$!
    trap 'kill "${pid:-}" "$compositor" 2>/dev/null; true' EXIT
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
        sleep 0.1
    done
    [ -S "$XDG_RUNTIME_DIR/$socket" ] || return 1
    export WAYLAND_DISPLAY=$socket
}

# Opens the context menu of the exam-text area of the program's window ($window) and chooses
# "TXT Metin Yükle": by a right-click on the area, or with MENU "keyboard" by Tab to the area and
# Shift+F10, as on a keyboard without a Menu key. Sets dialog to the open dialog, focused. Needs
# x11-windows.sh. A menu is a window of its own, which the accessibility tree leaves out: it is
# waited for on the screen.
e2e_open_dialog() { # [MENU]
    local windows_before menu_open=
    windows_before=$(visible_window_count)
    if [ "${1:-mouse}" = keyboard ]; then
        xdotool windowfocus --sync "$window"
        xdotool key Tab shift+F10
    else
        xdotool mousemove --window "$window" 300 450 click 3
    fi
    for _ in $(seq 100); do
        [ "$(visible_window_count)" -gt "$windows_before" ] && { menu_open=yes; break; }
        sleep 0.1
    done
    [ -n "$menu_open" ] || fail "the context menu did not open"
    xdotool key Down Return
    dialog=$(wait_for_window '^Velmor Metni Yükle$' 15) || fail "the open dialog did not appear"
    focus_window "$dialog"
}

# Keeps the screen as $E2E_ARTIFACTS/NAME-failure.png, NAME the script's (e2e-exam for e2e_exam.sh),
# says what failed and ends the run. A script that has more to keep beside it defines e2e_keep,
# which is given the screenshot's path.
fail() { # MESSAGE...
    local name
    name=$(basename "$0" .sh)
    local shot=${E2E_ARTIFACTS:-${TMPDIR:-/tmp}}/${name//_/-}-failure.png
    import -window root "$shot" 2>/dev/null && echo "e2e: screen at the failure: $shot"
    if declare -F e2e_keep >/dev/null; then e2e_keep "$shot"; fi
    echo "e2e: $*"
    exit 1
}

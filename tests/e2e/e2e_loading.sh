#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Loading files that are not plain texts, in the real program under Xvfb: a named pipe with a
# writer waiting on it, one without, /dev/zero, and the folder /proc with the kernel's log, whose
# read would wait (for root; anyone else is refused it). Each is refused or loaded at once; the
# error box's message and the exam-text area are read through the accessibility bus, and the area
# keeps its text. Then the program is given little address space and a large file: the box says
# "Out of memory.", the area is as it was, and an exam still runs to its end.
#
#   e2e_loading.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1

source "$here/../support/e2e-session.sh"
e2e_require Xvfb dbus-run-session xdotool prlimit /usr/bin/python3
e2e_session x11 "$@"
work=$(mktemp -d)
pid= writer=
cleanup() {
    [ -n "$writer" ] && kill "$writer" 2>/dev/null
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
    true
}
trap cleanup EXIT

source "$here/../support/x11-windows.sh"
labels() { /usr/bin/python3 "$here/atspi_labels.py" "$e2e_app" "$@"; }
area_text() { /usr/bin/python3 "$here/atspi_text.py" "$e2e_app" "$@"; }
ms() { echo $(($(date +%s%N) / 1000000)); }
# With E2E_SHOTS set to a folder, the screen is kept there at each error box.
shot() { [ -z "${E2E_SHOTS:-}" ] || import -window root "$E2E_SHOTS/$1.png" 2>/dev/null || true; }

start_program() { # [COMMAND PREFIX ...]
    "$@" "$program" &
    pid=$!
    window=$(wait_for_window "$e2e_window" 30) || fail "no window appeared"
    labels 30 >/dev/null || fail "the program did not reach the accessibility bus"
}

end_program() {
    xdotool mousemove --window "$window" 1032 11 click 1
    wait "$pid" || fail "exit code $?"
    pid=
}

# Types a name into the open dialog and presses Enter; the dialog closes.
choose() { # NAME
    xdotool key ctrl+a
    xdotool type --delay 2 "$1"
    chosen_at=$(ms)
    xdotool key Return
    # The name field's completer may take the first Enter for its own list; then a second one
    # reaches the dialog.
    if ! wait_until_gone '^Velmor Metni Yükle$' 3; then
        xdotool key Return
        wait_until_gone '^Velmor Metni Yükle$' 10 || fail "the open dialog did not close for $1"
    fi
}

# Chooses NAME and waits until the exam-text area's text matches REGEX; tells how long that took
# from the Enter. The reader is on the bus and has seen the area once before the Enter.
load() { # NAME REGEX
    area_text 20 'Sınav Metni' "$2" >/dev/null &
    local reader=$!
    sleep 1.5
    choose "$1"
    wait "$reader" || fail "$1 did not load"
    echo "    loaded $(($(ms) - chosen_at)) ms after the Enter"
}

# Waits up to SECONDS for the error box, tells how long it took since the Enter and checks that
# it says MESSAGE (a regex); status 1 when no box came.
error_box() { # MESSAGE-REGEX SECONDS
    local tries=$(($2 * 20)) seen
    for ((; tries > 0; tries--)); do
        [ "$(visible_named "$e2e_window" | wc -l)" -ge 2 ] && break
        sleep 0.05
    done
    [ "$tries" -gt 0 ] || return 1
    echo "    box shown $(($(ms) - chosen_at)) ms after the Enter"
    seen=$(labels 10 "=$1") || fail "the error box does not say $1"
    echo "    box: $(printf '%s\n' "$seen" | grep -xE "=$1" | head -n1 | cut -c2-)"
    shot "box-$(date +%s%N)"
}

# Closes the error box with Enter and waits until it is gone.
close_box() {
    local box
    box=$(visible_named "$e2e_window" | grep -vx "$window" | head -n1) || true
    [ -n "$box" ] || fail "the error box has no window"
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key Return
    for _ in $(seq 100); do
        [ "$(visible_named "$e2e_window" | wc -l)" -le 1 ] && return 0
        sleep 0.1
    done
    fail "the error box did not close"
}

expect_error() { # MESSAGE-REGEX
    error_box "$1" 15 || fail "no error box came for $1"
    close_box
}

# The exam-text area's text, compared whole with the text loaded at the start.
expect_area_unchanged() {
    area_text 10 'Sınav Metni' "$(e2e_regex_of "$earlier")" >/dev/null ||
        fail "the exam-text area lost its text"
    echo "    area: unchanged"
}

load_refused() { # PATH REASON
    echo "e2e: loading $1"
    e2e_open_dialog
    choose "$1"
    expect_error "Cannot open file \"$(e2e_regex_of "$1")\"\\. $(e2e_regex_of "$2")\\."
    expect_area_unchanged
}

earlier='önceki sınav metni burada'
printf '%s' "$earlier" >"$work/onceki.txt"
start_program
echo "e2e: loading an ordinary text first"
e2e_open_dialog
load "$work/onceki.txt" "$(e2e_regex_of "$earlier")"

# A writer that waits for a reader: refused unopened, the writer goes on waiting.
mkfifo "$work/boru.txt"
(printf 'veri var' >"$work/boru.txt") &
writer=$!
load_refused "$work/boru.txt" 'Not a regular file'
kill -0 "$writer" 2>/dev/null || fail "the pipe was opened: its writer is gone"
echo "    the writer still waits: nothing was read"
kill "$writer" 2>/dev/null || true
wait "$writer" 2>/dev/null || true
writer=

mkfifo "$work/yazicisiz.txt"
load_refused "$work/yazicisiz.txt" 'Not a regular file'
load_refused /dev/zero 'Not a regular file'

# /proc/kmsg waits in read until the kernel logs; its unread messages are taken first so that it
# would. Listing /proc must not read it, and loading it either fails at once or takes what came.
# Only root may read it: for anyone else the load is refused at once, in the words the system gave
# this same user here.
kernel_log=$(/usr/bin/python3 -c '
import os
try:
    fd = os.open("/proc/kmsg", os.O_RDONLY | os.O_NONBLOCK)
except OSError as error:
    print(os.strerror(error.errno))
    raise SystemExit
try:
    while os.read(fd, 65536):
        pass
except BlockingIOError:
    pass
print("waits")')
echo "e2e: browsing /proc, loading /proc/kmsg as $(id -un) (its read: $kernel_log)"
e2e_open_dialog
xdotool key ctrl+a
xdotool type --delay 2 /proc/
xdotool key Return
sleep 1
choose kmsg
if [ "$kernel_log" != waits ]; then
    expect_error "Cannot open file \"/proc/kmsg\"\\. $(e2e_regex_of "$kernel_log")\\."
    expect_area_unchanged
elif error_box 'Cannot open file "/proc/kmsg"\. Resource temporarily unavailable\.' 10; then
    close_box
    expect_area_unchanged
else
    # The kernel logged something meanwhile: that text is what the file held.
    area_text 5 'Sınav Metni' '<[0-9]>.*' >/dev/null || fail "/proc/kmsg neither refused nor loaded"
    echo "    loaded the kernel's new messages in $(($(ms) - chosen_at)) ms"
fi

echo "e2e: loading /proc/cpuinfo, which tells a length of 0"
e2e_open_dialog
load /proc/cpuinfo 'processor.*'
end_program

# Little address space: after start-up the program may grow by 48 MiB, while a text of 30 Mi
# characters, within the area's capacity, needs 64 MiB at once. The exam runs on a clock twenty
# times as fast.
head -c $((30 * 1024 * 1024)) /dev/zero | tr '\0' 'a' >"$work/buyuk.txt"
echo "e2e: out of memory"
e2e_fake_clock "+0 x20"
start_program "${fake_clock[@]}"
e2e_open_dialog
load "$work/onceki.txt" "$(e2e_regex_of "$earlier")"
size_kib=$(awk '/^VmSize:/ { print $2 }' "/proc/$pid/status")
limit=$(((size_kib + 48 * 1024) * 1024))
prlimit --pid "$pid" --as="$limit"
echo "    address space: $((size_kib / 1024)) MiB in use, limit $((limit / 1048576)) MiB"
e2e_open_dialog
choose "$work/buyuk.txt"
expect_error 'Out of memory\.'
expect_area_unchanged
kill -0 "$pid" 2>/dev/null || fail "the program ended"

# An exam still runs to its end: start it with the keyboard, type a few words, read the result.
xdotool windowfocus --sync "$window"
xdotool key shift+Tab Return
labels 20 'Bitiş Saati=Bitiş Saati : (?!00:00:00).*' >/dev/null || fail "the exam did not start"
xdotool mousemove --window "$window" 300 150 click 1
xdotool type --delay 20 "bir iki uc dort bes"
labels 60 'Toplam Kelime Sayısı=4' 'Yazılan Kelime Sayısı=5' 'BAŞARI DURUMUNUZ=BAŞARISIZ' \
    >/dev/null || fail "the exam did not end with its counts"
echo "    an exam ran to its end: 4 words in the text, 5 typed, BAŞARISIZ"
end_program

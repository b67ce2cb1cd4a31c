#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Whole exams in the real program under Xvfb, with its clock sped up by faketime: load a Turkish
# Windows-1254 text through the context menu (by right-click, or by Shift+F10) and the open dialog,
# start with the keyboard, type, and read the counts and the verdict through the accessibility bus.
#
#   e2e_exam.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
speed=${E2E_SPEED:-x10}

source "$here/../support/e2e-session.sh"
e2e_require Xvfb dbus-run-session xdotool /usr/bin/python3
e2e_session x11 "$@"
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; true' EXIT

source "$here/../support/x11-windows.sh"
labels() { /usr/bin/python3 "$here/atspi_labels.py" "$e2e_app" "$@"; }
focus() { /usr/bin/python3 "$here/atspi_focus.py" "$e2e_app" "$@"; }

# An exam text of 120 words with Turkish letters, stored in Windows-1254.
text_words=120
e2e_exam_text "$text_words" cp1254 >"$work/sinav metni.txt"

typed_text() { # N words of plain letters, as a candidate types them
    python3 -c "print(' '.join(('kelime', 'yazi', 'metin', 'sinav')[i % 4] for i in range($1)))"
}

# The faketime setting "+N xR" for a clock that runs R times as fast from the start of a program
# started at LAUNCHED (seconds since the epoch, from date +%s.%N) and stands at DATE now.
clock_now_at() { # DATE RATE LAUNCHED
    python3 -c "
import sys, time
target, rate, launched = float(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
print('%+d x%d' % (round(target - (launched + (time.time() - launched) * rate)), rate))" \
        "$(date -d "$1" +%s)" "$2" "$3"
}

# One exam. Arguments: the clock, words to type, expected verdict, and how the context menu is
# opened: "mouse" (a right-click on the exam-text area) or "keyboard" (Tab to the exam-text area,
# then Shift+F10, as on a keyboard without a Menu key). The clock is a faketime setting, or
# "start at DATE": then the clock is set to DATE just before the start is pressed, so that however
# long the program takes to start and load the text, the exam starts then; until then it runs from
# an hour earlier, so that setting it only ever moves it on (the program's timers run on it).
exam() {
    local clock=$1 words=$2 verdict=$3 menu=${4:-mouse}
    local started=$(date +%s) start_at= rate=${speed#x} launched
    launched=$(date +%s.%N)
    if [[ $clock == "start at "* ]]; then
        start_at=${clock#start at }
        e2e_fake_clock_file "$work/clock" \
            "$(clock_now_at "$(date -d "$start_at 1 hour ago" '+%F %T')" "$rate" "$launched")"
    else
        e2e_fake_clock "$clock"
    fi
    "${fake_clock[@]}" "$program" &
    pid=$!
    window=$(wait_for_window "$e2e_window" 30) || fail "no window appeared"
    labels 30 >/dev/null || fail "the program did not reach the accessibility bus"

    # Choose "TXT Metin Yükle" from the exam-text area's menu, type the path in the dialog.
    local dialog
    e2e_open_dialog "$menu"
    xdotool type --delay 2 "$work/sinav metni.txt"
    xdotool key Return
    # The name field's completer may take the first Enter for its own list (the dialog opens in
    # the folder of the last text, so the list has entries); then a second one reaches the dialog.
    if ! wait_until_gone '^Velmor Metni Yükle$' 3; then
        xdotool key Return
        wait_until_gone '^Velmor Metni Yükle$' 10 || fail "the open dialog did not close"
    fi

    # The right-click or Tab put the focus in the exam-text area; Shift+Tab reaches the start
    # button. Each key waits for the focus it needs: the closing dialog hands the focus back
    # late on a busy machine, and a key sent before goes elsewhere.
    xdotool windowfocus --sync "$window"
    focus 20 'Sınav Metni' || fail "the focus did not come back to the exam-text area"
    xdotool key shift+Tab
    focus 20 'Sınavı Başlat' || fail "Shift+Tab did not reach the start button"
    [ -z "$start_at" ] || e2e_set_clock "$work/clock" "$(clock_now_at "$start_at" "$rate" "$launched")"
    xdotool key Return
    labels 20 'Bitiş Saati=Bitiş Saati : (?!00:00:00).*' >"$work/start.txt" || fail "the exam did not start"

    xdotool mousemove --window "$window" 300 150 click 1
    xdotool type --delay 4 "$(typed_text "$words")"

    labels 120 "Toplam Kelime Sayısı=$text_words" "Yazılan Kelime Sayısı=$words" \
        "BAŞARI DURUMUNUZ=$verdict" >"$work/result.txt" || fail "no result: expected $words typed, $verdict"
    cat "$work/start.txt" "$work/result.txt" | sort -u | grep -E '^[^=]+=' | sed 's/^/    /'

    # The close button of the title bar ends the program with exit code 0.
    xdotool mousemove --window "$window" 1032 11 click 1
    wait "$pid" || fail "exit code $?"
    pid=
    echo "e2e: exam with $words words: $verdict, $(($(date +%s) - started)) s"
}

exam "+0 $speed" 95 'BAŞARDINIZ'
exam "+0 $speed" 90 'BAŞARISIZ'

# Started shortly before midnight, the exam ends three minutes later on the next day.
exam "start at 2026-12-11 23:58:30" 91 'BAŞARDINIZ' keyboard
start=$(sed -n 's/^Başlangıç Saati=Başlangıç Saati : //p' "$work/start.txt")
end=$(sed -n 's/^Bitiş Saati=Bitiş Saati : //p' "$work/start.txt")
case "$start" in 23:5[89]:*) ;; *) fail "start $start is not just before midnight" ;; esac
case "$end" in 00:0[0-3]:*) ;; *) fail "end $end is not just after midnight" ;; esac
echo "e2e: midnight exam from $start to $end"

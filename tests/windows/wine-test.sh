#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build, proven under Wine on a headless X server:
#  1. the exam-logic and loading test programs, cross-built, pass under Wine;
#  2. the installer installs silently into a fresh Wine prefix, with its Start-menu entry;
#  3. the installed program shows its 1044 x 632 window, loads a Windows-1254 text through the
#     context menu and Windows' open dialog, runs an exam on a clock sped up by faketime until the
#     result panel shows, and ends with exit code 0 when its close button is clicked;
#  4. the uninstaller removes it again.
#
#   bash tests/windows/wine-test.sh     builds what it needs first (scripts/windows.sh --tests)
#
# Screenshots of each step are kept in build-windows/wine-test/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${WINDOWS_BUILD_DIR:-$root/build-windows}
shots=$build/wine-test
name=tembrova-velmorik-1.0-windows-x64

if [ -z "${WINE_TEST_INSIDE:-}" ]; then
    source "$root/scripts/lib/packages.sh"
    install_missing wine-test wine wine64 xvfb xdotool x11-utils imagemagick faketime
    started=$(date +%s)
    bash "$root/scripts/windows.sh" --tests
    echo "wine-test: Windows build ready in $(($(date +%s) - started))s"
    export WINE_TEST_INSIDE=1
    exec bash "$root/tests/support/on-own-x-server.sh" bash "$0" "$@"
fi

qt=$(bash "$root/scripts/windows-qt.sh" 2>/dev/null | tail -n 1)
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# No prompts for Wine's .NET and HTML engines, which nothing here needs.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset QT_QPA_PLATFORM
rm -rf "$shots"
mkdir -p "$shots"
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    import -window root "$shots/failure.png" 2>/dev/null && echo "wine-test: screen at the failure: $shots/failure.png"
    echo "wine-test: FAILED: $*"
    exit 1
}
windows_path() { echo "Z:${1//\//\\}"; }
source "$root/tests/support/x11-windows.sh"

stage_start=$(date +%s)
# One server for the whole run, started outside faketime: only the program's clock is sped up.
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >/dev/null 2>&1 || fail "the Wine prefix could not be made"
echo "wine-test: fresh Wine prefix in $(($(date +%s) - stage_start))s"

# 1. The test programs, with Qt's and the compiler's DLLs on the search path.
stage_start=$(date +%s)
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
export WINEPATH="$(windows_path "$qt/bin");$(windows_path "$runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)"
for test in tst_wordcount tst_examrun tst_timedisplay tst_textloading; do
    exe=$build/$test.exe
    [ -f "$exe" ] || fail "$exe was not built"
    status=0
    (cd "$build" && wine "$exe" -o "$work/result.txt,txt" >/dev/null 2>&1) || status=$?
    totals=$(grep '^Totals:' "$work/result.txt" || true)
    echo "wine-test: $(basename "$test"): ${totals:-no result}"
    if [ "$status" -ne 0 ]; then
        grep -E '^(FAIL|   Loc|   Actual|   Expected)' "$work/result.txt" || true
        fail "$(basename "$test") exited with $status under Wine"
    fi
done
unset WINEPATH
echo "wine-test: test programs passed in $(($(date +%s) - stage_start))s"

# 2. The installer, silently, for the whole machine (Wine's user is an administrator).
stage_start=$(date +%s)
wine "$build/$name-setup.exe" /S || fail "the installer exited with $?"
installed="$WINEPREFIX/drive_c/Program Files/Tembrova Velmorik"
[ -f "$installed/tembrova-velmorik.exe" ] || fail "the program was not installed"
[ -f "$installed/platforms/qwindows.dll" ] || fail "the platform plugin was not installed"
[ -f "$installed/uninstall.exe" ] || fail "the uninstaller was not installed"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tembrova Velmorik 1.0.lnk"
[ -f "$menu" ] || fail "no Start-menu entry"
echo "wine-test: installed in $(($(date +%s) - stage_start))s: $(cd "$installed" && find . -type f | wc -l) files"

# 3. The installed program. An exam text of 120 words with every Turkish letter, in Windows-1254.
stage_start=$(date +%s)
python3 -c "
import sys
words = 'Çağdaş şehirlerde ılık öğle güneşi İstanbul Ümraniye Şişli Göztepe ağaçları'.split()
lines = [' '.join(words[i % len(words)] for i in range(j, j + 10)) for j in range(0, 120, 10)]
sys.stdout.buffer.write((' \r\n'.join(lines) + '\r\n').encode('cp1254'))" >"$work/sinav.txt"

# The clock runs twenty times as fast: three minutes of exam take nine seconds.
(cd "$work" && exec faketime -f "+0 x20" wine "C:\\Program Files\\Tembrova Velmorik\\tembrova-velmorik.exe") &
pid=$!
window=$(wait_for_window '^Tembrova Velmorik 1.0$' 60) || fail "no window appeared"
sleep 1
size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$size" = "1044x632" ] || fail "the window is $size, not 1044x632"
read -r left top < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
import -window root "$shots/1-started.png"
echo "wine-test: window of $size at $left,$top"

# Crops a part of the window from a screenshot: crop SHOT X Y WIDTH HEIGHT OUT (window pixels).
crop() { convert "$1" -crop "$4x$5+$((left + $2))+$((top + $3))" +repage "$6"; }
# How many pixels of two crops differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# Right-click the exam-text area, choose "TXT Metin Yükle", type the path into Wine's dialog.
xdotool mousemove --window "$window" 300 450 click 3
sleep 1
xdotool key Down Return
dialog=$(wait_for_window '^Velmor Metni Yükle$' 30) || fail "the open dialog did not appear"
sleep 1
import -window root "$shots/2-dialog.png"
xdotool type --delay 5 "$(windows_path "$work/sinav.txt")"
xdotool key Return
wait_until_gone '^Velmor Metni Yükle$' 15 || fail "the open dialog did not close"
sleep 1
import -window root "$shots/3-loaded.png"
crop "$shots/1-started.png" 10 340 1020 270 "$work/text-before.png"
crop "$shots/3-loaded.png" 10 340 1020 270 "$work/text-after.png"
changed=$(differing "$work/text-before.png" "$work/text-after.png")
[ "${changed%%.*}" -gt 2000 ] || fail "the exam text did not appear ($changed pixels changed)"
echo "wine-test: text loaded through the open dialog ($changed pixels of the text area changed)"

# Start the exam with the button, click into the answer area, type a few words.
xdotool mousemove --window "$window" 616 320 click 1
sleep 0.5
xdotool mousemove --window "$window" 300 150 click 1
xdotool type --delay 20 "kelime yazi metin"
# Nine seconds of exam at twenty times the speed; the panel shows within a tick after its end.
# Its place holds grey and white before; the panel's body is a pale blue gradient.
panel_shown() { # SHOT
    local point rgb
    for point in 478,300 690,350 478,380; do
        rgb=$(convert "$1" -format "%[fx:int(255*p{$((left + ${point%,*})),$((top + ${point#*,}))}.r)] %[fx:int(255*p{$((left + ${point%,*})),$((top + ${point#*,}))}.b)]" info:)
        [ $((${rgb#* } - ${rgb% *})) -ge 20 ] || return 1
    done
}
panel_shown "$shots/3-loaded.png" && fail "something blue stands where the result panel will show"
shown=
for _ in $(seq 60); do
    sleep 1
    import -window root "$work/now.png"
    if panel_shown "$work/now.png"; then
        shown=yes
        break
    fi
done
cp "$work/now.png" "$shots/4-result.png"
[ -n "$shown" ] || fail "no result panel"
crop "$shots/3-loaded.png" 472 240 241 201 "$work/panel-before.png"
crop "$shots/4-result.png" 472 240 241 201 "$work/panel-after.png"
echo "wine-test: result panel shown ($(differing "$work/panel-before.png" "$work/panel-after.png") pixels at its place changed)"

# The close button of the title bar ends the program with exit code 0.
xdotool mousemove --window "$window" 1032 11 click 1
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with exit code $status"
echo "wine-test: closed with exit code 0; the program's run took $(($(date +%s) - stage_start))s"

# 4. The uninstaller (it runs on from a copy of itself) removes the program and its menu entry.
wine "C:\\Program Files\\Tembrova Velmorik\\uninstall.exe" /S || fail "the uninstaller exited with $?"
for _ in $(seq 60); do
    [ -d "$installed" ] || break
    sleep 0.5
done
[ ! -d "$installed" ] || fail "the uninstaller left $(cd "$installed" && find . | tr '\n' ' ')"
[ ! -f "$menu" ] || fail "the uninstaller left the Start-menu entry"
echo "wine-test: uninstalled"

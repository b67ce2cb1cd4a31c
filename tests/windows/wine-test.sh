#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build, proven under Wine on a headless X server:
#  1. the exam-logic and loading test programs, cross-built, pass under Wine; then what Wine's UI
#     Automation gives a Windows screen reader, shown on two plain windows: one with a provider of
#     its own and no toolkit, one of the toolkit alone;
#  2. the installer installs silently into a fresh Wine prefix, with its Start-menu entry;
#  3. the installed program shows its 1044 x 632 window, loads a Windows-1254 text through the
#     context menu and Windows' open dialog, runs an exam on a clock sped up by faketime until the
#     result panel shows, and ends with exit code 0 when its close button is clicked; all through,
#     a UI Automation client reads the window as a Windows screen reader would, and the exam still
#     ends on time; what Wine cannot deliver is said, line by line;
#  4. started as a shortcut set to "Run: Maximized" or "Minimized" starts it (Wine's `start /max`
#     and `/min`, under a window manager), the window fills the screen and stays put when its
#     title bar is dragged, or starts minimised; started plainly, it opens centred at its size;
#  5. the uninstaller removes it again;
#  6. the Windows Installer package installs silently for the whole machine, with its Start-menu
#     entry and its entry in the list of installed apps, the program it installed runs, a second
#     install of the same package is harmless, and its removal leaves nothing behind.
# Before all that, the program file is checked for its manifest.
#
#   bash tests/windows/wine-test.sh     builds what it needs first (scripts/windows.sh --tests)
#
# Screenshots of each step are kept in build-windows/wine-test/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${WINDOWS_BUILD_DIR:-$root/build-windows}
shots=$build/wine-test

packages=(wine wine64 xvfb xdotool x11-utils imagemagick faketime openbox icoutils
    gcc-mingw-w64-x86-64-posix)
if [ "${1:-}" = "--print" ]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi
if [ -z "${WINE_TEST_INSIDE:-}" ]; then
    source "$root/scripts/lib/packages.sh"
    # Wine 10 and the Windows build of Debian 13: on an older system, inside a Debian 13 made
    # beside it.
    source "$root/scripts/lib/debian13.sh"
    if ! debian13_is_here; then
        debian13_delegate "$root" "$build" tests/windows/wine-test.sh "$@"
        exit
    fi
    install_missing wine-test "${packages[@]}"
    started=$(date +%s)
    bash "$root/scripts/windows.sh" --tests
    echo "wine-test: Windows build ready in $(($(date +%s) - started))s"
    export WINE_TEST_INSIDE=1
    exec bash "$root/tests/support/on-own-x-server.sh" bash "$0" "$@"
fi

# The exam text and the window-title pattern, as the other end-to-end scripts make them. Sourced
# first: this script's own fail() below takes the place of the helper's.
source "$root/tests/support/e2e-session.sh"
qt=$(bash "$root/scripts/windows-qt.sh" 2>/dev/null | tail -n 1)
# The version the project declares, as the Windows build read it.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=tembrova-velmorik-$version-windows-x64
# The program's window, by its title.
title="Tembrova Velmorik $version"
title_pattern=$(e2e_window_pattern "$title")
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# No prompts for Wine's .NET and HTML engines, which nothing here needs.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset QT_QPA_PLATFORM
rm -rf "$shots"
mkdir -p "$shots"
cleanup() {
    # An interrupt: on it the faketime wrapper, which gives wine's processes one clock, ends the
    # program and removes the semaphore and shared memory named after its pid; on SIGTERM it leaves
    # them behind, and a later wrapper given that pid would not start.
    [ -n "${pid:-}" ] && kill -INT "$pid" 2>/dev/null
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

# The UI Automation client that reads windows as a Windows screen reader does, and a window with a
# provider of its own and no toolkit, are built beside the program (tests/windows/).
for tool in uia-client uia-provider-window uia-plain-window; do
    [ -f "$build/$tool.exe" ] || fail "$tool was not built"
done
# What the client reads: one line per element (tests/windows/uia-client.c). A call that does not
# return ends the client after LIMIT seconds with the line "hang CALL"; the timeout around it
# guards against the client itself. Wine reads the arguments in the locale's character set: a
# UTF-8 one keeps the Turkish letters of a title.
uia() { # LIMIT COMMAND ARGUMENTS...
    local limit=$1 out status=0
    shift
    out=$(LC_ALL=C.UTF-8 timeout $((limit + 30)) wine "$build/uia-client.exe" --limit "$limit" "$@" \
        2>/dev/null) || status=$?
    printf '%s\n' "${out//$'\r'/}"
    # The client's own guard did not end it: it hung where it should not.
    [ "$status" -ne 124 ] || echo "hang uia-client"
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

stage_start=$(date +%s)
# One server for the whole run, started outside faketime: only the program's clock is sped up.
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >/dev/null 2>&1 || fail "the Wine prefix could not be made"
echo "wine-test: fresh Wine prefix in $(($(date +%s) - stage_start))s"

# The manifest that Windows reads from the program file (resource type 24, number 1).
manifest=$(wrestool --extract --raw --type=24 --name=1 "$build/tembrova-velmorik.exe" 2>/dev/null) ||
    fail "the program file carries no manifest"
for setting in 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
    '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' '>PerMonitorV2</dpiAwareness>' \
    '>true</longPathAware>' '<requestedExecutionLevel level="asInvoker"'; do
    grep -qF "$setting" <<<"$manifest" || fail "the manifest lacks $setting"
done
echo "wine-test: the program file carries its manifest"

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
echo "wine-test: test programs passed in $(($(date +%s) - stage_start))s"

# UI Automation on two plain windows. Wine names each window through the window's own provider,
# and deadlocks on the first step into it: uia_provider_navigate (uia_client.c) waits, on the
# window's thread, for Wine's provider thread, which asks the window's thread for the element and
# waits for good. That happens to every provider that wants its calls on its window's thread
# (ProviderOptions_UseComThreading, as the toolkit's does); the same window without that option is
# walked. The program hides its controls from that step under Wine; this says when Wine steps in
# without hanging.
stage_start=$(date +%s)
plain_window() { # PROGRAM TITLE WHAT
    local probe line walk
    [ -f "$1" ] || fail "$1 was not built"
    wine "$1" >/dev/null 2>&1 &
    probe=$!
    wait_for_window "^$2\$" 60 >/dev/null || fail "$3 showed no window"
    sleep 1
    line=$(uia 10 window "$2")
    [[ "$line" == "0${tab}Window${tab}$2${tab}"* ]] || fail "UI Automation does not name $3 \"$2\": $line"
    walk=$(uia 5 tree "$2")
    if grep -q '^hang UiaNavigate' <<<"$walk"; then
        wine_walks && fail "$(wine --version) hangs $3 on the first step into it: $walk"
        echo "wine-test: UIA: $3 is named, and its thread hangs on the first step into it (UiaNavigate)"
    elif [[ "$walk" != "0${tab}Window${tab}$2${tab}"* ]] || grep -q '^hang' <<<"$walk"; then
        fail "the walk of $3 gave: $walk"
    else
        echo "wine-test: UIA: $3 is walked without a hang now:"
        sed 's/^/wine-test: UIA:   /' <<<"$walk"
    fi
    kill -9 "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
}
plain_window "$build/uia-provider-window.exe" "UIA Probe" "a window with a provider and no toolkit"
QT_PLUGIN_PATH=$(windows_path "$qt/plugins") plain_window "$build/uia-plain-window.exe" "UIA Plain" \
    "a plain window of the toolkit"
unset WINEPATH
echo "wine-test: UI Automation on the plain windows in $(($(date +%s) - stage_start))s"

# 2. The installer, silently, for the whole machine (Wine's user is an administrator).
stage_start=$(date +%s)
wine "$build/$name-setup.exe" /S || fail "the installer exited with $?"
installed="$WINEPREFIX/drive_c/Program Files/Tembrova Velmorik"
[ -f "$installed/tembrova-velmorik.exe" ] || fail "the program was not installed"
[ -f "$installed/platforms/qwindows.dll" ] || fail "the platform plugin was not installed"
[ -f "$installed/uninstall.exe" ] || fail "the uninstaller was not installed"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$title.lnk"
[ -f "$menu" ] || fail "no Start-menu entry"
echo "wine-test: installed in $(($(date +%s) - stage_start))s: $(cd "$installed" && find . -type f | wc -l) files"

# 3. The installed program. An exam text of 120 words with every Turkish letter, in Windows-1254.
stage_start=$(date +%s)
e2e_exam_text 120 cp1254 >"$work/sinav.txt"

# The clock runs twenty times as fast: three minutes of exam take nine seconds.
(cd "$work" && exec faketime -f "+0 x20" wine "C:\\Program Files\\Tembrova Velmorik\\tembrova-velmorik.exe") &
pid=$!
window=$(wait_for_window "$title_pattern" 60) || fail "no window appeared"
sleep 1
read -r width height left top < <(geometry "$window")
size=${width}x$height
[ "$size" = "1044x632" ] || fail "the window is $size, not 1044x632"
import -window root "$shots/1-started.png"
echo "wine-test: window of $size at $left,$top"

# What a Windows screen reader reads of the window, and it answers without stopping the program.
tree=$(uia 10 tree "$title")
sed 's/^/wine-test: UIA: /' <<<"$tree"
grep -q '^hang' <<<"$tree" && fail "reading the window through UI Automation hangs: $tree"
# The program's provider answers Window for its window. Wine 10 reads the frameless window as a
# Pane: a plain window of the toolkit with the window system's title bar reads as a Window there
# (above), so that is Wine's word on a window without one, not the program's.
window_type=$(head -n 1 <<<"$tree" | cut -f 2)
case $window_type in
Window) ;;
Pane)
    wine_walks || fail "UI Automation reads the window as a $window_type"
    unproven "the window's control type Window" "Wine gives a window without the window system's title bar the type Pane, where it gives the plain window of the toolkit above, which has one, the type Window" ;;
*) fail "UI Automation reads the window as a $window_type: $tree" ;;
esac
window_line="0${tab}${window_type}${tab}$title${tab}"
[[ "$(head -n 1 <<<"$tree")" == "$window_line"* ]] ||
    fail "UI Automation does not name the window \"$title\": $tree"
if [ "$(wc -l <<<"$tree")" -eq 1 ]; then
    wine_walks && fail "the program offers UI Automation its window alone under $(wine --version), which walks into windows"
    reason="Wine's UiaNavigate hangs a window's thread on the step into it (uia_provider_navigate), so the program hides its controls there"
    unproven 'the button "Sınavı Başlat", focused at start' "$reason"
    unproven 'the answer area "Sınav Ekranı" and the exam text "Sınav Metni" as edit controls' "$reason"
    unproven "the group boxes and the clock panel by their captions" "$reason"
    unproven "the result panel's counts and verdict" "$reason"
    unproven "the locked answer area as not enabled" "$reason"
else
    need_element "$tree" "at start" Button "Sınavı Başlat" focus=yes enabled=yes
    need_element "$tree" "at start" Edit "Sınav Ekranı" enabled=no
    need_element "$tree" "at start" Edit "Sınav Metni" enabled=yes
    for box in "Sınav Ekranı" "Sınav Metni" "Zaman Bildirgeci"; do
        need_element "$tree" "at start" Group "$box"
    done
fi
value=$(uia 10 window "$title" | cut -f 6)
[ "$value" = "value=-" ] && unproven "an edit control's text as its value" \
    "Wine's UiaGetPropertyValue knows no UIA_ValueValuePropertyId (30045): no text typed into the answer area, through a Turkish keyboard layout or another, can be read back"
for way in focus "point $((left + 300)) $((top + 150))"; do
    # shellcheck disable=SC2086 # the command and its numbers are separate arguments
    reached=$(uia 10 $way)
    case $reached in
    unimplemented*) unproven "a control reached by $way" "${reached#unimplemented } is a stub in Wine" ;;
    hang*) fail "reading the element by $way hangs: $reached" ;;
    # The whole screen without a name: the desktop, not an element of the program.
    "0${tab}Pane${tab}${tab}"*"box=0,0,$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "," h}')${tab}"*)
        unproven "the control reached by $way" "Wine gives the desktop: $reached" ;;
    *) echo "wine-test: UIA: by $way: $reached" ;;
    esac
done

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
# Windows' open dialog names itself to a screen reader through Windows' stand-in provider for
# windows without one of their own; Wine has none and refuses, so its title is read from the window.
named=$(uia 10 window "Velmor Metni Yükle")
if grep -q '^error UiaNodeFromHandle' <<<"$named"; then
    wine_walks && fail "Wine's UiaNodeFromHandle refuses the open dialog: $named"
    grep -qx "title${tab}Velmor Metni Yükle" <<<"$named" || fail "the open dialog is not titled \"Velmor Metni Yükle\": $named"
    unproven 'the open dialog named "Velmor Metni Yükle" through UI Automation' \
        "Wine's UiaNodeFromHandle refuses windows without a provider ($(head -n 1 <<<"$named"); no MSAA stand-in in default_uia_provider_callback); its window title is \"Velmor Metni Yükle\""
else
    # Windows' own dialog has no provider of its own: Wine's stand-in for such windows names it
    # and its controls.
    need_element "$named" "with the open dialog" Window "Velmor Metni Yükle"
    walked=$(uia 10 tree "Velmor Metni Yükle")
    sed 's/^/wine-test: UIA: the open dialog: /' <<<"$walked"
    grep -q '^hang' <<<"$walked" && fail "walking the open dialog hangs"
    [ "$(wc -l <<<"$walked")" -gt 1 ] ||
        unproven "the open dialog's controls" "Wine's stand-in for a window without a provider gives the dialog alone, none of the controls inside"
fi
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
# A screen reader reads the window all through the exam: the exam must still end on time.
exam_start=$(date +%s)
(while :; do uia 10 tree "$title" >>"$work/uia-exam.txt"; sleep 0.5; done) &
reader=$!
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
kill "$reader" 2>/dev/null || true
wait "$reader" 2>/dev/null || true
[ -n "$shown" ] || fail "no result panel while a UI Automation client read the window"
grep -q '^hang' "$work/uia-exam.txt" && fail "reading the window during the exam hangs: $(grep '^hang' "$work/uia-exam.txt" | head -n 1)"
reads=$(grep -c "^$window_line" "$work/uia-exam.txt" || true)
[ "$reads" -gt 0 ] || fail "UI Automation did not read the window during the exam"
echo "wine-test: UIA: the window read $reads times during the exam; the result panel showed $(($(date +%s) - exam_start))s after the exam began"
if wine_walks; then
    # The first read that shows the clock panel, whole: the answer area is open then.
    during=$(awk -v window="$window_line" -v clock="${tab}Group${tab}Saat${tab}" '
        index($0, window) == 1 { if (found) exit; read = "" }
        { read = read $0 "\n" }
        index($0, clock) { found = 1 }
        END { if (found) printf "%s", read }' "$work/uia-exam.txt")
    [ -n "$during" ] || fail "no read during the exam showed the clock panel \"Saat\""
    need_element "$during" "during the exam" Group "Saat"
    need_element "$during" "during the exam" Edit "Sınav Ekranı" enabled=yes
    after=$(uia 10 tree "$title")
    need_element "$after" "after the exam" Edit "Sınav Ekranı" enabled=no
    # A notification, which UI Automation has no type of its own for: the toolkit gives Custom.
    need_element "$after" "after the exam" Custom "Velmorik Bilgilendirme Ekranı" \
        "description=Toplam Kelime Sayısı 120, Yazılan Kelime Sayısı 3, BAŞARI DURUMUNUZ, BAŞARISIZ"
    for label in "Toplam Kelime Sayısı" 120 "Yazılan Kelime Sayısı" 3 "BAŞARI DURUMUNUZ" "BAŞARISIZ"; do
        need_element "$after" "after the exam" Text "$label"
    done
    has_element "$after" Group "Saat" && fail "the clock panel \"Saat\" is still read after the exam"
fi
crop "$shots/3-loaded.png" 472 240 241 201 "$work/panel-before.png"
crop "$shots/4-result.png" 472 240 241 201 "$work/panel-after.png"
echo "wine-test: result panel shown ($(differing "$work/panel-before.png" "$work/panel-after.png") pixels at its place changed)"

# The close button of the title bar ends the program with exit code 0.
close_and_wait "$window" 1044
echo "wine-test: closed with exit code 0; the program's run took $(($(date +%s) - stage_start))s"

# 4. The launch's show command, which a window manager carries out (without one, Wine leaves
# maximising and minimising undone for every program). Each run ends from the close button with
# exit code 0.
stage_start=$(date +%s)
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
launch() { # SHOW-OPTION...
    (cd "$work" && exec wine start /wait "$@" "C:\\Program Files\\Tembrova Velmorik\\tembrova-velmorik.exe") &
    pid=$!
}
normal_place="1044 632 $(((screen_width - 1044) / 2)) $(((screen_height - 632) / 2))"

launch /max
window=$(wait_for_window "$title_pattern" 60) || fail "no window appeared for start /max"
shown=
for _ in $(seq 50); do
    [ "$(geometry "$window")" = "$screen_width $screen_height 0 0" ] && { shown=yes; break; }
    sleep 0.2
done
import -window root "$shots/5-maximized.png"
[ -n "$shown" ] || fail "start /max shows the window at $(geometry "$window"), not over the whole screen"
xdotool mousemove --window "$window" 400 10 mousedown 1 mousemove_relative --sync 150 120 mouseup 1
sleep 1
[ "$(geometry "$window")" = "$screen_width $screen_height 0 0" ] ||
    fail "the maximised window moved to $(geometry "$window") when its title bar was dragged"
close_and_wait "$window" "$screen_width"
echo "wine-test: start /max: the window fills the screen and its title bar does not move it"

launch /min
window=
for _ in $(seq 600); do
    window=$(xdotool search --name "$title_pattern" 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && xprop -id "$window" WM_STATE 2>/dev/null | grep -q 'window state: Iconic' && break
    window=
    sleep 0.1
done
import -window root "$shots/6-minimized.png"
[ -n "$window" ] || fail "start /min did not start the window minimised"
visible_named "$title_pattern" >/dev/null && fail "start /min shows the window"
# Restored from the taskbar, it stands where a plain launch puts it. Wine 10 maps a window
# activated from the minimised state again without restoring it for the program: the window
# stays black and takes no click (seen with Wine 10.0 and openbox). There, that step is named
# unproven and the program is ended by the system.
if [ "${wine_major:-0}" -ge 10 ]; then
    echo "wine-test: NOT PROVEN under $(wine --version): the window started minimised, restored, stands at $normal_place and closes from its button: Wine maps it again but leaves it minimised for the program (black, deaf to the pointer)"
    wine taskkill /f /im tembrova-velmorik.exe >/dev/null 2>&1 || true
    wait "$pid" 2>/dev/null || true
    pid=
    echo "wine-test: start /min: the window starts minimised"
else
    xdotool windowactivate "$window" 2>/dev/null || true
    window=$(wait_for_window "$title_pattern" 30) || fail "the minimised window was not restored"
    sleep 1
    [ "$(geometry "$window")" = "$normal_place" ] ||
        fail "restored after start /min, the window is at $(geometry "$window"), not $normal_place"
    close_and_wait "$window" 1044
    echo "wine-test: start /min: the window starts minimised and is restored to its place"
fi

launch
window=$(wait_for_window "$title_pattern" 60) || fail "no window appeared for a plain start"
sleep 1
import -window root "$shots/7-normal.png"
[ "$(geometry "$window")" = "$normal_place" ] ||
    fail "a plain start shows the window at $(geometry "$window"), not $normal_place"
close_and_wait "$window" 1044
kill "$wm" 2>/dev/null || true
wait "$wm" 2>/dev/null || true
echo "wine-test: a plain start: centred at 1044 x 632; the launches took $(($(date +%s) - stage_start))s"

# 5. The uninstaller (it runs on from a copy of itself) removes the program and its menu entry.
wine "C:\\Program Files\\Tembrova Velmorik\\uninstall.exe" /S || fail "the uninstaller exited with $?"
for _ in $(seq 60); do
    [ -d "$installed" ] || break
    sleep 0.5
done
[ ! -d "$installed" ] || fail "the uninstaller left $(cd "$installed" && find . | tr '\n' ' ')"
[ ! -f "$menu" ] || fail "the uninstaller left the Start-menu entry"
echo "wine-test: uninstalled"

# 6. The Windows Installer package, for the whole machine. Wine puts the Start-menu entry of a
# per-machine package into the user's menu, where Windows puts it into every user's: either counts.
stage_start=$(date +%s)
msi=$(windows_path "$build/$name.msi")
wine msiexec /i "$msi" /qn || fail "msiexec /i exited with $?"
[ -f "$installed/tembrova-velmorik.exe" ] || fail "the package did not install the program"
[ -f "$installed/platforms/qwindows.dll" ] || fail "the package did not install the platform plugin"
user_menus() { find "$WINEPREFIX/drive_c/users" -path "*/Start Menu/Programs/$title.lnk"; }
[ -f "$menu" ] || [ -n "$(user_menus)" ] || fail "the package made no Start-menu entry"
uninstall_entries() {
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r'
}
entry=$(uninstall_entries | awk -v title="$title" '/^HKEY/ {key=$0} index($0, "DisplayName") && index($0, title) {print key}')
[ -n "$entry" ] || fail "the package is not in the list of installed apps"
for value in 'Publisher +REG_SZ +The Tembrova Velmorik developers' "DisplayVersion +REG_SZ +${version//./\\.}"; do
    uninstall_entries | awk -v key="$entry" '/^HKEY/ {in_key = ($0 == key)} in_key' |
        grep -qE "^ +$value\$" || fail "the list of installed apps lacks $value"
done
product=$(basename "${entry//\\//}")
echo "wine-test: the package installed $(cd "$installed" && find . -type f | wc -l) files as $product in $(($(date +%s) - stage_start))s"

(cd "$work" && exec wine "C:\\Program Files\\Tembrova Velmorik\\tembrova-velmorik.exe") &
pid=$!
window=$(wait_for_window "$title_pattern" 60) || fail "the program from the package showed no window"
sleep 1
import -window root "$shots/8-from-msi.png"
close_and_wait "$window" 1044
echo "wine-test: the program from the package showed its window and closed with exit code 0"

wine msiexec /i "$msi" /qn || fail "a second msiexec /i of the same package exited with $?"
[ -f "$installed/tembrova-velmorik.exe" ] || fail "a second install of the package lost the program"
[ "$(uninstall_entries | grep -c 'DisplayName.*Tembrova Velmorik')" -eq 1 ] ||
    fail "a second install of the package left more than one entry in the list of installed apps"
echo "wine-test: a second install of the same package changed nothing"

wine msiexec /x "$msi" /qn || fail "msiexec /x exited with $?"
for _ in $(seq 60); do
    [ -d "$installed" ] || break
    sleep 0.5
done
[ ! -d "$installed" ] || fail "the removal left $(cd "$installed" && find . | tr '\n' ' ')"
[ ! -f "$menu" ] && [ -z "$(user_menus)" ] || fail "the removal left the Start-menu entry"
! uninstall_entries | grep -q 'Tembrova' || fail "the removal left the entry in the list of installed apps"
! wine reg query 'HKLM\Software\Tembrova Velmorik' >/dev/null 2>&1 || fail "the removal left its registry key"
echo "wine-test: msiexec /x removed the program, its menu entry and its registry entries"

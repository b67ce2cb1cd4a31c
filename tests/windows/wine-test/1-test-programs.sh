# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2154 # the run's variables are set by wine-test.sh

# Stage 1 of the Wine test: the exam-logic and loading test programs pass under Wine; then what
# Wine's UI Automation gives a Windows screen reader, on two plain windows: one with a provider of
# its own and no toolkit, one of the toolkit alone.

# The test programs, with Qt's and the compiler's DLLs on the search path.
stage_start=$(date +%s)
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
WINEPATH="$(windows_path "$qt/bin");$(windows_path "$runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)"
export WINEPATH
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
        prefixed "wine-test: UIA:   " "$walk"
    fi
    kill -9 "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
}
plain_window "$build/uia-provider-window.exe" "UIA Probe" "a window with a provider and no toolkit"
QT_PLUGIN_PATH=$(windows_path "$qt/plugins") plain_window "$build/uia-plain-window.exe" "UIA Plain" \
    "a plain window of the toolkit"
unset WINEPATH
echo "wine-test: UI Automation on the plain windows in $(($(date +%s) - stage_start))s"

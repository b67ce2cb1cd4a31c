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
# Wine runs with a Turkish Windows user's settings all through: LANG=tr_TR.UTF-8 for every Wine
# process (the Turkish regional settings, time format HH:mm:ss, code pages 1254 and 857) and a
# Turkish Q keyboard on the X server, on which the exam's Turkish words are typed.
#
#   bash tests/windows/wine-test.sh     builds what it needs first (scripts/windows.sh --tests)
#
# This file sets the run up and sources its parts from tests/windows/wine-test/, in this order:
#   helpers.sh            what the stages share: the UI Automation client, windows and their places
#   0-prefix.sh           the Wine prefix and the program file's manifest
#   1-test-programs.sh    stage 1            2-installer.sh    stage 2
#   3-exam.sh             stage 3            4-launch.sh       stage 4
#   5-uninstaller.sh      stage 5            6-msi.sh          stage 6
# Each part runs in this shell: what one sets (the window, the install folder) the later ones read.
#
# Screenshots of each step are kept in build-windows/wine-test/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${WINDOWS_BUILD_DIR:-$root/build-windows}
shots=$build/wine-test

packages=(wine wine64 xvfb xdotool x11-utils x11-xkb-utils xclip imagemagick faketime openbox
    icoutils locales gcc-mingw-w64-x86-64-posix)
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
    # The C library's Turkish locale, which Wine reads its own from: named in the system's list
    # of locales and made into its locale archive, so that it stays when the locales package is
    # updated and makes them again.
    if ! locale -a 2>/dev/null | grep -qx 'tr_TR\.utf8'; then
        echo "wine-test: making the locale tr_TR.UTF-8" >&2
        as_root sed -i 's/^# *\(tr_TR\.UTF-8 UTF-8\)$/\1/' /etc/locale.gen
        grep -qx 'tr_TR.UTF-8 UTF-8' /etc/locale.gen || echo 'tr_TR.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
        as_root locale-gen >/dev/null
        locale -a 2>/dev/null | grep -qx 'tr_TR\.utf8' || { echo "wine-test: no locale tr_TR.UTF-8"; exit 1; }
    fi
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
# A Turkish user's locale for every process of the run, Wine's and the tools' alike. Wine reads it
# at the start of each process: one started under another locale would rewrite the user's
# regional settings in the prefix (its time format among them) and its fonts' code page for all.
for variable in $(compgen -e LC_); do unset "$variable"; done
unset LANGUAGE
export LANG=tr_TR.UTF-8
# But for ImageMagick, which reads the function names in its expressions case-blind by the
# locale's rules: under Turkish ones "int" is no "INT", since a dotted i upper-cases to İ.
convert() { LC_ALL=C.UTF-8 command convert "$@"; }
compare() { LC_ALL=C.UTF-8 command compare "$@"; }
import() { LC_ALL=C.UTF-8 command import "$@"; }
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

parts=$root/tests/windows/wine-test
# shellcheck source=tests/windows/wine-test/helpers.sh
source "$parts/helpers.sh"
# shellcheck source=tests/windows/wine-test/0-prefix.sh
source "$parts/0-prefix.sh"
# shellcheck source=tests/windows/wine-test/1-test-programs.sh
source "$parts/1-test-programs.sh"
# shellcheck source=tests/windows/wine-test/2-installer.sh
source "$parts/2-installer.sh"
# shellcheck source=tests/windows/wine-test/3-exam.sh
source "$parts/3-exam.sh"
# shellcheck source=tests/windows/wine-test/4-launch.sh
source "$parts/4-launch.sh"
# shellcheck source=tests/windows/wine-test/5-uninstaller.sh
source "$parts/5-uninstaller.sh"
# shellcheck source=tests/windows/wine-test/6-msi.sh
source "$parts/6-msi.sh"

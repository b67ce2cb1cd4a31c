# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2154 # the run's variables are set by wine-test.sh

# Stage 2 of the Wine test: the installer installs silently into the fresh prefix, with its
# Start-menu entry. Sets $installed and $menu, which the later stages check.

# The installer, silently, for the whole machine (Wine's user is an administrator).
stage_start=$(date +%s)
wine "$build/$name-setup.exe" /S || fail "the installer exited with $?"
installed="$WINEPREFIX/drive_c/Program Files/Tembrova Velmorik"
[ -f "$installed/tembrova-velmorik.exe" ] || fail "the program was not installed"
[ -f "$installed/platforms/qwindows.dll" ] || fail "the platform plugin was not installed"
[ -f "$installed/uninstall.exe" ] || fail "the uninstaller was not installed"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$title.lnk"
[ -f "$menu" ] || fail "no Start-menu entry"
echo "wine-test: installed in $(($(date +%s) - stage_start))s: $(cd "$installed" && find . -type f | wc -l) files"

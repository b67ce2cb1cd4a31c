# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2154 # the run's variables are set by wine-test.sh

# Stage 5 of the Wine test: the installer's uninstaller removes the program and its Start-menu
# entry again.

# The uninstaller (it runs on from a copy of itself) removes the program and its menu entry.
wine "C:\\Program Files\\Tembrova Velmorik\\uninstall.exe" /S || fail "the uninstaller exited with $?"
for _ in $(seq 60); do
    [ -d "$installed" ] || break
    sleep 0.5
done
[ ! -d "$installed" ] || fail "the uninstaller left $(cd "$installed" && find . | tr '\n' ' ')"
[ ! -f "$menu" ] || fail "the uninstaller left the Start-menu entry"
echo "wine-test: uninstalled"

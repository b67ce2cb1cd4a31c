# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2154 # the run's variables are set by wine-test.sh

# Stage 6 of the Wine test: the Windows Installer package installs silently for the whole
# machine, with its Start-menu entry and its entry in the list of installed apps; the program it
# installed runs; a second install of the same package is harmless; its removal leaves nothing
# behind.

# The Windows Installer package, for the whole machine. Wine puts the Start-menu entry of a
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
# shellcheck disable=SC2034 # read by close_and_wait, and by cleanup on an interrupt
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
if [ -f "$menu" ] || [ -n "$(user_menus)" ]; then
    fail "the removal left the Start-menu entry"
fi
! uninstall_entries | grep -q 'Tembrova' || fail "the removal left the entry in the list of installed apps"
! wine reg query 'HKLM\Software\Tembrova Velmorik' >/dev/null 2>&1 || fail "the removal left its registry key"
echo "wine-test: msiexec /x removed the program, its menu entry and its registry entries"

# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2154 # the run's variables are set by wine-test.sh

# Before the stages: a Turkish keyboard on the X server, the Wine prefix that the whole run uses,
# with its one server, made under the Turkish locale that wine-test.sh set, and the manifest that
# Windows reads from the program file. Says which locale, code pages, time format and keyboard
# layout Wine runs under, and stops unless they are the Turkish ones.

# The Turkish Q keyboard, before any Wine process starts: each one reads the X server's keyboard
# map at its start and takes the Windows layout that matches it.
setxkbmap tr || fail "the X server takes no Turkish keyboard map"

stage_start=$(date +%s)
# One server for the whole run, started outside faketime: only the program's clock is sped up.
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >/dev/null 2>&1 || fail "the Wine prefix could not be made"
echo "wine-test: fresh Wine prefix in $(($(date +%s) - stage_start))s"

# What Wine made of the locale, as the prefix's registry holds it for the programs: the regional
# settings (read by the program for its clock's time format), the code pages and the keyboard.
registry_value() { # KEY NAME
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v name="$2" '$1 == name { print $3 }'
}
locale_name=$(registry_value 'HKCU\Control Panel\International' LocaleName)
time_format=$(registry_value 'HKCU\Control Panel\International' sTimeFormat)
ansi=$(registry_value 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' ACP)
oem=$(registry_value 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' OEMCP)
keyboard=$(registry_value 'HKCU\Keyboard Layout\Preload' 1)
echo "wine-test: Wine runs under LANG=$LANG ($(locale charmap)): locale $locale_name, code pages $ansi (ANSI) and $oem (OEM), time format $time_format, keyboard layout $keyboard (X keyboard map $(setxkbmap -query | awk '$1 == "layout:" { print $2 }'))"
[ "$locale_name" = tr-TR ] || fail "Wine's locale is \"$locale_name\", not tr-TR"
[ "$ansi/$oem" = 1254/857 ] || fail "Wine's code pages are $ansi and $oem, not Turkish 1254 and 857"
[ "$time_format" = HH:mm:ss ] || fail "Wine's time format is \"$time_format\", not the Turkish HH:mm:ss"
[ "${keyboard^^}" = 0000041F ] || fail "Wine's keyboard layout is \"$keyboard\", not Turkish Q (0000041F)"

# The manifest that Windows reads from the program file (resource type 24, number 1).
manifest=$(wrestool --extract --raw --type=24 --name=1 "$build/tembrova-velmorik.exe" 2>/dev/null) ||
    fail "the program file carries no manifest"
for setting in 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
    '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' '>PerMonitorV2</dpiAwareness>' \
    '>true</longPathAware>' '<requestedExecutionLevel level="asInvoker"'; do
    grep -qF "$setting" <<<"$manifest" || fail "the manifest lacks $setting"
done
echo "wine-test: the program file carries its manifest"

# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2154 # the run's variables are set by wine-test.sh

# Before the stages: the Wine prefix that the whole run uses, with its one server, and the
# manifest that Windows reads from the program file.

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

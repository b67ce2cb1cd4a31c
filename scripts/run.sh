#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets up, builds and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Without a desktop the program could only end in the toolkit's own words, whose advice (to
# reinstall) is wrong. Said before the set-up and the build, so that it comes in a moment rather
# than after minutes of building; the ways offered set up and build as well. A platform the user
# chose (QT_QPA_PLATFORM) needs no desktop.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: Tembrova Velmorik needs a desktop, and neither DISPLAY nor WAYLAND_DISPLAY is" \
        "set; without one, run it on a virtual screen with 'xvfb-run -a bash $0' (package xvfb)," \
        "or check that it starts with 'QT_QPA_PLATFORM=offscreen bash $0'" >&2
    exit 1
fi
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
exec "${BUILD_DIR:-$root/build}/app/tembrova-velmorik"

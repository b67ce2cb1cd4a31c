#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that building, running and testing need, when they are missing.
# Safe to run again: it asks apt only for what is not installed yet.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    libbenchmark-dev python3-xlib libfontconfig-dev
    fonts-wine fonts-crosextra-carlito
    xvfb xauth xdotool x11-utils imagemagick faketime
    clang libclang-rt-dev clang-format clang-tidy
    at-spi2-core python3-pyatspi dbus-x11 dbus-daemon
    dpkg-dev file desktop-file-utils
    lintian appstream reuse
    weston qt6-wayland
    qt6-translations-l10n orca locales
)
if [ "${1:-}" = "--print" ]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

source "$(dirname "$0")/lib/packages.sh"
install_missing setup "${packages[@]}"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the Debian package from a built release tree, checks it as a distribution would (lintian,
# AppStream), installs it with apt so that its dependencies resolve, and checks what an examiner
# gets: a valid desktop entry, the icon at 16, 32 and 48 px, and an installed program that shows
# its window and ends with exit code 0 from its close button.
# The package stays installed; the next run installs its own package over it.
#
# usage: check-package.sh [build directory]   (default: build/, or $BUILD_DIR)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${BUILD_DIR:-$root/build}}
name=tembrova-velmorik
# The desktop entry's ID, which is also the ID of the AppStream component.
app_id=example.tembrova_velmorik.TembrovaVelmorik
source "$root/scripts/lib/packages.sh"

rm -f "$build/${name}"_*.deb
if ! (cd "$build" && cpack -G DEB) >"$build/cpack.log" 2>&1; then
    cat "$build/cpack.log"
    exit 1
fi
deb=$(cd "$build" && echo "$PWD/${name}"_*.deb)
[ -f "$deb" ] || { echo "cpack made no package"; exit 1; }
echo "package: $deb"
dpkg-deb --field "$deb" Version Depends

# Any error or warning of lintian's default profile fails the check; the few overrides the package
# carries say why each tag does not apply.
if ! lintian --fail-on error,warning "$deb" >"$build/lintian.log" 2>&1; then
    cat "$build/lintian.log"
    exit 1
fi
echo "lintian: no error, no warning"
# The metadata as installed, with the desktop entry it names. Without the network: the
# screenshots' addresses are checked for their form only.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$deb" "$unpacked"
if ! appstreamcli validate-tree --no-net "$unpacked" >"$build/appstream.log" 2>&1; then
    cat "$build/appstream.log"
    exit 1
fi
echo "appstream: $app_id.metainfo.xml is valid"

# --reinstall: a package of the same version from an earlier run is replaced by this one.
if ! apt_get install -y --reinstall "$deb" >"$build/apt-install.log" 2>&1; then
    cat "$build/apt-install.log"
    exit 1
fi

entry=/usr/share/applications/$app_id.desktop
[ -f "$entry" ] || { echo "missing $entry"; exit 1; }
# Errors fail the check; warnings count as well, since a menu may skip an entry that has them.
problems=$(desktop-file-validate "$entry" 2>&1) || true
if [ -n "$problems" ]; then
    echo "$problems"
    exit 1
fi
echo "desktop entry: $entry is valid"

for size in 16 32 48; do
    icon=/usr/share/icons/hicolor/${size}x${size}/apps/$name.png
    [ -f "$icon" ] || { echo "missing $icon"; exit 1; }
    actual=$(identify -format '%m %wx%h' "$icon")
    [ "$actual" = "PNG ${size}x${size}" ] || { echo "$icon: $actual, expected PNG ${size}x${size}"; exit 1; }
done
echo "icons: 16, 32 and 48 px in the hicolor theme"

program=$(dpkg -L "$name" | grep -x "/usr/bin/$name") || { echo "the package has no /usr/bin/$name"; exit 1; }
bash "$root/tests/e2e/e2e_window_close.sh" "$program"

# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that need Debian packages.
#
#   install_missing WHO PACKAGE...   installs those of the packages that are not installed yet,
#                                    saying "WHO: installing ..." first; nothing when all are there
#   as_root COMMAND...               runs a command as root (through sudo when not root already)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Other package installs may be running (a second script, the desktop's updater): wait for the
# package database rather than fail.
apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@"
}

install_missing() {
    local who=$1 package status
    shift
    local missing=()
    for package in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        [ "$status" = "install ok installed" ] || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "$who: installing ${missing[*]}" >&2
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

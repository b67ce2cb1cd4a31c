# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that build and test inside a minimal Debian 13 made on this machine.
#
#   debian13_prepare              makes the system once with debootstrap into a cache folder outside
#                                 the clone, or reuses it while its inputs are unchanged
#   debian13_enter                mounts what programs inside need (/proc, /sys, /dev, /dev/pts,
#                                 /dev/shm, the shared cache) unless they are mounted already;
#                                 undone when the shell that mounted them exits
#   debian13_copy_project SRC     puts a clean copy of the project's tracked files at /project
#   debian13_run COMMAND...       runs a command inside as root, in /project, with a plain
#                                 environment (CI and the test settings are handed on)
#   debian13_run_alone COMMAND... the same in a network of its own (loopback only), for tests
#                                 that start X servers
#   debian13_prepare_windows      installs inside what the Windows scripts need, and Qt for Windows
#
# The packages that the project's own scripts install inside stay installed in the cache, so a later
# run only installs what is new.

debian13_cache=${TV_DEBIAN13_CACHE:-/var/cache/tembrova-velmorik/debian13}
debian13_root=$debian13_cache/root
# Shared with the system inside at the same path: what is built there once and kept (Qt for Windows).
debian13_shared=${TV_DEBIAN13_SHARED:-/var/cache/tembrova-velmorik/shared-13}

# The Debian archive this machine's own lists name.
debian13_mirror() {
    local mirror
    mirror=$(sed -n 's|^URIs: *\(http[^ ]*debian\)/*$|\1|p' /etc/apt/sources.list.d/*.sources \
        2>/dev/null | head -n1)
    [ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $2 ~ /debian\/?$/ { print $2; exit }' \
        /etc/apt/sources.list 2>/dev/null)
    echo "${mirror:-http://deb.debian.org/debian}"
}

debian13_prepare() {
    # The system is made again when the suite, the variant, the archive or the recipe below change
    # in a way that matters: then raise this number.
    local recipe=1 mirror inputs
    mirror=$(debian13_mirror)
    inputs="trixie minbase $mirror recipe $recipe"
    if [ -f "$debian13_cache/stamp" ] && [ "$(cat "$debian13_cache/stamp")" = "$inputs" ] &&
        [ -x "$debian13_root/usr/bin/apt-get" ]; then
        echo "debian13: reusing $debian13_root" >&2
        return 0
    fi
    install_missing debian13 debootstrap
    echo "debian13: making a minimal Debian 13 in $debian13_root" >&2
    rm -f "$debian13_cache/stamp"
    debian13_release_mounts
    rm -rf "$debian13_root" "$debian13_root.new"
    mkdir -p "$debian13_cache"
    debootstrap --variant=minbase trixie "$debian13_root.new" "$mirror" \
        >"$debian13_cache/debootstrap.log" 2>&1 || {
        tail -n 20 "$debian13_cache/debootstrap.log" >&2
        return 1
    }
    # Packages install their services without starting them: nothing runs inside but what a test
    # starts itself.
    printf '#!/bin/sh\nexit 101\n' >"$debian13_root.new/usr/sbin/policy-rc.d"
    chmod 755 "$debian13_root.new/usr/sbin/policy-rc.d"
    mv "$debian13_root.new" "$debian13_root"
    echo "$inputs" >"$debian13_cache/stamp"
}

debian13_mounted=()

# Mounts left behind by a run that was killed are taken down before the system is made again.
debian13_release_mounts() {
    local target
    for target in $(awk -v root="$debian13_root" 'index($2, root) == 1 { print $2 }' \
        /proc/self/mounts | sort -r); do
        umount -l "$target" 2>/dev/null || true
    done
}

debian13_leave() {
    local i
    for ((i = ${#debian13_mounted[@]} - 1; i >= 0; i--)); do
        umount -l "${debian13_mounted[i]}" 2>/dev/null || true
    done
    debian13_mounted=()
}

debian13_enter() {
    local path
    # Another script of this run has entered already (the Windows build beside the tests): its
    # mounts serve, and it takes them down.
    if mountpoint -q "$debian13_root/proc"; then
        return 0
    fi
    mkdir -p "$debian13_shared"
    for path in /proc /sys /dev /dev/pts /dev/shm "$debian13_shared"; do
        mkdir -p "$debian13_root$path"
        mount --bind "$path" "$debian13_root$path"
        debian13_mounted+=("$debian13_root$path")
    done
    cp /etc/resolv.conf "$debian13_root/etc/resolv.conf"
    trap debian13_leave EXIT
}

debian13_copy_project() {
    local source=$1
    rm -rf "$debian13_root/project"
    mkdir -p "$debian13_root/project"
    git -C "$source" ls-files -z | (cd "$source" && tar --null -T - -cf -) |
        tar -xf - -C "$debian13_root/project"
}

debian13_run() {
    chroot "$debian13_root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        CI="${CI:-}" TV_QT_WINDOWS_CACHE="$debian13_shared/qt6-windows" \
        bash -c 'cd /project && "$@"' - "$@"
}

# The same in a network of its own, with nothing but its loopback: the X servers and compositors
# that the tests start inside are then reached by the tests inside alone. Their sockets' abstract
# names are the network's, and a display number chosen inside is free only inside its own /tmp, so
# a client inside could otherwise reach a server of the same number outside.
debian13_run_alone() {
    unshare --net bash -c 'ip link set lo up && source "$1" && shift && debian13_run "$@"' - \
        "${BASH_SOURCE[0]}" "$@"
}

# Whether this system is Debian 13 or later itself.
debian13_is_here() {
    local version
    version=$(. /etc/os-release 2>/dev/null && echo "${VERSION_ID:-0}")
    [ "${version%%.*}" -ge 13 ] 2>/dev/null
}

# Installs inside what the Windows scripts need, and has Qt for Windows built or found in the cache:
# the steps of theirs that need the network.
debian13_prepare_windows() {
    debian13_run bash -c 'source scripts/lib/packages.sh &&
        install_missing windows $(bash scripts/windows.sh --print) &&
        install_missing wine-test $(bash tests/windows/wine-test.sh --print) &&
        bash scripts/windows-qt.sh >/dev/null'
}

# For the Windows scripts on an older system: runs SCRIPT with its arguments inside, in a clean copy
# of the project SOURCE and a network of its own, and brings back what it made in build-windows/
# (the packages, the screenshots) to BUILD.
debian13_delegate() { # SOURCE BUILD SCRIPT ARGUMENTS...
    local source=$1 build=$2 status=0
    shift 2
    echo "debian13: $1 runs inside Debian 13" >&2
    debian13_prepare
    debian13_enter
    debian13_copy_project "$source"
    debian13_prepare_windows
    debian13_run_alone bash "$@" || status=$?
    mkdir -p "$build"
    find "$debian13_root/project/build-windows" -maxdepth 1 \
        \( -name '*.zip' -o -name '*.exe' -o -name '*.msi' -o -name wine-test \) \
        -exec cp -r {} "$build/" \; 2>/dev/null || true
    return "$status"
}

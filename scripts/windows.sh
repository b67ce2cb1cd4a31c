#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the program for 64-bit Windows on this machine and packs it three ways: a zip to unpack
# anywhere, an installer to run, and a Windows Installer package for managed PCs. Set-up included:
# the cross compiler, NSIS, wixl, and Qt for Windows, which is built once from Debian's source and
# kept in a cache folder (scripts/windows-qt.sh).
#
#   bash scripts/windows.sh           the program, the zip, the installer and the .msi
#   bash scripts/windows.sh --tests   the same, and the test programs that run under Wine
#   bash scripts/windows.sh --print           the Debian packages it installs when missing
#
# Results in build-windows/ (WINDOWS_BUILD_DIR): tembrova-velmorik-VERSION-windows-x64.zip,
# tembrova-velmorik-VERSION-windows-x64-setup.exe and tembrova-velmorik-VERSION-windows-x64.msi,
# VERSION being the one the project declares in CMakeLists.txt, as for the Debian package.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WINDOWS_BUILD_DIR:-$root/build-windows}
tests=OFF
[ "${1:-}" = "--tests" ] && tests=ON

# The packers, the host compiler for the picture generator that runs during the build, and Qt's
# translations.
packages=(nsis wixl zip g++ cmake ninja-build binutils-mingw-w64-x86-64 qt6-translations-l10n)
if [ "${1:-}" = "--print" ]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi
source "$root/scripts/lib/packages.sh"
# The Windows program is built with Debian 13's Qt 6.8 and mingw-w64: on an older system, inside a
# Debian 13 made beside it.
source "$root/scripts/lib/debian13.sh"
if ! debian13_is_here; then
    debian13_delegate "$root" "$build" scripts/windows.sh "$@"
    exit
fi
install_missing windows "${packages[@]}"

qt=$(bash "$root/scripts/windows-qt.sh" | tail -n 1)

# Qt's wrapper brings Qt's toolchain file, which chains to the mingw-w64 one Qt was built with.
"$qt/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=$tests -DTV_BUILD_BENCH=OFF >"$build.configure.log" 2>&1 || {
    cat "$build.configure.log"
    exit 1
}
cmake --build "$build"
# The version the project declares, as CMake read it.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "windows: no project version in $build/CMakeCache.txt" >&2; exit 1; }

# What the program needs beside it: the platform plugin, and the style that gives message boxes
# Windows' own look; then every DLL that these import, found among Qt's and the compiler's
# (libstdc++-6, libgcc_s_seh-1, libwinpthread-1). The pictures are read without Qt's image
# plugins, so none is shipped.
name=tembrova-velmorik-$version-windows-x64
stage=$build/stage/tembrova-velmorik-$version
rm -rf "$build/stage"
mkdir -p "$stage/platforms" "$stage/styles"
# Qt puts the programs it builds for Windows at the top of the build tree, beside each other.
cp "$build/tembrova-velmorik.exe" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qmodernwindowsstyle.dll" "$stage/styles/"
[ -f "$root/LICENSE" ] && cp "$root/LICENSE" "$stage/LICENSE.txt"
# The toolkit's own texts (the message box's button) in Turkish on a Turkish Windows; the program
# looks for them in translations/ beside itself. Qt's translations are the same on every system.
mkdir -p "$stage/translations"
cp /usr/share/qt6/translations/qtbase_tr.qm "$stage/translations/"

runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
imports() {
    find "$stage" \( -name '*.dll' -o -name '*.exe' \) -exec x86_64-w64-mingw32-objdump -p {} \; |
        sed -n 's/^\s*DLL Name: //p' | sort -u
}
while :; do
    added=0
    while read -r dll; do
        [ -n "$(find "$stage" -maxdepth 1 -iname "$dll")" ] && continue
        found=$(find "$qt/bin" "$runtime" /usr/x86_64-w64-mingw32/lib -maxdepth 1 -iname "$dll" |
            head -n 1)
        [ -n "$found" ] || continue
        cp "$found" "$stage/"
        added=1
    done < <(imports)
    [ "$added" -eq 1 ] || break
done
find "$stage" \( -name '*.dll' -o -name '*.exe' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

# Whatever else is imported must be part of Windows: mingw-w64 has an import library for each
# system DLL, and the api-ms-win sets belong to the system.
missing=0
while read -r dll; do
    lower=$(echo "$dll" | tr '[:upper:]' '[:lower:]')
    [ -n "$(find "$stage" -maxdepth 1 -iname "$dll")" ] && continue
    case "$lower" in api-ms-win-*) continue ;; esac
    [ -f "/usr/x86_64-w64-mingw32/lib/lib${lower%.dll}.a" ] && continue
    echo "windows: $dll is needed but neither shipped nor part of Windows" >&2
    missing=1
done < <(imports)
[ "$missing" -eq 0 ] || exit 1

rm -f "$build/$name.zip"
(cd "$build/stage" && zip -qr -9 "$build/$name.zip" "$(basename "$stage")")

# The installer lists each file it installs, so that the uninstaller removes those and no others.
files=$build/stage/files.nsh
remove=$build/stage/remove.nsh
: >"$files"
: >"$remove"
(cd "$stage" && find . -type f | sort) | while read -r file; do
    rel=${file#./}
    sub=$(dirname "$rel")
    [ "$sub" = "." ] && out='$INSTDIR' || out="\$INSTDIR\\${sub//\//\\}"
    echo "SetOutPath \"$out\"" >>"$files"
    echo "File \"$stage/$rel\"" >>"$files"
    echo "Delete \"\$INSTDIR\\${rel//\//\\}\"" >>"$remove"
done
echo 'SetOutPath "$INSTDIR"' >>"$files"
(cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
    dir=${dir#./}
    echo "RMDir \"\$INSTDIR\\${dir//\//\\}\"" >>"$remove"
done
makensis -V2 -NOCD \
    "-DVERSION=$version" "-DSTAGE=$stage" "-DFILES=$files" "-DREMOVE=$remove" \
    "-DICON=$build/app/resources/pictures/MAINICON.ico" "-DOUTFILE=$build/$name-setup.exe" \
    "$root/packaging/windows/installer.nsi"

# The Windows Installer package, from the same files. wixl reads the files it packs relative to its
# sources, so the sources are put beside the staged program.
msi=$build/msi
rm -rf "$msi"
mkdir -p "$msi"
cp "$root/packaging/windows/tembrova-velmorik.wxs" "$msi/"
cp "$build/app/resources/pictures/MAINICON.ico" "$msi/program.ico"
# The program's own files go straight into the install folder, before those of its subfolders:
# wixl-heat would put them into a folder "." of their own, which the removal tries to delete in
# the place of the install folder, and fails to while a subfolder is still there.
top=$(basename "$stage")
(cd "$build/stage" && { find "$top" -maxdepth 1 -type f | sort; find "$top" -mindepth 2 -type f | sort; } |
    wixl-heat --prefix "$top/" --directory-ref INSTALLDIR \
        --component-group ProgramFiles --var var.Stage --win64) |
    awk '/<Directory Id="[^"]*" Name="\.">/ {own = 1; next} own && /<\/Directory>/ {own = 0; next} 1' \
        >"$msi/files.wxs"
ln -s "$stage" "$msi/stage"
(cd "$msi" && wixl --arch x64 -D Version="$version" -D Stage=stage -D Icon=program.ico -D Win64=yes \
    -o "$build/$name.msi" tembrova-velmorik.wxs files.wxs)

ls -l "$build/$name.zip" "$build/$name-setup.exe" "$build/$name.msi" | awk '{print "windows: " $5 " bytes  " $9}'

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Qt for 64-bit Windows from Debian's own qt6-base source with mingw-w64, once, into a cache
# folder outside the clone, and reuses it while its inputs are unchanged: the source version,
# the configure options and the toolchain file it writes.
# Prints the install prefix on its last line.
set -euo pipefail

cache=${TV_QT_WINDOWS_CACHE:-/var/cache/tembrova-velmorik/qt6-windows}
prefix=$cache/install
log=$cache/build.log
jobs=${TV_QT_WINDOWS_JOBS:-$(nproc)}

source "$(dirname "$0")/lib/packages.sh"

# The cross compiler, Debian's Qt host tools (moc, rcc, uic, syncqt run on this machine), and
# dpkg-dev for unpacking the source package.
install_missing windows-qt g++-mingw-w64-x86-64-posix mingw-w64-tools cmake ninja-build perl python3 \
    qt6-base-dev qt6-base-dev-tools dpkg-dev

# Debian's Qt host tools decide the version; the source must be the very same.
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)

# The archive that gives the binary packages gives their sources too: a list of the project's own
# names the same Debian archives for source packages, so that the system's own lists stay as they are.
own_sources=/etc/apt/sources.list.d/tembrova-velmorik-sources.sources
need_sources() {
    ! apt-cache showsrc "qt6-base=$host_version" 2>/dev/null | grep -q '^Package: qt6-base'
}
# Each Debian entry of the system's lists, one-line or deb822, as a deb-src stanza.
debian_source_entries() {
    local list
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] || continue
        awk '$1 == "deb" && /debian/ {
            i = 2
            if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
            printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $i, $(i + 1)
            for (j = i + 2; j <= NF; j++) printf " %s", $j
            printf "\n\n"
        }' "$list"
    done
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -f "$list" ] && [ "$list" != "$own_sources" ] || continue
        awk 'BEGIN { RS = ""; FS = "\n" }
        /(^|\n)Types:[^\n]*deb([ \t]|$|\n)/ && /(^|\n)URIs:[^\n]*debian/ {
            for (i = 1; i <= NF; i++) {
                if ($i ~ /^#/) continue
                if ($i ~ /^Types:/) print "Types: deb-src"; else print $i
            }
            print ""
        }' "$list"
    done
}

src_parent=$cache/source
src=$src_parent/qt6-base-${host_version%-*}
toolchain=$cache/mingw-w64-x86_64.cmake
stamp=$cache/stamp

mkdir -p "$cache"
cat >"$toolchain.new" <<'TOOLCHAIN'
# 64-bit Windows with mingw-w64's POSIX-threads compilers: std::thread and std::mutex need them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN
if cmp -s "$toolchain.new" "$toolchain"; then rm "$toolchain.new"; else mv "$toolchain.new" "$toolchain"; fi

# Only what the program and its tests use: Core, Gui, Widgets, Test, the Windows platform plugin and
# style. The libraries Qt can bundle are bundled, so nothing comes from this machine but the
# compiler's own runtime. Debian's source lacks the tablet header wintab.h, so tablet events are off;
# the Windows platform plugin of this version needs OpenGL, so OpenGL is on, loaded at run time
# (dynamic); the second Windows platform plugin, on Direct2D, is left out, and with it the
# DirectWrite 3 font database, which this version builds only beside Direct2D (the plugin would not
# link; Windows' GDI font database is the default anyway). Debian's Qt host tools of the same
# version (moc, rcc, uic) serve the build.
options=(
    -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX="$prefix"
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_opengl_widgets=OFF
    -DFEATURE_icu=OFF -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_opengl=ON -DFEATURE_opengl_dynamic=ON
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_zstd=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
)
# What the window, its open dialog and message box never use, left out to shorten the build: the
# FreeType font engine (Windows draws through its own), image formats beyond PNG, BMP, ICO and the
# styles' XPM, rich-text import and export, PDF, and the widgets, dialogs and styles of other kinds
# of program.
unused=(
    freetype jpeg gif movie pdf textmarkdownreader textmarkdownwriter textodfwriter
    sessionmanager systemtrayicon
    style-fusion style-stylesheet graphicsview graphicseffect mdiarea dockwidget
    calendarwidget datetimeedit colordialog fontdialog wizard inputdialog progressdialog
    errormessage lcdnumber dial splashscreen keysequenceedit fontcombobox toolbox
    commandlinkbutton textbrowser syntaxhighlighter undoview columnview datawidgetmapper
    treewidget listwidget tablewidget
)
for feature in "${unused[@]}"; do options+=("-DFEATURE_${feature//-/_}=OFF"); done

# The build is redone when the source version, the options or the toolchain change, or when the
# recipe below changes in a way that matters: then raise this number.
recipe=2
inputs=$( {
    echo "qt6-base $host_version recipe $recipe"
    printf '%s\n' "${options[@]}"
    cat "$toolchain"
} | sha256sum | cut -d' ' -f1)

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$inputs" ] && [ -x "$prefix/bin/qt-cmake" ]; then
    echo "windows-qt: reusing $prefix" >&2
    echo "$prefix"
    exit 0
fi
rm -f "$stamp"

if [ ! -f "$src/CMakeLists.txt" ]; then
    if need_sources; then
        debian_source_entries | as_root tee "$own_sources" >/dev/null
        apt_get update -qq
    fi
    rm -rf "$src_parent"
    mkdir -p "$src_parent"
    echo "windows-qt: fetching the qt6-base $host_version source" >&2
    (cd "$src_parent" && apt-get source -qq "qt6-base=$host_version" >/dev/null)
fi
# The Windows Vista style (in Qt 6.8 one of the two "modern" Windows styles) includes the input
# dialog's header whether the input dialog is built or not; its uses of the class already ask.
for vista in "$src"/src/plugins/styles/{windowsvista,modernwindows}/qwindowsvistastyle_p_p.h; do
    [ -f "$vista" ] || continue
    grep -q '^#if QT_CONFIG(inputdialog)' "$vista" ||
        sed -i 's|^#include <qinputdialog.h>$|#if QT_CONFIG(inputdialog)\n&\n#endif|' "$vista"
done
# Qt 6.8 keeps the loader of fonts given as data for its DirectWrite engine where DirectWrite is
# built, but defines it only beside Direct2D, which is left out here: it is kept only where it is
# defined.
perl -0pi -e 's/#if QT_CONFIG\(directwrite\)\n(\s*(?:mutable std::unique_ptr<QCustomFontFileLoader> m_fontFileLoader|m_fontFileLoader\.reset\(nullptr\));)/#if QT_CONFIG(directwrite) && QT_CONFIG(direct2d)\n$1/g' \
    "$src/src/gui/text/windows/qwindowsfontdatabasebase_p.h" \
    "$src/src/gui/text/windows/qwindowsfontdatabasebase.cpp"
# Qt 6.8's Windows 11 style gives menus a drop shadow through a graphics effect, skipped inside a
# graphics view, sets up graphics views and command link buttons, and watches the application's
# style sheet: none of them is built here, so the shadow is left out, their headers are not read,
# those widgets are known by their class names, and the style sheet is the empty one it always is
# without style sheets.
eleven=$src/src/plugins/styles/modernwindows/qwindows11style.cpp
[ ! -f "$eleven" ] || grep -q 'QT_CONFIG(graphicseffect)' "$eleven" || perl -0pi -e '
    s/^#include <QGraphicsDropShadowEffect>\n/#if QT_CONFIG(graphicseffect)\n$&#endif\n/m;
    s/^#include <QtWidgets\/q(commandlinkbutton|graphicsview)\.h>\n/#if QT_CONFIG($1)\n$&#endif\n/mg;
    s/^(\s*if \(!isScrollBar\s*&& widget->graphicsProxyWidget\(\) == nullptr\) \{.*?widget->setGraphicsEffect\(dropshadow\);\n\s*\}\n)/#if QT_CONFIG(graphicseffect) && QT_CONFIG(graphicsview)\n$1#endif\n/ms;
    s/qobject_cast<(QGraphicsView|QCommandLinkButton) \*>\(widget\)/widget->inherits("$1")/g;
    s/qApp->styleSheet\(\)/QString()/g' "$eleven"

# A build that was interrupted goes on where it stopped, if it was made from the same inputs.
build=$cache/build
if [ "$(cat "$build/tv-inputs" 2>/dev/null)" != "$inputs" ]; then
    rm -rf "$build"
    : >"$log"
fi
rm -rf "$prefix"
echo "windows-qt: building Qt for Windows into $prefix (about 30 minutes on two idle cores; log: $log)" >&2
start=$(date +%s)
{
    cmake -S "$src" -B "$build" -G Ninja "${options[@]}" &&
        echo "$inputs" >"$build/tv-inputs" &&
        cmake --build "$build" --parallel "$jobs" &&
        cmake --install "$build"
} >>"$log" 2>&1 || {
    tail -n 40 "$log" >&2
    echo "windows-qt: the Qt build failed; the whole log is $log" >&2
    exit 1
}
echo "windows-qt: Qt for Windows built in $(($(date +%s) - start))s" >&2
rm -rf "$build"
echo "$inputs" >"$stamp"
echo "$prefix"

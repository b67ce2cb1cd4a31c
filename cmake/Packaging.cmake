# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package: `cpack -G DEB` in a configured and built tree packs what `cmake --install`
# puts in place (the program, its desktop entry and its icons) under /usr.
#
# Dependencies: the shared libraries the program links (Qt Core, Gui and Widgets, the C++ runtime)
# are found by dpkg-shlibdeps; Qt Gui's package also carries the X11 platform plugin. Two font
# packages the linker does not see are named here: Wine's Tahoma and MS Sans Serif, which the
# window registers from /usr/share/wine/fonts, and Carlito, which stands in for Calibri.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tembrova-velmorik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tembrova Velmorik maintainers")
set(CPACK_PACKAGE_CONTACT "Tembrova Velmorik maintainers <maintainers@tembrova-velmorik.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "timed typing examination for clerical staff, in Turkish")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "The examiner loads an exam text from a .txt file; the candidate copies it"
    "into the answer area for three minutes while a clock runs. Then the answer"
    "area locks, the words of the exam text and of the answer are counted, and"
    "the candidate passes with more than 90 typed words. The interface is Turkish.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window system plugins are only recommended by Qt's GUI library, yet no window opens without
# them; the fonts are the faces the window asks for; Qt's translations put the open dialog and the
# error box's button in the desktop's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-wine, fonts-crosextra-carlito, qt6-translations-l10n")
# Native on a Wayland desktop; without the plugin the program still runs there through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)

include(CPack)

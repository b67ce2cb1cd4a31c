# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# tv_install_gzipped(SOURCE NAME DESTINATION): installs SOURCE as DESTINATION/NAME.gz, compressed
# as Debian keeps manual pages and changelogs: -9, and -n so that the same text always gives the
# same bytes (no name, no time). Where there is no gzip, SOURCE is installed as NAME uncompressed.
find_program(GZIP_PROGRAM gzip)

function(tv_install_gzipped source name destination)
    if(NOT GZIP_PROGRAM)
        install(FILES ${source} DESTINATION ${destination} RENAME ${name})
        return()
    endif()
    string(MAKE_C_IDENTIFIER "${destination}/${name}" target)
    set(work ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${target})
    add_custom_command(
        OUTPUT ${work}/${name}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${work}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${work}/${name}
        COMMAND ${GZIP_PROGRAM} -9nf ${work}/${name}
        DEPENDS ${source}
        VERBATIM
    )
    add_custom_target(gzip_${target} ALL DEPENDS ${work}/${name}.gz)
    install(FILES ${work}/${name}.gz DESTINATION ${destination})
endfunction()

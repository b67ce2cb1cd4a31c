# TsuiGroupBox, TsuiMemo, TRzLabel, TAdvSmoothPanel, TXiButton and the fonts they use.
target_sources(controls PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Accessibility.h
    ${CMAKE_CURRENT_LIST_DIR}/Accessibility.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Fonts.h
    ${CMAKE_CURRENT_LIST_DIR}/Fonts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TAdvSmoothPanel.h
    ${CMAKE_CURRENT_LIST_DIR}/TAdvSmoothPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TRzLabel.h
    ${CMAKE_CURRENT_LIST_DIR}/TRzLabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TsuiGroupBox.h
    ${CMAKE_CURRENT_LIST_DIR}/TsuiGroupBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TsuiMemo.h
    ${CMAKE_CURRENT_LIST_DIR}/TsuiMemo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TXiButton.h
    ${CMAKE_CURRENT_LIST_DIR}/TXiButton.cpp
)

# Where fontconfig configures the system's fonts, start-up loads its configuration early.
find_package(Fontconfig QUIET)
if(Fontconfig_FOUND)
    target_link_libraries(controls PRIVATE Fontconfig::Fontconfig)
    target_compile_definitions(controls PRIVATE TV_HAVE_FONTCONFIG)
endif()

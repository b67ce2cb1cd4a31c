# TsuiForm and its title bar.
target_sources(controls PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TsuiForm.cpp ${CMAKE_CURRENT_LIST_DIR}/TsuiForm.h
    ${CMAKE_CURRENT_LIST_DIR}/TsuiTitleBar.cpp ${CMAKE_CURRENT_LIST_DIR}/TsuiTitleBar.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowEdges.cpp ${CMAKE_CURRENT_LIST_DIR}/WindowEdges.h
)
# The title-bar pictures and the application icon.
target_link_libraries(controls PUBLIC pictures)

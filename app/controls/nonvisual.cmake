target_sources(controls PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TOpenDialog.cpp ${CMAKE_CURRENT_LIST_DIR}/TOpenDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/TPopupMenu.h
    ${CMAKE_CURRENT_LIST_DIR}/TTimer.cpp ${CMAKE_CURRENT_LIST_DIR}/TTimer.h
)

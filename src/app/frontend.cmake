target_sources(zdgui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QtHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmTimedMessage.cpp
)

# The front end: its windows go into zdgui (so the GUI tests can drive them), its entry
# into the zephyrdeck program.
target_sources(zdgui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QtHost.h ${CMAKE_CURRENT_LIST_DIR}/QtHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsSignalWatcher.h ${CMAKE_CURRENT_LIST_DIR}/clsSignalWatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmMain.h ${CMAKE_CURRENT_LIST_DIR}/frmMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmMainDetails.h ${CMAKE_CURRENT_LIST_DIR}/frmMainDetails.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmMainNavigation.h ${CMAKE_CURRENT_LIST_DIR}/frmMainNavigation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmMainEmulators.h ${CMAKE_CURRENT_LIST_DIR}/frmMainEmulators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmMainLaunch.h ${CMAKE_CURRENT_LIST_DIR}/frmMainLaunch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmMainConfigure.h ${CMAKE_CURRENT_LIST_DIR}/frmMainConfigure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmMainMedia.h ${CMAKE_CURRENT_LIST_DIR}/frmMainMedia.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmMainIdentify.h ${CMAKE_CURRENT_LIST_DIR}/frmMainIdentify.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmMainHistory.h ${CMAKE_CURRENT_LIST_DIR}/frmMainHistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmMainPad.h ${CMAKE_CURRENT_LIST_DIR}/frmMainPad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmMainSetup.h ${CMAKE_CURRENT_LIST_DIR}/frmMainSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmMainUpdates.h ${CMAKE_CURRENT_LIST_DIR}/frmMainUpdates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmMainHelp.h ${CMAKE_CURRENT_LIST_DIR}/frmMainHelp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAbout.h ${CMAKE_CURRENT_LIST_DIR}/frmAbout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsCreditsArc.h ${CMAKE_CURRENT_LIST_DIR}/clsCreditsArc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmResEgg.h ${CMAKE_CURRENT_LIST_DIR}/frmResEgg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmSplash.h ${CMAKE_CURRENT_LIST_DIR}/frmSplash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmTimedMessage.h ${CMAKE_CURRENT_LIST_DIR}/frmTimedMessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modMain.h ${CMAKE_CURRENT_LIST_DIR}/modMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modQuietStart.h ${CMAKE_CURRENT_LIST_DIR}/modQuietStart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modRunningCopy.h ${CMAKE_CURRENT_LIST_DIR}/modRunningCopy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirstPaintAnnouncer.h
  ${CMAKE_CURRENT_LIST_DIR}/ListShownAnnouncer.h
)

add_executable(zephyrdeck ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(zephyrdeck PRIVATE zdgui)
install(TARGETS zephyrdeck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The launcher that takes a run over when the front end hands it off.
add_executable(zephyrdeck-launch ${CMAKE_CURRENT_LIST_DIR}/launcher/main.cpp)
target_link_libraries(zephyrdeck-launch PRIVATE zdgui)
install(TARGETS zephyrdeck-launch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The stand-in emulator the process tests start: it records what it was given and ends as told.
add_executable(zd_recorder ${CMAKE_CURRENT_SOURCE_DIR}/platform/programs/RecorderProgram.cpp)
add_dependencies(zd_tests_platform zd_recorder)
target_compile_definitions(zd_tests_platform PRIVATE
  ZD_RECORDER_PATH="$<TARGET_FILE:zd_recorder>")
# The sound output's tests look at SDL's audio state.
target_link_libraries(zd_tests_platform PRIVATE PkgConfig::SDL2)

# libFuzzer targets of the readers of outside files (on with ZD_FUZZ, clang only).
#
#   zd_fuzz_target(<name> [SEEDS <globs under the source folder>...] [OPTIONS <flags>...])
#
# builds tests/<folder>/fuzz/<name>.cpp (called from tests/<folder>/tests.cmake) into
# <build>/fuzz/<name>, lists its seed files in <build>/fuzz/<name>.seeds and its own libFuzzer
# flags in <build>/fuzz/<name>.options for scripts/run-fuzzers.sh, and adds a short run of it
# as a test of the label "fuzz".
set(ZD_FUZZ_SECONDS 5 CACHE STRING "Seconds each fuzz target runs as a test")

function(zd_fuzz_target name)
  if(NOT ZD_FUZZ)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SEEDS;OPTIONS")
  get_filename_component(folder ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)
  add_executable(${name} ${folder}/fuzz/${name}.cpp)
  target_include_directories(${name} PRIVATE ${folder}/fuzz ${PROJECT_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PRIVATE zdcore)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)

  set(seeds)
  foreach(pattern IN LISTS arg_SEEDS)
    file(GLOB found ${PROJECT_SOURCE_DIR}/${pattern})
    list(APPEND seeds ${found})
  endforeach()
  list(JOIN seeds "\n" seed_lines)
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${name}.seeds "${seed_lines}\n")
  list(JOIN arg_OPTIONS " " options)
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${name}.options "${options}\n")

  add_test(NAME Fuzz.${name}
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/run-fuzzers.sh --no-build
            --build-dir ${CMAKE_BINARY_DIR} --seconds ${ZD_FUZZ_SECONDS} ${name})
  set_tests_properties(Fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()

# A short fuzz run of every archive reader, when clang with libFuzzer is here (the script
# exits 77, a skip, when it is not). The build itself needs no clang. For a long run:
#   tests/archives/fuzz/run-fuzzers.sh --seconds 600
find_program(ZD_FUZZ_CLANGXX NAMES clang++-14 clang++)
if(ZD_FUZZ_CLANGXX)
  add_test(NAME ArchiveReaders.ShortFuzzRun
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/archives/fuzz/run-fuzzers.sh
            --seconds 5 --build-dir ${CMAKE_BINARY_DIR}/fuzz-archives)
  set_tests_properties(ArchiveReaders.ShortFuzzRun PROPERTIES
    ENVIRONMENT "CXX_FUZZ=${ZD_FUZZ_CLANGXX}" SKIP_RETURN_CODE 77 TIMEOUT 900 LABELS fuzz)
else()
  message(STATUS "clang++ not found: the archive readers' fuzz run is left out of the tests")
endif()

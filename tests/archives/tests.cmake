# The archive readers' fuzz targets (built with ZD_FUZZ, see cmake/Fuzzing.cmake; each runs
# for a few seconds as a test). For a long run: scripts/run-fuzzers.sh --seconds 600 FuzzZipNames
zd_fuzz_target(FuzzZipNames SEEDS tests/data/archives/*.zip
               tests/data/archives/test_read_format_zip_sfx)
zd_fuzz_target(FuzzRarNames SEEDS tests/data/archives/*.rar tests/data/archives/*.r0?)
zd_fuzz_target(FuzzArjNames SEEDS tests/data/archives/*.arj)
zd_fuzz_target(FuzzLzhNames SEEDS tests/data/archives/*.lzh tests/data/archives/*.lha)

# The extraction tests write their hostile archives with libarchive's own writer.
target_link_libraries(zd_tests_archives PRIVATE PkgConfig::LIBARCHIVE)
# The GUI test of opening an archive builds its archive the same way.
if(TARGET zd_tests_gui)
  target_sources(zd_tests_gui PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/archives/ExtractionFixtures.cpp)
  target_include_directories(zd_tests_gui PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/archives)
  target_link_libraries(zd_tests_gui PRIVATE PkgConfig::LIBARCHIVE)
endif()

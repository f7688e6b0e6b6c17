# Fuzz targets of the rom header readers and of folder database files (see cmake/Fuzzing.cmake).
zd_fuzz_target(FuzzRomHeaders SEEDS tests/data/roms/*.bin tests/data/roms/*.z64)
zd_fuzz_target(FuzzFolderDatabase)

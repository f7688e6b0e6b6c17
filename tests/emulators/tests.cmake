# Fuzz target of the setup data files (see cmake/Fuzzing.cmake).
zd_fuzz_target(FuzzSetupFiles)

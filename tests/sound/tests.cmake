# Fuzz target of sound scheme files, seeded with the shipped scheme (see cmake/Fuzzing.cmake).
zd_fuzz_target(FuzzSoundScheme SEEDS data/Sounds.zdData)

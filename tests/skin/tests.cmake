# Fuzz target of skin files, seeded with the shipped skins (see cmake/Fuzzing.cmake).
zd_fuzz_target(FuzzSkinFile SEEDS data/Visuals.ini data/Skins/*/*.skn)

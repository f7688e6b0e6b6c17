# Fuzz target of skin files, seeded with the shipped skins (see cmake/Fuzzing.cmake). Every key
# of a skin is looked up in the whole text, so short inputs keep the run quick; a saved skin
# takes long under the sanitizers on a busy machine, so one input may take 30 s.
zd_fuzz_target(FuzzSkinFile SEEDS data/Visuals.ini data/Skins/*/*.skn OPTIONS -max_len=3000 -timeout=30)

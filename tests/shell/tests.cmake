# Fuzz target of the four configuration-file styles (see cmake/Fuzzing.cmake).
zd_fuzz_target(FuzzConfigStyles)

#!/usr/bin/env bash
# Builds the core, zdtool and the Qt-free tests into build-asan/ with the address and
# undefined-behaviour sanitizers and runs them. With clang (and its libFuzzer) the same build
# holds a fuzz target for every reader of outside files, and each runs for a few seconds as a
# test of the label "fuzz"; without clang the build uses the default compiler and no fuzzer.
#
#   sanitize.sh [ctest arguments...]     e.g. sanitize.sh -LE fuzz
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build-asan

bash scripts/configure-sanitized.sh "$build_dir"
cmake --build "$build_dir" -j "$(nproc)"

# Leak checks only where LeakSanitizer can run (it cannot under some debuggers and sandboxes).
leaks=1
probe="$build_dir/leak-probe"
if ! echo 'int main() { return 0; }' | "${CC:-cc}" -x c -fsanitize=address - -o "$probe" 2>/dev/null ||
  ! ASAN_OPTIONS=detect_leaks=1 "$probe" >/dev/null 2>&1; then
  echo "LeakSanitizer does not work here: leak checks are off" >&2
  leaks=0
fi
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=$leaks:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" --timeout 900 "$@"

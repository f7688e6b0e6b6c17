#!/usr/bin/env bash
# Configures a build folder (default build-asan/) for the core, zdtool and the Qt-free tests
# with the address and undefined-behaviour sanitizers; with clang and its libFuzzer also the
# readers' fuzz targets. A folder configured before is left as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build-asan}"
[ -f "$build_dir/CMakeCache.txt" ] && exit 0
compilers=()
fuzz=OFF
# Little optimisation and line tables only: the build stays quick and stacks stay readable.
debug_info=-g1
if bash scripts/fuzz-toolchain.sh; then
  compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  fuzz=ON
  debug_info=-gline-tables-only
else
  echo "the fuzz targets are left out" >&2
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${compilers[@]}" \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 $debug_info" -DCMAKE_C_FLAGS_DEBUG="-O1 $debug_info" \
  -DZD_SANITIZE=ON -DZD_FUZZ=$fuzz -DZD_WITH_GUI=OFF -DZD_WITH_BENCH=OFF >/dev/null

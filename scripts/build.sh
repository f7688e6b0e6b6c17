#!/usr/bin/env bash
# Installs what is missing, then builds into build/: everything, or only the targets named.
# The build folder is configured once; later builds let the build tool configure it again
# when a CMake file or a source folder's list of files has changed.
#
#   build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if [ $# -gt 0 ]; then
  cmake --build build --target "$@"
else
  cmake --build build
fi

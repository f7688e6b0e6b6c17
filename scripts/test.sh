#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy QTWEBENGINE_DISABLE_SANDBOX=1
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600

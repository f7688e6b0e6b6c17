#!/usr/bin/env bash
# Builds everything and runs every test; then the core and its tests once more under the
# address and undefined-behaviour sanitizers with the readers' fuzz runs (scripts/sanitize.sh),
# and the layout check of the sources. Fails when any of the three fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy QTWEBENGINE_DISABLE_SANDBOX=1
status=0
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600 || status=1
bash scripts/sanitize.sh || status=1
bash scripts/check-format.sh || status=1
exit $status

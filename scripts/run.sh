#!/usr/bin/env bash
# Builds the front end, zdtool and the keyboard plug-in (nothing else) and starts the front
# end. Without --home it opens a demo home that is made afresh under build/demo-home, with a
# folder of our own sample roms.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh zephyrdeck zdtool snes9x-keyplug
args=("$@")
if [[ " $* " != *" --home "* ]]; then
  build/src/app/zdtool demo-home build/demo-home >/dev/null 2>&1 || true
  args=(--home "$PWD/build/demo-home" "${args[@]}")
fi
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
exec build/src/app/zephyrdeck "${args[@]}"

#!/usr/bin/env bash
# Builds everything and starts the front end. Without --home it opens a demo home that is
# made afresh under build/demo-home, with a folder of our own sample roms.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -x build/src/app/zephyrdeck ]; then
  args=("$@")
  if [[ " $* " != *" --home "* ]]; then
    [ -x build/src/app/zdtool ] && build/src/app/zdtool demo-home build/demo-home >/dev/null 2>&1 || true
    args=(--home "$PWD/build/demo-home" "${args[@]}")
  fi
  [ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
  exec build/src/app/zephyrdeck "${args[@]}"
fi
exec build/src/app/zdtool "${@:---help}"

#!/usr/bin/env bash
# Plants one layering fault at a time in a small made-up project and expects check-layers.sh
# to name it; the same project without a fault must pass.
set -uo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check-layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

# A clean project: a core file in each layer, a window beside the core in skin/, and folders
# whose arrows run one way: browser/ -> emulators/, plugins/ -> launch/ -> skin/ -> widgets/,
# details/ -> skin/.
make_project() {
  local dir="$1"
  rm -rf "$dir"
  mkdir -p "$dir/src/shell" "$dir/src/platform" "$dir/src/browser" "$dir/src/details" \
    "$dir/src/skin" "$dir/src/app/zdtool" "$dir/src/emulators" "$dir/src/widgets" \
    "$dir/src/launch" "$dir/src/plugins"
  printf 'zd_core_sources(\n  Paths.cpp\n)\n' >"$dir/src/shell/CMakeLists.txt"
  printf 'zd_core_sources(Mounts.cpp)\n' >"$dir/src/platform/CMakeLists.txt"
  printf 'zd_core_sources(\n  Scan.cpp\n)\n' >"$dir/src/browser/CMakeLists.txt"
  printf 'zd_core_sources(Page.cpp)\n' >"$dir/src/details/CMakeLists.txt"
  printf 'zd_core_sources(Skin.cpp)\nzd_gui_sources(Button.cpp)\n' >"$dir/src/skin/CMakeLists.txt"
  printf '#pragma once\n#include <string>\n' >"$dir/src/shell/Paths.h"
  printf '#include "shell/Paths.h"\n' >"$dir/src/shell/Paths.cpp"
  printf '#include "shell/Paths.h"\n' >"$dir/src/platform/Mounts.cpp"
  printf '#include "platform/Mounts.h"\n#include "shell/Paths.h"\n' >"$dir/src/browser/Scan.cpp"
  printf '#pragma once\n' >"$dir/src/platform/Mounts.h"
  printf '#include "browser/Scan.h"\n' >"$dir/src/details/Page.cpp"
  printf '#pragma once\n#include "shell/Paths.h"\n' >"$dir/src/browser/Scan.h"
  printf '#pragma once\n#include <vector>\n' >"$dir/src/skin/Skin.h"
  printf '#include "skin/Skin.h"\n' >"$dir/src/skin/Skin.cpp"
  printf '#pragma once\n#include <QWidget>\n#include "skin/Skin.h"\n' >"$dir/src/skin/Button.h"
  printf '#include "skin/Button.h"\n#include <QPainter>\n' >"$dir/src/skin/Button.cpp"
  printf '#include "browser/Scan.h"\n' >"$dir/src/app/zdtool/Tool.cpp"
  printf '#pragma once\n#include "shell/Paths.h"\n' >"$dir/src/emulators/Data.h"
  printf '#include "emulators/Data.h"\n' >"$dir/src/browser/Open.cpp"
  printf '#pragma once\n' >"$dir/src/widgets/Colours.h"
  printf '#include "widgets/Colours.h"\n' >"$dir/src/skin/Frame.cpp"
  printf '#pragma once\n' >"$dir/src/details/Page.h"
  printf '#include "skin/Skin.h"\n' >"$dir/src/details/Show.cpp"
  printf '#pragma once\n' >"$dir/src/launch/Start.h"
  printf '#include "skin/Skin.h"\n' >"$dir/src/launch/Start.cpp"
  printf '#pragma once\n#include "launch/Start.h"\n' >"$dir/src/plugins/Run.h"
}

# name | file to change | line appended | text the report must hold ("" for a clean run)
cases=(
  "clean project||| "
  "shell includes the browser|src/shell/Paths.h|#include \"browser/Scan.h\"|src/shell/Paths.h:3: the shell and platform layers may not include browser/Scan.h"
  "platform includes the details|src/platform/Mounts.cpp|#include \"details/Page.h\"|src/platform/Mounts.cpp:2: the shell and platform layers may not include details/Page.h"
  "browser includes the details|src/browser/Scan.h|#include \"details/Page.h\"|src/browser/Scan.h:3: the rom browser may not include details/Page.h"
  "core file includes Qt|src/details/Page.cpp|#include <QString>|src/details/Page.cpp:2: core code may not include <QString>"
  "core header includes Qt|src/platform/Mounts.h|#include <QtCore/QDir>|src/platform/Mounts.h:2: core code may not include <QtCore/QDir>"
  "core file reaches Qt through a window header|src/skin/Skin.cpp|#include \"skin/Button.h\"|src/skin/Button.h:2: core code may not include <QWidget>"
  "widgets include the skin|src/widgets/Colours.h|#include \"skin/Skin.h\"|src/widgets/Colours.h:2: widgets/ may include only shell/ and platform/, not skin/Skin.h"
  "emulators include the plug-ins|src/emulators/Data.h|#include \"plugins/Run.h\"|src/emulators/Data.h:3: emulators/ may include only shell/ and platform/, not plugins/Run.h"
  "emulators include the browser, which includes them|src/emulators/Data.h|#include \"browser/Scan.h\"|src/browser/Open.cpp:1: browser/ may not include emulators/Data.h: emulators/ already reaches browser/ (emulators/ -> browser/)"
  "skin includes the details pane, which includes the skin|src/skin/Skin.h|#include \"details/Page.h\"|src/details/Show.cpp:1: details/ may not include skin/Skin.h: skin/ already reaches details/ (skin/ -> details/)"
  "a loop through three folders|src/skin/Skin.h|#include \"plugins/Run.h\"|src/skin/Skin.h:3: skin/ may not include plugins/Run.h: plugins/ already reaches skin/ (plugins/ -> launch/ -> skin/)"
  "zdtool includes Qt|src/app/zdtool/Tool.cpp|#include <QCoreApplication>|src/app/zdtool/Tool.cpp:2: core code may not include <QCoreApplication>"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name file line expected <<<"$entry"
  project="$work/project"
  make_project "$project"
  [ -n "$file" ] && printf '%s\n' "$line" >>"$project/$file"
  output="$(bash "$check" "$project" 2>&1)"
  status=$?
  if [ -z "${expected// /}" ]; then
    if [ "$status" -ne 0 ]; then
      echo "FAIL: $name: expected a pass, got:" >&2
      echo "$output" >&2
      failed=1
    fi
  elif [ "$status" -eq 0 ] || ! grep -qF -- "$expected" <<<"$output"; then
    echo "FAIL: $name: expected \"$expected\", got (status $status):" >&2
    echo "$output" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "check-layers-test: every planted fault was found"
exit "$failed"

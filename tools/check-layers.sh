#!/usr/bin/env bash
# Checks that the source folders keep to their layers:
#  - src/shell/ and src/platform/ include nothing from the folders above them;
#  - src/widgets/ (what any window may use) and src/emulators/ (the emulator and group tables)
#    include only the shell and platform layers;
#  - the rom browser (src/browser/) does not include the details pane (src/details/);
#  - no two folders reach each other: a folder never includes one that already includes it,
#    directly or through other folders;
#  - no core file (a source of the zdcore library or of zdtool, or a project header one of
#    them includes, directly or not) includes a Qt header.
# Usage: check-layers.sh [project folder]. Prints each offending include and exits with 1.
set -euo pipefail
root="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
cd "$root"
failures=0

complain() {
  echo "$1" >&2
  failures=$((failures + 1))
}

# "file:line:included path" for every quoted project include of the given files.
project_includes() {
  grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$@" 2>/dev/null |
    sed -E 's/^([^:]*):([0-9]+):[^"]*"([^"]*)".*/\1:\2:\3/' || true
}

# The base layers include only each other.
while IFS= read -r hit; do
  [ -n "$hit" ] || continue
  included="${hit##*:}"
  case "$included" in
    shell/* | platform/*) ;;
    */*) complain "${hit%:*}: the shell and platform layers may not include $included" ;;
  esac
done < <(project_includes $(find src/shell src/platform -name '*.h' -o -name '*.cpp' 2>/dev/null))

# The widgets and the emulator tables sit just above the base layers.
for folder in widgets emulators; do
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    included="${hit##*:}"
    case "$included" in
      shell/* | platform/* | "$folder"/*) ;;
      */*) complain "${hit%:*}: $folder/ may include only shell/ and platform/, not $included" ;;
    esac
  done < <(project_includes $(find "src/$folder" -name '*.h' -o -name '*.cpp' 2>/dev/null))
done

# The rom browser does not know the details pane.
while IFS= read -r hit; do
  [ -n "$hit" ] || continue
  included="${hit##*:}"
  case "$included" in
    details/*) complain "${hit%:*}: the rom browser may not include $included" ;;
  esac
done < <(project_includes $(find src/browser -name '*.h' -o -name '*.cpp' 2>/dev/null))

# No folder cycle. The arrows between folders, each with the includes that make it.
declare -A arrows=()
declare -A arrow_hits=()
while IFS= read -r hit; do
  [ -n "$hit" ] || continue
  file="${hit%%:*}"
  included="${hit##*:}"
  from="${file#src/}"
  from="${from%%/*}"
  to="${included%%/*}"
  [ "$included" != "$to" ] && [ "$from" != "$to" ] && [ -e "src/$included" ] || continue
  arrows["$from"]+=" $to"
  arrow_hits["$from $to"]+="${hit}"$'\n'
done < <(project_includes $(find src -name '*.h' -o -name '*.cpp' 2>/dev/null))

# The folders from `from` to `to` along the arrows ("a/ -> b/ -> c/"), or nothing.
path_between() {
  local from="$1" to="$2" next folder
  declare -A came_from=(["$from"]="")
  local queue=("$from")
  while [ ${#queue[@]} -gt 0 ]; do
    folder="${queue[0]}"
    queue=("${queue[@]:1}")
    if [ "$folder" = "$to" ]; then
      local path="$to/"
      while [ "$folder" != "$from" ]; do
        folder="${came_from[$folder]}"
        path="$folder/ -> $path"
      done
      echo "$path"
      return
    fi
    for next in ${arrows[$folder]:-}; do
      if [ -z "${came_from[$next]+set}" ]; then
        came_from["$next"]="$folder"
        queue+=("$next")
      fi
    done
  done
}

for pair in "${!arrow_hits[@]}"; do
  from="${pair% *}"
  to="${pair#* }"
  back="$(path_between "$to" "$from")"
  [ -n "$back" ] || continue
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    complain "${hit%:*}: $from/ may not include ${hit##*:}: $to/ already reaches $from/ ($back)"
  done <<<"${arrow_hits[$pair]}"
done

# The core's files: what each folder's CMakeLists.txt hands to zd_core_sources(...), and
# zdtool's own sources.
core_files=()
for list in src/*/CMakeLists.txt; do
  folder="$(dirname "$list")"
  for name in $(awk '
      /zd_core_sources\(/ { inside = 1; sub(/.*zd_core_sources\(/, "") }
      inside { line = $0; if (sub(/\).*/, "", line)) inside = 0; print line }' "$list"); do
    core_files+=("$folder/$name")
  done
done
for tool in src/app/zdtool/*.cpp; do
  [ -e "$tool" ] && core_files+=("$tool")
done

# Follows the project headers they include, each one once.
declare -A seen=()
queue=()
for file in "${core_files[@]}"; do
  [ -e "$file" ] || continue
  seen["$file"]=1
  queue+=("$file")
done
while [ ${#queue[@]} -gt 0 ]; do
  file="${queue[0]}"
  queue=("${queue[@]:1}")
  while IFS= read -r qt; do
    [ -n "$qt" ] && complain "$file:${qt%%:*}: core code may not include ${qt#*:}"
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Q[A-Za-z]|Qt[A-Za-z]*/)' \
    "$file" | sed -E 's/^([0-9]+):[^<]*<([^>]*)>.*/\1:<\2>/' || true)
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    header="src/${hit##*:}"
    if [ -e "$header" ] && [ -z "${seen[$header]:-}" ]; then
      seen["$header"]=1
      queue+=("$header")
    fi
  done < <(project_includes "$file")
done

if [ "$failures" -gt 0 ]; then
  echo "check-layers: $failures include(s) break the layers" >&2
  exit 1
fi
echo "check-layers: the layers hold (${#seen[@]} core files checked)"

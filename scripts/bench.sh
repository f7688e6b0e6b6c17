#!/usr/bin/env bash
# Builds and runs every benchmark named in bench/goals.txt and prints one line per figure: its
# value, its goal and "ok" or "over" ("missing" when the benchmark printed no such line).
# Exits non-zero when a figure is over its goal or missing. Each program's whole output is
# kept in BUILD/bench-results/. Timings vary with the machine's load: run it on a quiet one.
#
#   bench.sh [BUILD]      BUILD is the build folder, build/ by default
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
goals=bench/goals.txt
results="$build/bench-results"
mkdir -p "$results"

# The goals: "program | text of its line | unit | goal | baseline", "#" starts a comment.
mapfile -t lines < <(grep -v '^[[:space:]]*\(#\|$\)' "$goals")
field() { echo "$1" | awk -F'|' -v n="$2" '{ gsub(/^[ \t]+|[ \t]+$/, "", $n); print $n }'; }
programs=()
for line in "${lines[@]}"; do
  program="$(field "$line" 1)"
  [[ " ${programs[*]} " == *" $program "* ]] || programs+=("$program")
done

cmake --build "$build" --target "${programs[@]}" >"$results/build.txt" 2>&1 ||
  { cat "$results/build.txt" >&2; exit 1; }
for program in "${programs[@]}"; do
  echo "running $program" >&2
  "$build/bench/$program" >"$results/$program.txt" 2>&1 || echo "$program failed" >&2
done

status=0
for line in "${lines[@]}"; do
  program="$(field "$line" 1)" text="$(field "$line" 2)" unit="$(field "$line" 3)"
  goal="$(field "$line" 4)"
  # The figure is the first number its unit follows: "1.25x", "0.150 s", "120 MB".
  case "$unit" in
    x) pattern='(?<![\w.])[0-9]+(\.[0-9]+)?(?=x\b)' ;;
    *) pattern="(?<![\\w.])[0-9]+(\\.[0-9]+)?(?= $unit\\b)" ;;
  esac
  printed="$(grep -F -- "$text" "$results/$program.txt" | head -n 1 || true)"
  value="$(echo "$printed" | grep -oP -- "$pattern" | head -n 1 || true)"
  if [ -z "$value" ]; then
    verdict=missing
    status=1
  elif awk -v v="$value" -v g="$goal" 'BEGIN { exit !(v <= g) }'; then
    verdict=ok
  else
    verdict=over
    status=1
  fi
  [ "$unit" = x ] && shown="${value:-?}x, goal ${goal}x" || shown="${value:-?} $unit, goal $goal $unit"
  printf '%-7s %-24s %s\n' "$verdict" "$shown" "$text"
done
exit "$status"

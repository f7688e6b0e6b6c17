#!/usr/bin/env bash
# Runs the libFuzzer targets of the readers of outside files (tests/*/fuzz/, built with the
# address and undefined-behaviour sanitizers into build-asan/) for a while each. A crash, a
# read outside the input, an endless walk (no answer within 5 s) or a broken rule of the
# target stops the run and fails the script.
#
#   run-fuzzers.sh [--seconds N] [--build-dir DIR] [--no-build] [--list] [target ...]
#
# Without targets every one runs. Each keeps its corpus in DIR/fuzz/corpus-<target>; its seeds
# are the files DIR/fuzz/<target>.seeds lists and the samples the target builds itself, and
# DIR/fuzz/<target>.options holds libFuzzer flags of its own.
# Exit 0: no finding; 1: a finding (the input is saved in DIR/fuzz/findings); 77: no clang with
# libFuzzer here (skipped).
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
seconds=60
build_dir="$source_dir/build-asan"
build=1
list=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --build-dir) build_dir="$2"; shift 2 ;;
    --no-build) build=0; shift ;;
    --list) list=1; shift ;;
    -*) echo "usage: $0 [--seconds N] [--build-dir DIR] [--no-build] [--list] [target ...]" >&2
        exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

if [ $build -eq 1 ]; then
  bash "$source_dir/scripts/fuzz-toolchain.sh" || exit 77
  bash "$source_dir/scripts/configure-sanitized.sh" "$build_dir"
fi
fuzz_dir="$build_dir/fuzz"
if ! ls "$fuzz_dir"/*.seeds >/dev/null 2>&1; then
  echo "no fuzz targets in $build_dir (configured without clang?): fuzz run skipped" >&2
  exit 77
fi
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in "$fuzz_dir"/*.seeds; do targets+=("$(basename "${seeds%.seeds}")"); done
fi
if [ $list -eq 1 ]; then
  printf '%s\n' "${targets[@]}"
  exit 0
fi
for target in "${targets[@]}"; do
  if [ ! -f "$fuzz_dir/$target.seeds" ]; then
    echo "no fuzz target $target (see --list)" >&2
    exit 2
  fi
done
[ $build -eq 1 ] && cmake --build "$build_dir" --target "${targets[@]}"

status=0
mkdir -p "$fuzz_dir/findings"
for target in "${targets[@]}"; do
  corpus="$fuzz_dir/corpus-$target"
  mkdir -p "$corpus"
  seeds="$(grep -v '^$' "$fuzz_dir/$target.seeds" | paste -sd, || true)"
  options=()
  [ -f "$fuzz_dir/$target.options" ] && read -r -a options <"$fuzz_dir/$target.options"
  log="$fuzz_dir/$target.log"
  echo "fuzzing $target for ${seconds}s"
  if ! (cd "$fuzz_dir/findings" && ZD_FUZZ_SEED_DIR="$corpus" "$fuzz_dir/$target" "$corpus" \
        ${seeds:+-seed_inputs="$seeds"} -max_total_time="$seconds" -timeout=5 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 ${options[@]+"${options[@]}"} \
        >"$log" 2>&1); then
    echo "FINDING in $target; log: $log" >&2
    tail -40 "$log" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units' "$log" | tail -1 || true
  fi
done
exit $status

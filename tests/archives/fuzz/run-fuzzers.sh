#!/usr/bin/env bash
# Builds a libFuzzer target for each archive reader with clang (address and undefined-behaviour
# sanitizers) and runs each for a while. A crash, a read outside the input, an endless walk
# (no answer within 5 s) or a broken rule of FuzzNames.h stops the run and fails the script.
#
#   run-fuzzers.sh [--seconds N] [--build-dir DIR] [zip|rar|arj|lzh ...]
#
# Exit 0: no finding; 1: a finding (the input is saved in the build folder); 77: no clang
# with libFuzzer here (skipped).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../../.." && pwd)"
testdata="$source_dir/tests/data/archives"
seconds=60
build_dir="$source_dir/build/fuzz-archives"
readers=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --build-dir) build_dir="$2"; shift 2 ;;
    zip|rar|arj|lzh) readers+=("$1"); shift ;;
    *) echo "usage: $0 [--seconds N] [--build-dir DIR] [zip|rar|arj|lzh ...]" >&2; exit 2 ;;
  esac
done
[ ${#readers[@]} -eq 0 ] && readers=(zip rar arj lzh)

cxx="${CXX_FUZZ:-$(command -v clang++-14 || command -v clang++ || true)}"
if [ -z "$cxx" ]; then
  echo "no clang++: fuzz run skipped" >&2
  exit 77
fi
mkdir -p "$build_dir"
build_dir="$(cd "$build_dir" && pwd)"
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    "$cxx" -x c++ -fsanitize=fuzzer - -o "$build_dir/probe" 2>/dev/null; then
  echo "$cxx cannot link libFuzzer (libclang-rt-14-dev missing?): fuzz run skipped" >&2
  exit 77
fi

flags=(-std=c++20 -g -O1 -I"$source_dir/src" -I"$here"
       -fsanitize=address,undefined -fno-sanitize-recover=undefined)
library_sources=(
  "$source_dir/src/archives/ArchiveSource.cpp"
  "$source_dir/src/archives/modZipNames.cpp"
  "$source_dir/src/archives/modRarNames.cpp"
  "$source_dir/src/archives/modArjNames.cpp"
  "$source_dir/src/archives/modLzhNames.cpp"
  "$source_dir/src/shell/TextEncoding.cpp"
  "$source_dir/src/shell/ZdError.cpp"
  "$source_dir/src/shell/modRegularFile.cpp"
)

# The headers the sources above include.
headers=("$source_dir"/src/archives/*.h "$source_dir/src/shell/TextEncoding.h"
         "$source_dir/src/shell/ZdError.h" "$source_dir/src/shell/modRegularFile.h" "$here"/*.h)

# Compiles a source to an object unless the object is newer than the source and the headers.
compile() {
  local source="$1" object="$build_dir/obj/$(basename "${1%.cpp}").o" input
  mkdir -p "$build_dir/obj"
  if [ -f "$object" ]; then
    local stale=0
    for input in "$source" "${headers[@]}"; do
      [ "$input" -nt "$object" ] && stale=1 && break
    done
    if [ $stale -eq 0 ]; then
      echo "$object"
      return
    fi
  fi
  "$cxx" "${flags[@]}" -fsanitize=fuzzer-no-link -c "$source" -o "$object"
  echo "$object"
}

objects=()
for source in "${library_sources[@]}"; do objects+=("$(compile "$source")"); done

status=0
for reader in "${readers[@]}"; do
  name="Fuzz${reader^}Names"
  target_object="$(compile "$here/$name.cpp")"
  relink=0
  for input in "$target_object" "${objects[@]}"; do
    [ "$input" -nt "$build_dir/$name" ] && relink=1
  done
  [ -f "$build_dir/$name" ] || relink=1
  [ $relink -eq 1 ] && "$cxx" "${flags[@]}" -fsanitize=fuzzer "$target_object" "${objects[@]}" -o "$build_dir/$name"

  case "$reader" in
    zip) pattern='*.zip' ; extra='test_read_format_zip_sfx' ;;
    rar) pattern='*.rar' ; extra='' ;;
    arj) pattern='*.arj' ; extra='' ;;
    lzh) pattern='*.l[zh][ha]' ; extra='' ;;
  esac
  seeds=$(cd "$testdata" 2>/dev/null && ls $pattern $extra 2>/dev/null | sed "s|^|$testdata/|" | paste -sd, || true)
  corpus="$build_dir/corpus-$reader"
  mkdir -p "$corpus" "$build_dir/findings"
  log="$build_dir/$name.log"
  echo "fuzzing the $reader reader for ${seconds}s"
  if ! (cd "$build_dir/findings" && "$build_dir/$name" "$corpus" ${seeds:+-seed_inputs="$seeds"} \
        -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 >"$log" 2>&1); then
    echo "FINDING in the $reader reader; log: $log" >&2
    tail -40 "$log" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$log" | tail -1 || true
  fi
done
exit $status

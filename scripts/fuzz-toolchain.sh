#!/usr/bin/env bash
# Says whether clang++ here can build libFuzzer targets (exit 0) or not (exit 1, with why).
set -euo pipefail
if ! command -v clang++ >/dev/null; then
  echo "no clang++ here" >&2
  exit 1
fi
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
  clang++ -x c++ -fsanitize=fuzzer,address,undefined - -o "$probe/probe" 2>/dev/null; then
  echo "clang++ cannot link libFuzzer (libclang-rt-14-dev missing?)" >&2
  exit 1
fi

#!/usr/bin/env bash
# Fails naming every tracked .cpp and .h file whose layout differs from the root .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
format="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$format" ]; then
  echo "clang-format-14 is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
# One run over all files; each misplaced line is reported as "file:line:col: error: ...".
unformatted="$(git ls-files -z -- '*.cpp' '*.h' |
  xargs -0 "$format" --style=file --dry-run --Werror 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u || true)"
if [ -n "$unformatted" ]; then
  echo "Not formatted as .clang-format says (run: $format -i FILE):" >&2
  echo "$unformatted" | sed 's/^/  /' >&2
  exit 1
fi
echo "all tracked .cpp and .h files are formatted"

#!/usr/bin/env bash
# Regenerates every picture and sound in data/ from the scripts beside this file.
# Needs python3, rsvg-convert (librsvg2-bin), optipng and the DejaVu fonts; the build
# itself needs none of them, since the results are committed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
data="${1:-$here/../../data}"
cd "$here"
python3 icons.py "$data/Icons"
python3 emblem.py "$data"
[ -f skins.py ] && python3 skins.py "$data"
[ -f sounds.py ] && python3 sounds.py "$data/Sounds"
echo "artwork written to $data"

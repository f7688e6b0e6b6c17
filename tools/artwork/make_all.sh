#!/usr/bin/env bash
# Regenerates every picture and sound in data/ from the scripts beside this file.
# Needs python3, rsvg-convert (librsvg2-bin), optipng and the DejaVu fonts; the build
# itself needs none of them, since the results are committed. To judge the results by eye:
#   python3 mockup.py DATA OUTDIR        (whole main window per skin, with sample content)
#   python3 contact_sheet.py ICONS OUT.png  (all built-in pictures on dark and light)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
data="${1:-$here/../../data}"
cd "$here"
python3 icons.py "$data/Icons"
python3 emblem.py "$data"
python3 skins.py "$data"
python3 sounds.py "$data"
python3 keyplug.py "$here/../../src/keyplug/pictures"
python3 wizard.py "$data"  # after skins.py: it adds its sections to the skin files
python3 arcade_scan.py "$data"  # likewise
python3 updates_board.py "$data"  # likewise
python3 objprop.py "$data"  # likewise
python3 helpwindows.py "$data"  # likewise
echo "artwork written to $data"

#!/bin/sh
# Copies the details pane's templates and stylesheet of the default skin (data/web/) into every
# skin folder under data/Skins/. Each skin keeps its own palette.css, which sets the colours.
set -eu
data="$(cd "$(dirname "$0")/../../data" && pwd)"
for skin in "$data"/Skins/*/; do
  mkdir -p "$skin/web"
  cp "$data"/web/*.htm "$data"/web/zephyrdeck.css "$skin/web/"
  [ -f "$skin/web/palette.css" ] || cp "$data/web/palette.css" "$skin/web/"
done

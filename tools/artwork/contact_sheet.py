#!/usr/bin/env python3
"""Lays the built-in pictures out on dark and light strips, for checking them by eye."""
import os
import sys

from svgkit import Svg, embed_png, render


def main(icon_dir, out_png, scale=2):
    cols = 24
    cell = 44 * scale
    s = Svg(cols * cell, 4 * cell)
    rows = [("#000000", False), ("#f3f5f8", False), ("#000000", True), ("#f3f5f8", True)]
    for r, (bg, small) in enumerate(rows):
        s.add(f'<rect x="0" y="{r * cell}" width="{cols * cell}" height="{cell}" fill="{bg}"/>')
        for i in range(24):
            n = i + 1 + (100 if small else 0)
            size = (20 if small else 40) * scale
            x = i * cell + (cell - size) / 2
            y = r * cell + (cell - size) / 2
            s.add(f'<image x="{x}" y="{y}" width="{size}" height="{size}" style="image-rendering:pixelated" '
                  f'href="{embed_png(os.path.join(icon_dir, f"{n}.png"))}"/>')
    render(s.text(), out_png)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 2)

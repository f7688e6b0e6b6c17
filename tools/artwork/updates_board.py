#!/usr/bin/env python3
"""Draws the updates board's window picture for each skin and names it in the skin's settings
([frmUpdates] Picture). Run after skins.py, which writes the settings files anew.

The places match src/details/modUpdatesLayout.h: title strip 0-40 (the drag area), the page
well (12, 52, 576 x 328), the status line (18, 394, 364 x 32) and the wells of "Options"
(404, 396, 88 x 28) and "OK" (500, 396, 88 x 28)."""
import os
import sys

from skins import rrect, well
from svgkit import render
from wizard import finish_window, titled_window, write_pictures

W, H = 600, 440
PAGE = (12, 52, 576, 328)
STATUS = (18, 394, 364, 32)
BUTTONS = [(404, 396, 88, 28), (500, 396, 88, 28)]
FILE = "updates.png"
SECTION = "frmUpdates"


def news_glyph(c):
    """A folded news sheet with a signal arc: news from the network, on a 24-unit canvas."""
    return (f'<g fill="none" stroke="{c}" stroke-width="1.8" stroke-linejoin="round" stroke-linecap="round">'
            '<path d="M4 5h12v14H6a2 2 0 0 1-2-2z"/><path d="M16 9h3v8a2 2 0 0 1-2 2"/>'
            '<path d="M7 9h6M7 12h6M7 15h4"/></g>'
            f'<path d="M18.5 2.5a4 4 0 0 1 3 3" fill="none" stroke="{c}" stroke-width="1.6" stroke-linecap="round"/>')


def picture(p):
    s = titled_window(p, W, H, "Updates board", "ZEPHYRDECK NEWS")
    k = 20 / 24
    s.add(f'<g transform="translate({W - 164} 10) scale({k})">' + news_glyph(s.lin(*p.glyph)) + '</g>')
    well(s, p, PAGE, p.well, 8)
    # the status line sits on a faint strip with an accent tick at its left
    x, y, w, h = STATUS
    s.add(rrect(x - 10 + .5, y + .5, w + 10, h - 1, 6, p.panel, p.panel_edge, 1, 'opacity=".9"'),
          f'<rect x="{x - 6}" y="{y + 7}" width="2.5" height="{h - 14}" rx="1.2" '
          f'fill="{s.lin(*p.accent, x2=0, y2=1)}"/>')
    return finish_window(s, p, W, H, BUTTONS)


def main(data_dir):
    write_pictures(data_dir, SECTION, FILE, picture)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../data"))

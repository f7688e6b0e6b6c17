#!/usr/bin/env python3
"""Draws the object properties window's picture for each skin and names it in the skin's
settings ([frmObjProp] Picture). Run after skins.py, which writes the settings files anew.

The window is 299 x 400. Its white bold labels sit above the controls of two columns: the
left one (object, font, picture, caption, alignment) from x 18 to 137, the right one
(colours at the top, then top, left, height, width) from x 176 to 279; the stay-on-top pin at
(272, 6) in the title strip and OK at (237, 372). Both columns lie on dark panels in every
skin, so the labels read on them; the title strip is free to drag the window."""
import os
import sys

from emblem import FONT, emblem, wind_lines
from skins import DAYLIGHT, EMBER, MIDNIGHT, rrect, well
from svgkit import Svg, render
from wizard import write_pictures

W, H = 299, 400
TITLE = 40
LEFT = (8, 46, 138, 314)
COLOURS = (166, 46, 124, 80)
PLACE = (166, 134, 124, 178)
OK = (235, 370, 59, 27)
FILE = "objprop.png"
SECTION = "frmObjProp"


def body_colours(p):
    """The window's body and its panels: dark in every skin, under white labels."""
    if p.light:
        return "#1e2a44", "#14213d", "#2f4368"
    return p.bg, p.panel, p.panel_edge


def picture(p):
    body, panel_fill, edge = body_colours(p)
    s = Svg(W, H)
    s.add(f'<rect width="{W}" height="{H}" fill="{body}"/>')
    wind_lines(s, W, H, p.wind, 0.10)
    s.add(f'<rect width="{W}" height="{TITLE}" fill="{s.lin(*p.title)}"/>',
          f'<rect y="{TITLE}" width="{W}" height="1.5" fill="{s.lin(*p.accent, x2=1, y2=0)}"/>')
    emblem(s, 10, 8, 24, shadow=False, colours=p.emblem)
    s.add(f'<text x="40" y="25" font-family="{FONT}" font-size="13" font-weight="bold" fill="{p.text}">'
          f'Object properties</text>')
    for x, y, w, h in (LEFT, COLOURS, PLACE):
        s.add(rrect(x + .5, y + .5, w - 1, h - 1, 7, panel_fill, edge, 1))
    s.add(f'<text x="{LEFT[0] + 2}" y="{OK[1] + 17}" font-family="{FONT}" font-size="8" '
          f'fill="#9fb0cc">Ctrl+arrows move · Shift+arrows size</text>')
    well(s, p, OK, panel_fill, 6)
    s.add(rrect(.5, .5, W - 1, H - 1, 0, "none", edge))
    return s.text()


def main(data_dir):
    write_pictures(data_dir, SECTION, FILE, picture)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data"))

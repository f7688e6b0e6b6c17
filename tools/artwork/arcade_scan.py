#!/usr/bin/env python3
"""Draws the arcade scan-file window's picture for each skin and names it in the skin's
settings ([frmArcadeScan] Picture). Run after skins.py, which writes the settings files anew.

The places match src/arcade/modArcadeScanLayout.h: title strip 0-40, the list's well
(20, 80, 360 x 186) and the wells of "File..." (20, 286, 90 x 28), "Cancel" (198, 286, 86 x 28)
and "OK" (294, 286, 86 x 28)."""
import os
import sys

import glyphs
from emblem import wind_lines
from skins import well
from svgkit import Svg
from wizard import finish_window, title_strip_over, write_pictures

W, H = 400, 330
LIST = (20, 80, 360, 186)
BUTTONS = [(20, 286, 90, 28), (198, 286, 86, 28), (294, 286, 86, 28)]
FILE = "arcadescan.png"
SECTION = "frmArcadeScan"


def picture(p):
    s = Svg(W, H)
    s.add(f'<rect width="{W}" height="{H}" fill="{p.bg}"/>')
    wind_lines(s, W, H, p.wind, 0.10 if not p.light else 0.14)
    title_strip_over(s, p, W, "Arcade Auto-Scan")
    # the list of scan files, a faint stick and magnifier in its lower corner
    well(s, p, LIST, p.well, 8)
    x0, y0, w, h = LIST
    k = 54 / 24
    s.add(f'<g opacity=".16" transform="translate({x0 + w - 128} {y0 + h - 64}) scale({k})">'
          + glyphs.joystick(s.lin(*p.glyph)) + '</g>',
          f'<g opacity=".16" transform="translate({x0 + w - 66} {y0 + h - 64}) scale({k})">'
          + glyphs.scan(s.lin(*p.glyph)) + '</g>')
    return finish_window(s, p, W, H, BUTTONS)


def main(data_dir):
    write_pictures(data_dir, SECTION, FILE, picture)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../data"))

#!/usr/bin/env python3
"""Draws the pictures of the help window (frmAssist), the help contents (frmQA), the About
window (frmAbout) and the too-big-skin picture (frmResEgg) for each skin, and names them in
the skin's settings. Run after skins.py, which writes the settings files anew.

The places match the windows' code: frmAssist's buttons 79, 53 and 27 pixels left of the right
edge at the top, its page from (5, 30) to 5 pixels inside the edges; frmQA's prompt, box, list
and "Done" (src/details/frmQA.cpp); frmAbout's version, credits, frames label and the buttons
along the bottom (src/app/frmAbout.h)."""
import os
import sys

from emblem import FONT, emblem, wind_lines
from skins import DAYLIGHT, EMBER, MIDNIGHT, inflate, panel, rrect, well
from svgkit import Svg, render
from wizard import write_pictures

ASSIST = (483, 160)
QA = (320, 380)
ABOUT = (440, 330)
EGG = (380, 230)


def frame(s, p, w, h, title_h, title, size=14):
    s.add(f'<rect width="{w}" height="{h}" fill="{p.bg}"/>')
    wind_lines(s, w, h, p.wind, 0.10 if not p.light else 0.14)
    s.add(f'<rect width="{w}" height="{title_h}" fill="{s.lin(*p.title)}"/>',
          f'<rect y="{title_h}" width="{w}" height="1.5" fill="{s.lin(*p.accent, x2=1, y2=0)}"/>')
    k = title_h - 10
    emblem(s, 8, 5, k, shadow=False, colours=p.emblem)
    s.add(f'<text x="{14 + k}" y="{title_h / 2 + size * .36}" font-family="{FONT}" font-size="{size}" '
          f'font-weight="bold" fill="{p.text}">{title}</text>')


def edge(s, p, w, h):
    s.add(rrect(.5, .5, w - 1, h - 1, 0, "none", p.panel_edge))


def assist(p):
    w, h = ASSIST
    s = Svg(w, h)
    frame(s, p, w, h, 26, "Help", 13)
    for from_right in (79, 53, 27):
        well(s, p, (w - from_right, 4, 22, 22), p.list_bg, 5)
    well(s, p, (5, 30, w - 10, h - 36), p.well, 4)
    edge(s, p, w, h)
    return s.text()


def qa(p):
    w, h = QA
    s = Svg(w, h)
    frame(s, p, w, h, 32, "Help contents")
    well(s, p, (12, 60, w - 24, 24), p.list_bg, 4)
    well(s, p, (12, 92, w - 24, h - 92 - 46), p.list_bg, 4)
    well(s, p, inflate((w - 96, h - 38, 84, 26), 2), p.list_bg, 6)
    s.add(f'<text x="14" y="{h - 20}" font-family="{FONT}" font-size="9" fill="{p.subtext}">'
          f'Words in any order</text>')
    edge(s, p, w, h)
    return s.text()


def about(p):
    w, h = ABOUT
    s = Svg(w, h)
    frame(s, p, w, h, 40, "Zephyrdeck", 17)
    s.add(f'<text x="{w - 14}" y="25" font-family="{FONT}" font-size="10" letter-spacing="1.2" '
          f'fill="{p.subtext}" text-anchor="end">ABOUT</text>')
    # the credits turn on a drum: a panel with a faint arc at its left
    panel(s, p, (14, 70, w - 28, 204), 10)
    # the credits' arc (src/app/clsCreditsArc.cpp): its ends 32 px in, its middle 54 px in
    s.add(f'<path d="M 30 74 A 224 224 0 0 1 30 270" fill="none" stroke="{p.accent[0]}" '
          f'stroke-opacity=".35" stroke-width="1.5"/>')
    emblem(s, w - 120, 150, 100, shadow=False, colours=p.emblem)
    s.add(f'<rect x="{w - 124}" y="146" width="108" height="108" fill="{p.panel}" opacity=".82"/>')
    for from_right, width in ((324, 80), (238, 70), (162, 70), (86, 72)):
        well(s, p, inflate((w - from_right, h - 40, width, 26), 2), p.list_bg, 6)
    edge(s, p, w, h)
    return s.text()


def egg(p):
    w, h = EGG
    s = Svg(w, h)
    s.add(f'<rect width="{w}" height="{h}" fill="{s.lin(p.title[0], p.bg, x2=.3, y2=1)}"/>')
    wind_lines(s, w, h, p.wind, 0.2)
    # a window too big for its screen: the picture frame and a larger one spilling out of it
    s.add(rrect(24.5, 40.5, 120, 80, 6, p.well, p.well_edge, 2),
          rrect(14.5, 30.5, 150, 100, 8, "none", p.accent[0], 2, 'stroke-dasharray="6 4"'))
    emblem(s, 62, 58, 44, shadow=False, colours=p.emblem)
    s.add(f'<text x="186" y="70" font-family="{FONT}" font-size="17" font-weight="bold" fill="{p.text}">'
          f'Whoa, big skin!</text>',
          f'<text x="186" y="94" font-family="{FONT}" font-size="11" fill="{p.subtext}">'
          f'It is wider or taller</text>',
          f'<text x="186" y="110" font-family="{FONT}" font-size="11" fill="{p.subtext}">'
          f'than this screen.</text>',
          f'<text x="{w / 2}" y="172" font-family="{FONT}" font-size="14" fill="{p.text}" '
          f'text-anchor="middle">See you on a larger one!</text>',
          f'<rect x="{w / 2 - 60}" y="186" width="120" height="3" rx="1.5" '
          f'fill="{s.lin(*p.accent, x2=1, y2=0)}"/>')
    edge(s, p, w, h)
    return s.text()


PICTURES = [("frmAssist", "assist.png", assist), ("frmQA", "helpcontents.png", qa),
            ("frmAbout", "about.png", about), ("frmResEgg", "bigskin.png", egg)]


def main(data_dir):
    for section, file, draw in PICTURES:
        write_pictures(data_dir, section, file, draw)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../data"))

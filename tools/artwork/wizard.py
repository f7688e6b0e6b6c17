#!/usr/bin/env python3
"""Draws the wizard windows' pictures for each skin, the group wizard's and the arcade wizard's,
and names them in the skin's settings ([frmWizEmuGroup] and [frmWizArcade] Picture). Run after
skins.py, which writes the settings files anew.

The places match src/widgets/modWizardLayout.h: title strip 0-40, the step list's panel
(12, 52, 132 x 290) with a numbered mark per step, the panel well (156, 52, 392 x 290) and
the wells of "<< Back" (364, 356, 88 x 28) and "Next >>" (460, 356, 88 x 28)."""
import os
import re
import sys

import glyphs
from emblem import FONT, emblem, wind_lines
from skins import DAYLIGHT, EMBER, MIDNIGHT, inflate, panel, rrect, well
from svgkit import Svg, render

W, H = 560, 400
TITLE = 40
RAIL = (12, 52, 132, 290)
WELL = (156, 52, 392, 290)
BUTTONS = [(364, 356, 88, 28), (460, 356, 88, 28)]
STEP_TOP, STEP_PITCH = 82, 34  # the window's step labels: top of the first, distance apart


class Wizard:
    def __init__(self, section, file, title, steps, glyph):
        self.section, self.file, self.title, self.steps, self.glyph = section, file, title, steps, glyph


WIZARDS = [Wizard("frmWizEmuGroup", "wizard.png", "Group Wizard", 6, glyphs.emulators),
           Wizard("frmWizArcade", "arcadewizard.png", "Arcade Wizard", 5, glyphs.joystick)]


def title_strip_over(s, p, width, title, tag="ZEPHYRDECK"):
    """The title strip with the emblem and the window's title: the drag area."""
    s.add(f'<rect width="{width}" height="{TITLE}" fill="{s.lin(*p.title)}"/>',
          f'<rect y="{TITLE}" width="{width}" height="1.5" fill="{s.lin(*p.accent, x2=1, y2=0)}"/>')
    emblem(s, 12, 7, 26, shadow=False, colours=p.emblem)
    s.add(f'<text x="46" y="26" font-family="{FONT}" font-size="16" font-weight="bold" fill="{p.text}">'
          f'{title}</text>',
          f'<text x="{width - 14}" y="25" font-family="{FONT}" font-size="10" letter-spacing="1.2" '
          f'fill="{p.subtext}" text-anchor="end">{tag}</text>')


def titled_window(p, w, h, title, tag="ZEPHYRDECK"):
    """A window picture's start: backdrop, wind streaks and the title strip (the drag area)."""
    s = Svg(w, h)
    s.add(f'<rect width="{w}" height="{h}" fill="{p.bg}"/>')
    wind_lines(s, w, h, p.wind, 0.10 if not p.light else 0.14)
    title_strip_over(s, p, w, title, tag)
    return s



def finish_window(s, p, w, h, buttons):
    """A window picture's end: a well under each button and the thin frame; its SVG text."""
    for button in buttons:
        well(s, p, inflate(button, 2), p.list_bg, 6)
    s.add(rrect(.5, .5, w - 1, h - 1, 0, "none", p.panel_edge))
    return s.text()

def picture(p, wizard):
    s = titled_window(p, W, H, wizard.title)
    # the step list: a numbered mark per step on a thin line, a faint gamepad below
    panel(s, p, RAIL)
    x0, y0, w, h = RAIL
    s.add(f'<text x="{x0 + 14}" y="{y0 + 20}" font-family="{FONT}" font-size="9" font-weight="bold" '
          f'letter-spacing="1.6" fill="{p.subtext}">STEPS</text>')
    cx = x0 + 20
    centres = [STEP_TOP + i * STEP_PITCH + 12 for i in range(wizard.steps)]
    s.add(f'<rect x="{cx - .5}" y="{centres[0]}" width="1" height="{centres[-1] - centres[0]}" '
          f'fill="{p.tile_edge}"/>')
    for i, cy in enumerate(centres):
        s.add(f'<circle cx="{cx}" cy="{cy}" r="8" fill="{s.lin(*p.tile)}" stroke="{p.accent[0]}" '
              f'stroke-width="1.2"/>',
              f'<text x="{cx}" y="{cy + 3.5}" font-family="{FONT}" font-size="9.5" font-weight="bold" '
              f'fill="{p.caption}" text-anchor="middle">{i + 1}</text>')
    k = 46 / 24
    s.add(f'<g opacity=".35" transform="translate({x0 + w / 2 - 23} {y0 + h - 54}) scale({k})">'
          + wizard.glyph(s.lin(*p.glyph)) + '</g>')
    # where the panels and the buttons go
    well(s, p, WELL, p.well, 8)
    for button in BUTTONS:
        well(s, p, inflate(button, 2), p.list_bg, 6)
    s.add(f'<text x="{WELL[0]}" y="{BUTTONS[0][1] + 18}" font-family="{FONT}" font-size="9" '
          f'fill="{p.subtext}">Esc leaves the wizard without changes</text>')
    s.add(rrect(.5, .5, W - 1, H - 1, 0, "none", p.panel_edge))
    return s.text()


def name_in_settings(path, section, value):
    """Puts [section] Picture=value into a settings file, in front of [frmSplash]."""
    with open(path, newline="") as f:
        text = f.read()
    text = re.sub(r"\[" + section + r"\]\r\nPicture=[^\r\n]*\r\n\r\n", "", text)
    block = f"[{section}]\r\nPicture={value}\r\n\r\n"
    at = text.find("[frmSplash]")
    text = text[:at] + block + text[at:] if at >= 0 else text + "\r\n" + block
    with open(path, "w", newline="") as f:
        f.write(text)


def write_pictures(data_dir, section, file, draw):
    """Draws a window's picture for the default skin and each shipped skin, and names it."""
    render(draw(MIDNIGHT), os.path.join(data_dir, "Skin", file))
    name_in_settings(os.path.join(data_dir, "Visuals.ini"), section, "Skin/" + file)
    for p in (EMBER, DAYLIGHT):
        folder = os.path.join(data_dir, "Skins", p.name)
        render(draw(p), os.path.join(folder, file))
        name_in_settings(os.path.join(folder, p.name + ".skn"), section, file)


def main(data_dir):
    for wizard in WIZARDS:
        write_pictures(data_dir, wizard.section, wizard.file, lambda p, w=wizard: picture(p, w))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../data"))

#!/usr/bin/env python3
"""Draws the main window skins: the window background, the button pictures, the
splash and timed-message pictures, and writes each skin's settings file.

The default skin lives in data/Skin (its settings are data/Visuals.ini); the
others in data/Skins/<Name>/<Name>.skn. All share the main window's standard
object layout unless a skin moves objects itself.
"""
import os
import sys
from dataclasses import dataclass, field

import glyphs
from emblem import FONT, emblem, wind_lines, wordmark
from setup_window import SETUP_FILE, setup_picture
from svgkit import Svg, render

W, H = 647, 490

# The main window's objects: left, top, width, height in window pixels.
LAYOUT = {
    "cGlCbProgram": (16, 112, 74, 70), "cGlCbEmulators": (16, 186, 74, 70),
    "cGlCbRoms": (16, 258, 74, 70), "cGlCbGo": (16, 332, 74, 70),
    "cGlCbConfig": (164, 170, 120, 40), "cGlCbPlugins": (164, 215, 120, 40),
    "cGlCbMedia": (164, 260, 120, 40), "cGlCbDetails": (164, 305, 120, 38),
    "cGlCbMyComputer": (114, 350, 41, 41), "cGlCbUpDir": (114, 388, 41, 41),
    "cGlCbMinimize": (592, 8, 17, 17), "cGlCbExit": (616, 8, 17, 17),
    "webDetails": (290, 90, 345, 251), "picLvw": (154, 352, 471, 99), "lblStatus": (116, 462, 521, 15),
    "size": (W, H), "kind": "standard",
}
# The roomy arrangement: the menu rail at the left, the action buttons in a row over a tall rom
# list, the details pane beside the list. Fits a 1366 x 768 screen with room for a panel.
ROOMY_LAYOUT = {
    "cGlCbProgram": (16, 112, 74, 70), "cGlCbEmulators": (16, 186, 74, 70),
    "cGlCbRoms": (16, 258, 74, 70), "cGlCbGo": (16, 332, 74, 70),
    "cGlCbConfig": (164, 78, 120, 40), "cGlCbPlugins": (294, 78, 120, 40),
    "cGlCbMedia": (424, 78, 120, 40), "cGlCbDetails": (554, 79, 120, 38),
    "cGlCbMyComputer": (114, 168, 41, 41), "cGlCbUpDir": (114, 214, 41, 41),
    "cGlCbMinimize": (1065, 8, 17, 17), "cGlCbExit": (1089, 8, 17, 17),
    "webDetails": (692, 168, 412, 456), "picLvw": (164, 168, 512, 456), "lblStatus": (116, 646, 984, 15),
    "size": (1120, 680), "kind": "roomy",
}
# Another arrangement: the buttons in a bar under the title, list and details side by side.
TOOLBAR_LAYOUT = {
    "cGlCbProgram": (16, 56, 74, 70), "cGlCbEmulators": (96, 56, 74, 70),
    "cGlCbRoms": (176, 56, 74, 70), "cGlCbGo": (256, 56, 74, 70),
    "cGlCbConfig": (346, 50, 120, 40), "cGlCbPlugins": (472, 50, 120, 40),
    "cGlCbMedia": (346, 94, 120, 40), "cGlCbDetails": (472, 94, 120, 38),
    "cGlCbMyComputer": (14, 156, 41, 41), "cGlCbUpDir": (14, 202, 41, 41),
    "cGlCbMinimize": (829, 8, 17, 17), "cGlCbExit": (853, 8, 17, 17),
    "webDetails": (476, 156, 390, 420), "picLvw": (64, 156, 400, 420), "lblStatus": (16, 596, 848, 15),
    "size": (880, 620), "kind": "toolbar",
}
OBJECTS = [k for k in LAYOUT if k not in ("size", "kind")]
CAPTIONS = {"cGlCbProgram": "Program", "cGlCbEmulators": "Emulators", "cGlCbRoms": "Roms",
            "cGlCbGo": "QuickLinks", "cGlCbConfig": "Configure", "cGlCbPlugins": "Plugins",
            "cGlCbMedia": "Media", "cGlCbDetails": "Extras", "cGlCbMinimize": "0", "cGlCbExit": "r",
            "cGlCbMyComputer": "", "cGlCbUpDir": ""}
LARGE = ["cGlCbProgram", "cGlCbEmulators", "cGlCbRoms", "cGlCbGo"]
ACTION = ["cGlCbConfig", "cGlCbPlugins", "cGlCbMedia", "cGlCbDetails"]
NAV = ["cGlCbMyComputer", "cGlCbUpDir"]
GLYPH = {"cGlCbProgram": glyphs.program, "cGlCbEmulators": glyphs.emulators, "cGlCbRoms": glyphs.roms,
         "cGlCbGo": glyphs.quicklinks, "cGlCbConfig": glyphs.configure, "cGlCbPlugins": glyphs.plugins,
         "cGlCbMedia": glyphs.media, "cGlCbDetails": glyphs.extras, "cGlCbMyComputer": glyphs.computer,
         "cGlCbUpDir": glyphs.updir}
PICTURE_FILE = {"cGlCbProgram": "btn-program.png", "cGlCbEmulators": "btn-emulators.png",
                "cGlCbRoms": "btn-roms.png", "cGlCbGo": "btn-quicklinks.png",
                "cGlCbConfig": "btn-configure.png", "cGlCbPlugins": "btn-plugins.png",
                "cGlCbMedia": "btn-media.png", "cGlCbDetails": "btn-extras.png",
                "cGlCbMyComputer": "btn-mycomputer.png", "cGlCbUpDir": "btn-updir.png"}
MAIN_FILE = "main.png"
# The default skin keeps main.png for the window's built-in layout (for skins that name no
# places) and shows its roomy layout on a picture of its own.
ROOMY_MAIN_FILE = "main-roomy.png"
SPLASH_FILE = "splash.png"
TIMED_FILE = "timedmessage.png"
TIMED_SIZE = (400, 130)


@dataclass
class Palette:
    name: str
    bg: str                  # window backdrop
    title: tuple             # title strip gradient (top, bottom)
    panel: str               # flat fill of the rail and the deck
    panel_edge: str
    accent: tuple            # accent gradient (start, end)
    text: str                # titles on the background
    subtext: str
    well: str                # fill of the details and status wells
    well_edge: str
    list_bg: str             # rom list well and its navigation buttons
    tile: tuple              # button tile gradient (top, bottom)
    tile_edge: str
    glyph: tuple             # glyph gradient (top, bottom)
    caption: str             # button caption colour
    caption_over: str
    status_text: str
    list_text: str
    wind: str
    emblem: tuple = ("#4338ca", "#0063a5", "#06b6d4", "#a5f3fc")
    light: bool = False
    extra: dict = field(default_factory=dict)


MIDNIGHT = Palette("Midnight", bg="#060a13", title=("#131d33", "#0b1221"), panel="#0d1526",
                   panel_edge="#1f2e4d", accent=("#22d3ee", "#6366f1"), text="#eef4ff", subtext="#7f97bd",
                   well="#04070d", well_edge="#26385c", list_bg="#000000", tile=("#1a2b4b", "#101b31"),
                   tile_edge="#2d4470", glyph=("#a5f3fc", "#38bdf8"), caption="#ffffff",
                   caption_over="#c0ffff", status_text="#ffffff", list_text="#ffffff", wind="#38bdf8")
EMBER = Palette("Ember", bg="#0d0908", title=("#2a1a14", "#160e0b"), panel="#1a1210", panel_edge="#3a2620",
                accent=("#fbbf24", "#ef4444"), text="#fff5eb", subtext="#c79a7e", well="#080504",
                well_edge="#4a2f25", list_bg="#0a0606", tile=("#3a221a", "#24150f"), tile_edge="#5c3526",
                glyph=("#fde68a", "#fb923c"), caption="#fff1e6", caption_over="#ffd27a",
                status_text="#ffd9b8", list_text="#ffe9d6", wind="#fb923c",
                emblem=("#9f1239", "#ea580c", "#f59e0b", "#fde68a"))
DAYLIGHT = Palette("Daylight", bg="#dfe6f0", title=("#ffffff", "#eef2f8"), panel="#f7f9fc", panel_edge="#c7d2e3",
                   accent=("#2563eb", "#14b8a6"), text="#14213d", subtext="#5b6b86", well="#ffffff",
                   well_edge="#b8c5da", list_bg="#ffffff", tile=("#ffffff", "#e8eef7"), tile_edge="#bccadf",
                   glyph=("#3b82f6", "#1d4ed8"), caption="#1e2a44", caption_over="#1d4ed8",
                   status_text="#1e2a44", list_text="#14213d", wind="#3b82f6", light=True)


def inflate(rect, d):
    x, y, w, h = rect
    return (x - d, y - d, w + 2 * d, h + 2 * d)


def rrect(x, y, w, h, r, fill, stroke=None, sw=1, extra=""):
    st = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}"{st} {extra}/>'


# ---------------------------------------------------------------- window background

RAIL = (8, 50, 90, 434)
DECK = (104, 50, 535, 434)


def label(s, p, x, y, txt, anchor="start"):
    s.add(f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="9" font-weight="bold" letter-spacing="1.6" '
          f'fill="{p.subtext}" text-anchor="{anchor}">{txt}</text>')


def well(s, p, rect, fill, r=6):
    x, y, w, h = rect
    s.add(rrect(x - 1, y - 1, w + 2, h + 2, r + 1, "none", "#000" if not p.light else "#ffffff",
                1, 'opacity=".35"'),
          rrect(x + .5, y + .5, w - 1, h - 1, r, fill, p.well_edge, 1))


def backdrop(s, p, width, height, layout):
    """Window colour, wind streaks, the title strip (the drag area) and the window boxes' wells."""
    s.add(f'<rect width="{width}" height="{height}" fill="{p.bg}"/>')
    wind_lines(s, width, height, p.wind, 0.10 if not p.light else 0.14)
    s.add(f'<rect width="{width}" height="40" fill="{s.lin(*p.title)}"/>',
          f'<rect y="40" width="{width}" height="1.5" fill="{s.lin(*p.accent, x2=1, y2=0)}"/>')
    emblem(s, 12, 7, 26, shadow=False, colours=p.emblem)
    s.add(f'<text x="46" y="26" font-family="{FONT}" font-size="16" font-weight="bold" fill="{p.text}">'
          f'Zephyrdeck</text>')
    for name in ("cGlCbMinimize", "cGlCbExit"):
        x, y, w, h = inflate(layout[name], 2)
        s.add(rrect(x + .5, y + .5, w - 1, h - 1, 4, p.list_bg, p.well_edge))


def panel(s, p, rect, r=12):
    x, y, w, h = rect
    s.add(rrect(x + .5, y + .5, w - 1, h - 1, r, p.panel, p.panel_edge),
          rrect(x + 1, y + 1, w - 2, min(40, h - 2), r - 1,
                s.lin(("0", "#fff", .06 if not p.light else .5), ("1", "#fff", 0))))


def list_and_status(s, p, layout):
    """The rom list's well with the two folder buttons, and the status line's well."""
    lv = layout["picLvw"]
    navs = [layout["cGlCbMyComputer"], layout["cGlCbUpDir"]]
    beside = navs[0][1] < lv[1] + lv[3] and navs[0][0] < lv[0]
    if beside and navs[0][0] + navs[0][2] >= lv[0] - 1:
        # the buttons touch the list: one well holds both, with a divider
        left = min(lv[0], navs[0][0]) - 4
        top = min(lv[1], navs[0][1]) - 2
        right = lv[0] + lv[2] + 2
        bottom = max(lv[1] + lv[3], navs[1][1] + navs[1][3]) + 2
        well(s, p, (left, top, right - left, bottom - top), p.list_bg)
        s.add(f'<rect x="{lv[0] - 1}" y="{top + 6}" width="1" height="{bottom - top - 12}" fill="{p.well_edge}"/>')
    else:
        well(s, p, inflate(lv, 2), p.list_bg)
        left = min(n[0] for n in navs) - 3
        top = min(n[1] for n in navs) - 3
        right = max(n[0] + n[2] for n in navs) + 3
        bottom = max(n[1] + n[3] for n in navs) + 3
        well(s, p, (left, top, right - left, bottom - top), p.list_bg)
    st = layout["lblStatus"]
    well(s, p, (st[0] - 4, st[1] - 4, st[2] + 6, st[3] + 8), p.well, 5)


def main_background(p, layout=LAYOUT):
    """The standard layout: menu rail at the left, deck with the details pane and the rom list."""
    s = Svg(*layout["size"])
    backdrop(s, p, *layout["size"], layout)
    panel(s, p, RAIL)
    panel(s, p, DECK)
    label(s, p, RAIL[0] + RAIL[2] / 2, 96, "MENU", "middle")
    s.add(f'<rect x="{RAIL[0] + 24}" y="102" width="{RAIL[2] - 48}" height="2" rx="1" '
          f'fill="{s.lin(*p.accent, x2=1, y2=0)}"/>')
    # hero: emblem and wordmark over a soft glow
    hx = (DECK[0] + layout["cGlCbConfig"][0] + layout["cGlCbConfig"][2]) / 2 + 2
    s.add(f'<ellipse cx="{hx}" cy="100" rx="90" ry="55" fill="{s.rad(("0", p.accent[0], .16), ("1", p.accent[0], 0))}"/>')
    emblem(s, hx - 26, 60, 52, colours=p.emblem)
    wordmark(s, hx, 136, 21, p.text, "middle")
    s.add(f'<text x="{hx}" y="152" font-family="{FONT}" font-size="9" letter-spacing="1.2" fill="{p.subtext}" '
          f'text-anchor="middle">EMULATOR FRONT END</text>')
    # action buttons sit on a slim rail of dots
    ax = layout["cGlCbConfig"][0]
    for name in ACTION:
        x, y, w, h = layout[name]
        s.add(f'<circle cx="{ax - 14}" cy="{y + h / 2}" r="3" fill="{p.accent[0]}" opacity=".8"/>',
              f'<rect x="{ax - 10}" y="{y + h / 2 - .5}" width="8" height="1" fill="{p.tile_edge}"/>')
    ys = [layout[n][1] + layout[n][3] / 2 for n in ACTION]
    s.add(f'<rect x="{ax - 14.5}" y="{ys[0]}" width="1" height="{ys[-1] - ys[0]}" fill="{p.tile_edge}"/>')
    web = layout["webDetails"]
    label(s, p, web[0] + 2, web[1] - 8, "DETAILS")
    well(s, p, inflate(web, 2), p.well)
    list_and_status(s, p, layout)
    return s.text()


def toolbar_background(p, layout):
    """The toolbar layout: every button in a bar under the title, the rom list and the details
    pane side by side below it."""
    width, height = layout["size"]
    s = Svg(width, height)
    backdrop(s, p, width, height, layout)
    bar_top = min(layout[n][1] for n in LARGE + ACTION) - 8
    bar_bottom = max(layout[n][1] + layout[n][3] for n in LARGE + ACTION) + 8
    panel(s, p, (8, bar_top, width - 16, bar_bottom - bar_top))
    # divider between the menu buttons and the action buttons, and the emblem at the bar's end
    split = (layout["cGlCbGo"][0] + layout["cGlCbGo"][2] + layout["cGlCbConfig"][0]) / 2
    s.add(f'<rect x="{split}" y="{bar_top + 12}" width="1" height="{bar_bottom - bar_top - 24}" fill="{p.panel_edge}"/>')
    end = max(layout[n][0] + layout[n][2] for n in ACTION)
    ex = (end + width - 8) / 2
    s.add(f'<ellipse cx="{ex}" cy="{(bar_top + bar_bottom) / 2}" rx="60" ry="40" '
          f'fill="{s.rad(("0", p.accent[0], .14), ("1", p.accent[0], 0))}"/>')
    emblem(s, ex - 22, bar_top + 10, 44, colours=p.emblem)
    s.add(f'<text x="{ex}" y="{bar_bottom - 10}" font-family="{FONT}" font-size="9" font-weight="bold" '
          f'letter-spacing="1.6" fill="{p.subtext}" text-anchor="middle">ZEPHYRDECK</text>')
    body_top = bar_bottom + 6
    body_bottom = layout["lblStatus"][1] - 8
    panel(s, p, (8, body_top, width - 16, body_bottom - body_top))
    well(s, p, inflate(layout["webDetails"], 2), p.well)
    list_and_status(s, p, layout)
    return s.text()


def roomy_background(p, layout):
    """The roomy layout: menu rail at the left; on the deck the action buttons in a row with the
    emblem beside them, and under them the rom list and the details pane side by side."""
    width, height = layout["size"]
    s = Svg(width, height)
    backdrop(s, p, width, height, layout)
    rail = (8, 50, 90, height - 58)
    deck = (104, 50, width - 112, height - 58)
    panel(s, p, rail)
    panel(s, p, deck)
    label(s, p, rail[0] + rail[2] / 2, 96, "MENU", "middle")
    s.add(f'<rect x="{rail[0] + 24}" y="102" width="{rail[2] - 48}" height="2" rx="1" '
          f'fill="{s.lin(*p.accent, x2=1, y2=0)}"/>')
    first = layout["cGlCbConfig"]
    label(s, p, first[0] + 2, first[1] - 8, "SELECTED ROM")
    # the emblem and wordmark over the details pane, beside the action buttons
    web = layout["webDetails"]
    hx = web[0] + web[2] / 2
    s.add(f'<ellipse cx="{hx}" cy="100" rx="150" ry="44" fill="{s.rad(("0", p.accent[0], .16), ("1", p.accent[0], 0))}"/>')
    emblem(s, hx - 112, 74, 44, colours=p.emblem)
    wordmark(s, hx - 58, 104, 21, p.text)
    s.add(f'<text x="{hx - 57}" y="121" font-family="{FONT}" font-size="9" letter-spacing="1.2" '
          f'fill="{p.subtext}">EMULATOR FRONT END</text>')
    lv = layout["picLvw"]
    label(s, p, lv[0] + 2, lv[1] - 8, "ROMS")
    label(s, p, web[0] + 2, web[1] - 8, "DETAILS")
    well(s, p, inflate(web, 2), p.well)
    list_and_status(s, p, layout)
    return s.text()


BACKGROUNDS = {"standard": main_background, "toolbar": toolbar_background, "roomy": roomy_background}


# ---------------------------------------------------------------- button pictures

def glyph_at(s, p, name, cx, cy, size):
    k = size / 24
    return (f'<g transform="translate({cx - size / 2} {cy - size / 2}) scale({k})">'
            + GLYPH[name](s.lin(*p.glyph)) + '</g>')


def tile(s, p, w, h, r, behind):
    s.add(f'<rect width="{w}" height="{h}" fill="{behind}"/>',
          rrect(.5, .5, w - 1, h - 1, r, s.lin(*p.tile), p.tile_edge),
          rrect(1.5, 1.5, w - 3, h / 2, r - 1, s.lin(("0", "#fff", .10 if not p.light else .7), ("1", "#fff", 0))))


def large_button(p, name):
    w, h = LAYOUT[name][2:]
    s = Svg(w, h)
    tile(s, p, w, h, 10, p.panel)
    s.add(f'<ellipse cx="{w / 2}" cy="27" rx="22" ry="16" fill="{s.rad(("0", p.glyph[1], .22), ("1", p.glyph[1], 0))}"/>')
    s.add(glyph_at(s, p, name, w / 2, 27, 30))
    s.add(f'<rect x="10" y="{h - 17}" width="{w - 20}" height="1" fill="{p.tile_edge}" opacity=".7"/>')
    return s.text()


def action_button(p, name):
    w, h = LAYOUT[name][2:]
    s = Svg(w, h)
    tile(s, p, w, h, 8, p.panel)
    s.add(f'<circle cx="20" cy="{h / 2}" r="13" fill="{p.bg}" stroke="{p.tile_edge}"/>',
          glyph_at(s, p, name, 20, h / 2, 17),
          f'<path d="M{w - 14} 8l4 4-4 4" fill="none" stroke="{p.subtext}" stroke-width="1.5" '
          f'stroke-linecap="round" stroke-linejoin="round" opacity=".7"/>')
    return s.text()


def nav_button(p, name):
    w, h = LAYOUT[name][2:]
    s = Svg(w, h)
    s.add(f'<rect width="{w}" height="{h}" fill="{p.list_bg}"/>',
          rrect(3.5, 3.5, w - 7, h - 7, 8, s.lin(*p.tile), p.tile_edge),
          glyph_at(s, p, name, w / 2, h / 2, 20))
    return s.text()


def timed_message(p):
    w, h = TIMED_SIZE
    s = Svg(w, h)
    s.add(f'<rect width="{w}" height="{h}" fill="{p.panel}"/>')
    wind_lines(s, w, h, p.wind, 0.12)
    s.add(f'<rect width="{w}" height="28" fill="{s.lin(*p.title)}"/>',
          f'<rect y="28" width="{w}" height="1.5" fill="{s.lin(*p.accent, x2=1, y2=0)}"/>')
    emblem(s, 8, 5, 18, shadow=False, colours=p.emblem)
    s.add(f'<text x="32" y="19" font-family="{FONT}" font-size="12" font-weight="bold" fill="{p.text}">Zephyrdeck</text>',
          f'<text x="{w - 10}" y="19" font-family="{FONT}" font-size="10" fill="{p.subtext}" text-anchor="end">notice</text>')
    well(s, p, (12, 38, w - 24, 50), p.well, 6)
    well(s, p, (w - 92, 96, 80, 26), p.list_bg, 6)
    s.add(rrect(.5, .5, w - 1, h - 1, 0, "none", p.panel_edge))
    return s.text()


# ---------------------------------------------------------------- settings files

def bgr(rgb):
    """'#rrggbb' to the file's colour text: '#' and the 0x00BBGGRR value in hex, no leading zeros."""
    v = int(rgb[1:], 16)
    r, g, b = v >> 16, (v >> 8) & 255, v & 255
    return "#%X" % (b << 16 | g << 8 | r)


def font_keys(name, size, bold):
    return [(name + "_FontName", "Arial"), (name + "_FontBold", "True" if bold else "False"),
            (name + "_FontItalic", "False"), (name + "_FontSize", str(size)),
            (name + "_Strikethrough", "False"), (name + "_Underline", "False"),
            (name + "_Weight", "700" if bold else "400")]


def button_keys(p, name, picture):
    large = name in LARGE
    box = name in ("cGlCbMinimize", "cGlCbExit")
    keys = [(name + "_Picture", picture),
            (name + "_TextPositionH", "1"),
            (name + "_TextPositionV", "2" if name in LARGE else "1"),
            (name + "_Caption", CAPTIONS[name]),
            (name + "_colourBackColour", bgr(p.list_bg) if box else "#0"),
            (name + "_colourHighlight", bgr(p.accent[0])),
            (name + "_colourLowLight", bgr(p.tile_edge)),
            (name + "_colourTextOverColour", bgr(p.caption_over)),
            (name + "_colourTextStdColour", bgr(p.list_text if box else p.caption)),
            (name + "_AutoDim", "False" if box else "True"),
            (name + "_AlwaysDrawBevel", "False"),
            (name + "_UseBevels", "True" if box else "False"),
            (name + "_UseDippedControls", "False"),
            (name + "_UsePictures", "True"),
            (name + "_UseUnderlineOnFocus", "False")]
    if box:
        keys += [(name + "_FontName", "Marlett"), (name + "_FontBold", "False"), (name + "_FontItalic", "False"),
                 (name + "_FontSize", "10"), (name + "_Strikethrough", "False"), (name + "_Underline", "False"),
                 (name + "_Weight", "400")]
    else:
        keys += font_keys(name, 8, True)
    del large
    return keys


def selection_colour(p, share=0.28):
    """The rom list's selected row: its background tinted with the skin's accent."""
    a, b = int(p.list_bg[1:], 16), int(p.accent[0][1:], 16)
    mix = [round(((a >> k) & 255) * (1 - share) + ((b >> k) & 255) * share) for k in (16, 8, 0)]
    return "#%02x%02x%02x" % tuple(mix)


def skin_file(p, folder_prefix, full, layout=LAYOUT, main_file=MAIN_FILE):
    """The settings text of a skin. full: every key (a skin file, where a missing key clears a value);
    otherwise the places, the pictures and the list's selection colour, the rest keeping the
    window's built-in look (Visuals.ini of the default skin)."""
    lines = ["[Format]", "Version=2", "", "[Effects]", "Popupmenu=2", "", "[frmMain]",
             "BackColor=" + bgr(p.bg), "RectLeft=0", "RectTop=0", f"RectRight={layout['cGlCbMinimize'][0] - 4}",
             "RectBottom=40", "frmMain_Picture=" + folder_prefix + main_file]
    if full:
        lines += ["frmMain_Backcolor=" + bgr(p.bg), "frmMain_Forecolor=" + bgr(p.text)]
        lines += [f"{k}={v}" for k, v in font_keys("frmMain", 8, False)]
    for name in OBJECTS:
        x, y, w, h = layout[name]
        lines += [f"{name}_Left={x}", f"{name}_Top={y}", f"{name}_Height={h}", f"{name}_Width={w}"]
        if name.startswith("cGlCb"):
            pic = folder_prefix + PICTURE_FILE[name] if name in PICTURE_FILE else ""
            keys = button_keys(p, name, pic)
            if not full:
                keys = [kv for kv in keys if kv[0].endswith("_Picture") and kv[1]]
            lines += [f"{k}={v}" for k, v in keys]
        elif name == "picLvw":
            if full:
                lines += ["picLvw_Picture=", "picLvw_Backcolor=" + bgr(p.list_bg),
                          "picLvw_Forecolor=" + bgr(p.list_text)]
                lines += [f"{k}={v}" for k, v in font_keys("picLvw", 8, False)]
            lines += ["picLvw_SelectionBackcolor=" + bgr(selection_colour(p))]
        elif full and name == "lblStatus":
            lines += ["lblStatus_Backcolor=" + bgr(p.well), "lblStatus_Forecolor=" + bgr(p.status_text)]
            lines += [f"{k}={v}" for k, v in font_keys("lblStatus", 8, False)]
    lines += ["", "[frmSplash]", "Picture=" + folder_prefix + SPLASH_FILE, "",
              "[frmTimedMessage]", "Picture=" + folder_prefix + TIMED_FILE, "",
              "[frmSetup]", "Picture=" + folder_prefix + SETUP_FILE, ""]
    return "\r\n".join(lines)


# ---------------------------------------------------------------- output

def pictures(p, out_dir, layout=LAYOUT, splash=True, main_file=MAIN_FILE):
    render(BACKGROUNDS[layout["kind"]](p, layout), os.path.join(out_dir, main_file))
    for name in LARGE:
        render(large_button(p, name), os.path.join(out_dir, PICTURE_FILE[name]))
    for name in ACTION:
        render(action_button(p, name), os.path.join(out_dir, PICTURE_FILE[name]))
    for name in NAV:
        render(nav_button(p, name), os.path.join(out_dir, PICTURE_FILE[name]))
    render(timed_message(p), os.path.join(out_dir, TIMED_FILE))
    render(setup_picture(p), os.path.join(out_dir, SETUP_FILE))
    if splash:
        from emblem import splash_svg
        render(splash_svg((p.title[0], p.bg), (p.accent[0], p.accent[1]), p.text, p.subtext, p.accent,
                          p.wind, p.panel_edge, p.emblem), os.path.join(out_dir, SPLASH_FILE))


# The skins beside the default one, with the layout each uses.
SKINS = [(EMBER, ROOMY_LAYOUT), (DAYLIGHT, TOOLBAR_LAYOUT)]


def write(path, text):
    with open(path, "w", newline="") as f:
        f.write(text)


def main(data_dir):
    default_dir = os.path.join(data_dir, "Skin")
    os.makedirs(default_dir, exist_ok=True)
    pictures(MIDNIGHT, default_dir)
    render(roomy_background(MIDNIGHT, ROOMY_LAYOUT), os.path.join(default_dir, ROOMY_MAIN_FILE))
    write(os.path.join(data_dir, "Visuals.ini"), "[PointTo]\r\nSkin=\r\n\r\n"
          + skin_file(MIDNIGHT, "Skin/", False, ROOMY_LAYOUT, ROOMY_MAIN_FILE))
    for p, layout in SKINS:
        d = os.path.join(data_dir, "Skins", p.name)
        os.makedirs(d, exist_ok=True)
        pictures(p, d, layout)
        write(os.path.join(d, p.name + ".skn"), skin_file(p, "", True, layout))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../data"))

#!/usr/bin/env python3
"""Composes a skin's pictures into a picture of the whole main window, with a
sample rom list, details page and status text, for judging a skin by eye."""
import os
import sys

from emblem import FONT
from skins import ACTION, CAPTIONS, LARGE, LAYOUT, NAV, PICTURE_FILE, MAIN_FILE, MIDNIGHT, SKINS
from svgkit import Svg, embed_png, render

ROWS = [(19, "Super mario world", "Super mario world.smc", "524800"),
        (13, "Sonic the hedgehog 2", "Sonic2.bin", "1048576"),
        (10, "Tetris", "Tetris.gb", "32768"),
        (14, "Super mario 64", "Mario64.v64", "8388608"),
        (9, "Homebrew", "Homebrew", "")]


def mockup(p, skin_dir, icon_dir, out_png, layout=LAYOUT):
    W, H = layout["size"]
    s = Svg(W, H)
    img = lambda path, x, y, w, h: s.add(f'<image x="{x}" y="{y}" width="{w}" height="{h}" href="{embed_png(path)}"/>')
    img(os.path.join(skin_dir, MAIN_FILE), 0, 0, W, H)
    text = p.caption
    for name in LARGE + ACTION + NAV:
        x, y, w, h = layout[name]
        img(os.path.join(skin_dir, PICTURE_FILE[name]), x, y, w, h)
        cap = CAPTIONS[name]
        if name in LARGE:
            s.add(f'<text x="{x + w / 2}" y="{y + h - 4}" font-family="{FONT}" font-size="11" font-weight="bold" '
                  f'fill="{text}" text-anchor="middle">{cap}</text>')
        elif name in ACTION:
            s.add(f'<text x="{x + w - 5}" y="{y + h - 5}" font-family="{FONT}" font-size="11" font-weight="bold" '
                  f'fill="{text}" text-anchor="end">{cap}</text>')
    for name, glyph in (("cGlCbMinimize", "–"), ("cGlCbExit", "✕")):
        x, y, w, h = layout[name]
        s.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{p.list_bg}"/>',
              f'<text x="{x + w / 2}" y="{y + h - 4}" font-family="{FONT}" font-size="11" fill="{p.list_text}" '
              f'text-anchor="middle">{glyph}</text>')
    # rom list in report view
    x, y, w, h = layout["picLvw"]
    s.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{p.list_bg}"/>',
          f'<rect x="{x}" y="{y}" width="{w}" height="17" fill="{p.tile[1]}"/>')
    cols = [(x + 4, "Rom Name"), (x + 230, "Filename"), (x + 400, "File size")]
    for cx, t in cols:
        s.add(f'<text x="{cx}" y="{y + 12}" font-family="{FONT}" font-size="10.5" fill="{p.list_text}">{t}</text>')
    cols = [(cx, t) for cx, t in cols if cx < x + w - 40]
    for i, (icon, name, fname, size) in enumerate(ROWS[:(h - 18) // 20]):
        ry = y + 18 + i * 20
        if i == 0:
            s.add(f'<rect x="{x}" y="{ry}" width="{w}" height="20" fill="{p.accent[1]}" opacity=".55"/>')
        img(os.path.join(icon_dir, f"{icon + 100}.png"), x + 3, ry, 20, 20)
        for (cx, _), t in zip(cols, (name, fname, size)):
            s.add(f'<text x="{cx + (22 if cx == cols[0][0] else 0)}" y="{ry + 14}" font-family="{FONT}" '
                  f'font-size="11" fill="{p.list_text}">{t}</text>')
    # details page
    x, y, w, h = layout["webDetails"]
    page_bg, page_fg = ("#ffffff", "#1f2937") if p.light else ("#0b1120", "#e5edf8")
    s.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{page_bg}"/>',
          f'<text x="{x + 12}" y="{y + 26}" font-family="{FONT}" font-size="16" font-weight="bold" fill="{page_fg}">'
          f'Super mario world</text>',
          f'<rect x="{x + 12}" y="{y + 38}" width="150" height="112" fill="#5c94fc"/>',
          f'<rect x="{x + 12}" y="{y + 126}" width="150" height="24" fill="#c84c0c"/>')
    img(os.path.join(icon_dir, "19.png"), x + 67, y + 70, 40, 40)
    for i, (k, v) in enumerate([("System", "Super Nintendo"), ("File", "Super mario world.smc"),
                                ("Size", "512 KB"), ("Emulator", "Snes9X"), ("Country", "USA")]):
        s.add(f'<text x="{x + 176}" y="{y + 52 + i * 18}" font-family="{FONT}" font-size="10.5" fill="{page_fg}" '
              f'opacity=".6">{k}</text>',
              f'<text x="{x + 228}" y="{y + 52 + i * 18}" font-family="{FONT}" font-size="10.5" fill="{page_fg}">{v}</text>')
    # status line
    x, y, w, h = layout["lblStatus"]
    s.add(f'<text x="{x + w / 2}" y="{y + 11}" font-family="{FONT}" font-size="11" fill="{p.status_text}" '
          f'text-anchor="middle">Select your emulator here!</text>')
    render(s.text(), out_png)


if __name__ == "__main__":
    data = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else "/tmp"
    mockup(MIDNIGHT, os.path.join(data, "Skin"), os.path.join(data, "Icons"), os.path.join(out, "mock-midnight.png"))
    for p, layout in SKINS:
        mockup(p, os.path.join(data, "Skins", p.name), os.path.join(data, "Icons"),
               os.path.join(out, f"mock-{p.name.lower()}.png"), layout)

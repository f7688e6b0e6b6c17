#!/usr/bin/env python3
"""The program's emblem (a wind-swept "Z" on a rounded tile), the application icon
in SVG and PNG sizes, and the splash picture that each skin colours its own way."""
import os
import sys

from svgkit import Svg, render

FONT = "DejaVu Sans, Liberation Sans, sans-serif"


def emblem(s, x, y, size, shadow=True, colours=("#4338ca", "#0063a5", "#06b6d4", "#a5f3fc")):
    """Draws the emblem into s with its top-left corner at (x, y), size pixels square."""
    k = size / 256.0
    parts = [f'<g transform="translate({x} {y}) scale({k})">']
    if shadow:
        parts.append(f'<rect x="20" y="30" width="216" height="216" rx="54" fill="#000" opacity=".45" '
                     f'filter="{s.blur(8)}"/>')
    parts += [
        f'<rect x="16" y="16" width="224" height="224" rx="52" '
        f'fill="{s.lin(*colours[:3], x2=1, y2=1)}"/>',
        f'<rect x="16" y="16" width="224" height="112" rx="52" fill="{s.lin(("0", "#fff", .28), ("1", "#fff", 0))}"/>',
        f'<rect x="17.5" y="17.5" width="221" height="221" rx="50.5" fill="none" stroke="#fff" '
        f'stroke-opacity=".25" stroke-width="3"/>',
        # wind streaks behind the letter
        f'<g stroke="{colours[3]}" stroke-linecap="round" fill="none" opacity=".9">'
        '<path d="M36 118c26-7 50-6 88 2" stroke-width="9"/>'
        '<path d="M50 146c20-5 38-4 62 1" stroke-width="7" opacity=".75"/>'
        '<path d="M64 92c14-3 26-3 40 0" stroke-width="5" opacity=".55"/></g>',
        # the letter Z with a swept diagonal
        f'<path d="M74 66h112c9 0 14 10 8 17l-78 92h70c8 0 13 6 13 13v4c0 7-5 13-13 13H72'
        f'c-10 0-15-11-8-18l77-90H74c-7 0-13-6-13-13v-5c0-7 6-13 13-13z" '
        f'fill="{s.lin("#ffffff", "#dff6ff")}"/>',
        '</g>']
    s.add(*parts)


def app_icon_svg(size=256):
    s = Svg(size, size, "0 0 256 256")
    emblem(s, 0, 0, 256, shadow=False)
    return s.text()


def wordmark(s, x, y, px, fill="#ffffff", anchor="start", weight="bold", spacing=0):
    s.add(f'<text x="{x}" y="{y}" font-family="{FONT}" font-weight="{weight}" font-size="{px}" '
          f'letter-spacing="{spacing}" text-anchor="{anchor}" fill="{fill}">Zephyrdeck</text>')


def wind_lines(s, w, h, colour="#38bdf8", op=0.16):
    """Long soft streaks across a backdrop."""
    paths = []
    for i, (y0, amp, sw) in enumerate([(0.30, 40, 2), (0.42, 30, 1.5), (0.62, 50, 3), (0.78, 35, 1.5),
                                       (0.88, 25, 1)]):
        y = h * y0
        paths.append(f'<path d="M{-20} {y + amp} C{w * .3} {y - amp} {w * .6} {y + amp} {w + 20} {y - amp * .5}" '
                     f'stroke="{colour}" stroke-width="{sw}" fill="none" opacity="{op * (1 - i * .12)}"/>')
    s.add(*paths)


def splash_svg(bg=("#101a33", "#0a1020"), glow=("#0ea5e9", "#6366f1"), text="#ffffff",
               subtext="#9fc6e8", accent=("#22d3ee", "#6366f1"), wind="#7dd3fc", edge="#2b3d63",
               colours=("#4338ca", "#0063a5", "#06b6d4", "#a5f3fc")):
    w, h = 480, 300
    s = Svg(w, h)
    s.add(f'<rect width="{w}" height="{h}" fill="{s.lin(*bg, x2=.3, y2=1)}"/>',
          f'<ellipse cx="330" cy="40" rx="260" ry="170" fill="{s.rad(("0", glow[0], .35), ("1", glow[0], 0))}"/>',
          f'<ellipse cx="60" cy="300" rx="240" ry="140" fill="{s.rad(("0", glow[1], .35), ("1", glow[1], 0))}"/>')
    wind_lines(s, w, h, wind, 0.22)
    emblem(s, 36, 80, 120, colours=colours)
    wordmark(s, 174, 146, 40, text)
    s.add(f'<text x="176" y="174" font-family="{FONT}" font-size="13" fill="{subtext}" letter-spacing="1.6">'
          f'CONSOLE &amp; ARCADE FRONT END</text>',
          f'<rect x="176" y="190" width="120" height="3" rx="1.5" fill="{s.lin(*accent, x2=1, y2=0)}"/>',
          f'<text x="460" y="282" font-family="{FONT}" font-size="11" fill="{subtext}" opacity=".7" '
          f'text-anchor="end">Loading…</text>',
          f'<rect x=".5" y=".5" width="{w - 1}" height="{h - 1}" fill="none" stroke="{edge}"/>')
    return s.text()


def main(data_dir):
    icon_dir = os.path.join(data_dir, "AppIcon")
    os.makedirs(icon_dir, exist_ok=True)
    svg = app_icon_svg()
    with open(os.path.join(icon_dir, "zephyrdeck.svg"), "w") as f:
        f.write(svg + "\n")
    for px in (256, 128, 64, 48):
        render(svg, os.path.join(icon_dir, f"zephyrdeck-{px}.png"), px, px)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../data"))

"""Draws the setup dialog's picture ([frmSetup] Picture) for a skin palette.

Where things sit (window pixels, left, top, width x height), matching the dialog's code:
  title corner with emblem and "Setup" (the drag area)  12, 10 to 140, 62
  page title strip                                     150, 14, 478 x 50 (title at 156, 24)
  rail of the six page buttons                         10, 70, 140 x 296 (buttons 18, 78 + 48 n, 124 x 38)
  page well                                            152, 68, 476 x 340 (pages at 158, 74, 464 x 328)
  OK and Cancel wells                                  442, 416 and 536, 416, 88 x 32
"""
from emblem import FONT, emblem, wind_lines
from svgkit import Svg

SETUP_FILE = "setup.png"
SETUP_SIZE = (640, 460)


def _rrect(x, y, w, h, r, fill, stroke=None, sw=1, extra=""):
    st = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}"{st} {extra}/>'


def setup_picture(p):
    w, h = SETUP_SIZE
    s = Svg(w, h)
    s.add(f'<rect width="{w}" height="{h}" fill="{p.bg}"/>')
    wind_lines(s, w, h, p.wind, 0.10 if not p.light else 0.14)
    # Title corner: the drag area.
    s.add(_rrect(10.5, 8.5, 131, 55, 10, s.lin(*p.title), p.panel_edge))
    emblem(s, 18, 18, 34, shadow=False, colours=p.emblem)
    s.add(f'<text x="58" y="31" font-family="{FONT}" font-size="9" font-weight="bold" letter-spacing=".6" '
          f'fill="{p.subtext}">ZEPHYRDECK</text>',
          f'<text x="58" y="53" font-family="{FONT}" font-size="19" font-weight="bold" fill="{p.text}">Setup</text>')
    # Page title strip with its accent line.
    s.add(_rrect(150.5, 14.5, 477, 49, 10, s.lin(*p.title), p.panel_edge),
          f'<rect x="156" y="58" width="466" height="2" rx="1" fill="{s.lin(*p.accent, x2=1, y2=0)}"/>')
    # Rail of the page buttons, with a soft sheen at its top.
    s.add(_rrect(10.5, 70.5, 139, 295, 12, p.panel, p.panel_edge),
          _rrect(11, 71, 138, 40, 11, s.lin(("0", "#fff", .06 if not p.light else .5), ("1", "#fff", 0))))
    for n in range(6):
        s.add(_rrect(16.5, 76.5 + 48 * n, 127, 41, 7, p.list_bg, p.well_edge, 1, 'opacity=".55"'))
    s.add(f'<text x="80" y="388" font-family="{FONT}" font-size="9" font-weight="bold" letter-spacing="1.6" '
          f'fill="{p.subtext}" text-anchor="middle">PAGES</text>')
    # The page well.
    s.add(_rrect(151, 67, 478, 342, 11, "none", "#000" if not p.light else "#ffffff", 1, 'opacity=".35"'),
          _rrect(152.5, 68.5, 475, 339, 10, p.well, p.well_edge))
    # OK and Cancel wells and a footer line.
    for x in (442, 536):
        s.add(_rrect(x + .5, 416.5, 87, 31, 7, p.list_bg, p.well_edge))
    s.add(f'<rect x="14" y="430" width="410" height="1.5" fill="{s.lin(*p.accent, x2=1, y2=0)}" opacity=".6"/>',
          f'<text x="16" y="446" font-family="{FONT}" font-size="9" fill="{p.subtext}">'
          f'Emulators, groups, archivers, plug-ins and options</text>')
    s.add(_rrect(.5, .5, w - 1, h - 1, 0, "none", p.panel_edge))
    return s.text()

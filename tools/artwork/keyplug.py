"""The keyboard plug-in's pictures: the editor's header strip, the tick and cross, the key cap
under the hint, and the about window's header. Usage: keyplug.py OUTDIR"""
import os
import sys

from svgkit import Svg, render


def pad(s, x, y, scale):
    """A Super Nintendo style pad, its left edge at x, centred on y."""
    def t(v):
        return v * scale
    body = s.lin("#e9e9ee", "#b9bac4")
    s.add(f'<g transform="translate({x},{y - t(22)})">'
          f'<rect x="0" y="{t(4)}" width="{t(96)}" height="{t(36)}" rx="{t(18)}" fill="{body}" '
          f'stroke="#555a6e" stroke-width="{t(1.2)}"/>'
          f'<rect x="{t(12)}" y="{t(17)}" width="{t(18)}" height="{t(6)}" rx="1" fill="#2b2d38"/>'
          f'<rect x="{t(18)}" y="{t(11)}" width="{t(6)}" height="{t(18)}" rx="1" fill="#2b2d38"/>'
          f'<rect x="{t(38)}" y="{t(22)}" width="{t(8)}" height="{t(3)}" rx="1.5" fill="#6c6f80" '
          f'transform="rotate(-25 {t(42)} {t(23)})"/>'
          f'<rect x="{t(49)}" y="{t(22)}" width="{t(8)}" height="{t(3)}" rx="1.5" fill="#6c6f80" '
          f'transform="rotate(-25 {t(53)} {t(23)})"/>'
          f'<circle cx="{t(76)}" cy="{t(12)}" r="{t(4.2)}" fill="#5b4fc4"/>'
          f'<circle cx="{t(68)}" cy="{t(20)}" r="{t(4.2)}" fill="#4f9a5b"/>'
          f'<circle cx="{t(84)}" cy="{t(20)}" r="{t(4.2)}" fill="#d24a3c"/>'
          f'<circle cx="{t(76)}" cy="{t(28)}" r="{t(4.2)}" fill="#e0b43a"/>'
          f'</g>')


def key_cap(s, x, y, size, label):
    face = s.lin("#fdfdfd", "#c9ccd8")
    s.add(f'<rect x="{x}" y="{y}" width="{size}" height="{size}" rx="{size * 0.18}" '
          f'fill="#6d7288"/>'
          f'<rect x="{x + size * 0.08}" y="{y + size * 0.05}" width="{size * 0.84}" '
          f'height="{size * 0.76}" rx="{size * 0.14}" fill="{face}"/>'
          f'<text x="{x + size / 2}" y="{y + size * 0.56}" font-family="DejaVu Sans" '
          f'font-weight="bold" font-size="{size * 0.42}" text-anchor="middle" '
          f'fill="#2b2d38">{label}</text>')


def header(path):
    s = Svg(480, 64)
    s.add(f'<rect width="480" height="64" fill="{s.lin("#2d3552", "#151a2b")}"/>',
          f'<rect y="62" width="480" height="2" fill="{s.lin("#e0b43a", "#d24a3c", x2=1, y2=0)}"/>')
    pad(s, 14, 33, 0.62)
    # Faint key rows along the right, behind the heading's end.
    for row in range(3):
        for col in range(6):
            x = 300 + col * 30 + row * 8
            s.add(f'<rect x="{x}" y="{6 + row * 18}" width="24" height="14" rx="3" '
                  f'fill="#ffffff" fill-opacity="{0.03 + 0.015 * col}"/>')
    render(s.text(), path)


def about_header(path):
    s = Svg(360, 96)
    s.add(f'<rect width="360" height="96" fill="{s.rad("#2a3154", "#000000", cx=0.5, cy=0.2, r=0.8)}"/>')
    pad(s, 20, 50, 0.9)
    for i, label in enumerate(["Q", "W", "E", "A", "S", "D"]):
        key_cap(s, 160 + (i % 3) * 36 + (i // 3) * 10, 14 + (i // 3) * 36, 30, label)
    render(s.text(), path)


def tick(path, hot=False):
    s = Svg(40, 40)
    fill = s.rad("#8ee07c", "#2e8b3c", cx=0.4, cy=0.35, r=0.7)
    s.add(f'<circle cx="20" cy="20" r="17" fill="{fill}" stroke="#1b5a25" stroke-width="1.5"/>',
          '<path d="M11 21 L17.5 27.5 L29.5 13.5" fill="none" stroke="#ffffff" '
          'stroke-width="4.2" stroke-linecap="round" stroke-linejoin="round"/>')
    render(s.text(), path)


def cross(path):
    s = Svg(40, 40)
    fill = s.rad("#f28c7c", "#b3261e", cx=0.4, cy=0.35, r=0.7)
    s.add(f'<circle cx="20" cy="20" r="17" fill="{fill}" stroke="#6e1510" stroke-width="1.5"/>',
          '<path d="M13 13 L27 27 M27 13 L13 27" fill="none" stroke="#ffffff" '
          'stroke-width="4.2" stroke-linecap="round"/>')
    render(s.text(), path)


def hint(path):
    s = Svg(36, 36)
    key_cap(s, 2, 4, 30, "Esc")
    s.body[-1] = s.body[-1].replace('font-size="12.6"', 'font-size="9"')
    render(s.text(), path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..",
                                                            "src", "keyplug", "pictures")
    header(os.path.join(out, "header.png"))
    about_header(os.path.join(out, "about-header.png"))
    tick(os.path.join(out, "tick.png"))
    cross(os.path.join(out, "cross.png"))
    hint(os.path.join(out, "hint.png"))


if __name__ == "__main__":
    main()

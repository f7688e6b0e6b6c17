#!/usr/bin/env python3
"""Draws the rom list's built-in pictures: 1-24 at 40x40 and 101-124 at 20x20.

Every picture is drawn once on a 40-unit canvas. The small copy is rendered
from the same drawing with heavier outlines and without the finest details
(class "fine"), so both sizes stay crisp and alike.
"""
import os
import sys

from svgkit import Svg, render

RIM_W = 1.0          # outline width on the 40-unit canvas
SMALL_RIM_W = 1.7    # heavier outline for the 20-pixel copy


def base(small):
    s = Svg(40, 40)
    s.style = (f".o{{stroke-width:{SMALL_RIM_W if small else RIM_W};stroke-linejoin:round}}"
               + (".fine{display:none}" if small else ""))
    return s


def shadow(s, cx=20, cy=36.2, rx=13, ry=2):
    s.add(f'<ellipse class="fine" cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#000" '
          f'opacity=".35" filter="{s.blur(1.1)}"/>')


def union(s, shapes, fill, rim):
    """Several shapes drawn as one outlined body: outlines underneath, fills on top."""
    out = []
    for sh in shapes:
        out.append(sh.replace("/>", f' fill="{rim}" stroke="{rim}" class="o u"/>'))
    for sh in shapes:
        out.append(sh.replace("/>", f' fill="{fill}"/>'))
    s.add(*out)


def shine(s, x, y, w, h, rx=2, op=0.35):
    """Soft highlight on the upper half of a body."""
    s.add(f'<rect class="fine" x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" '
          f'fill="{s.lin(("0", "#fff", op), ("1", "#fff", 0))}"/>')


# ---------------------------------------------------------------- pictures

def removable(s):  # 1: removable drive, drawn as a USB stick
    shadow(s, rx=9)
    s.add('<g transform="rotate(-28 20 20)">')
    s.add(f'<rect x="15" y="3" width="10" height="10" rx="1" fill="{s.lin("#eef2f7", "#aab4c2")}" '
          f'stroke="#596577" class="o"/>',
          '<rect x="17" y="5.5" width="2.2" height="2.2" fill="#47505e"/>',
          '<rect x="20.8" y="5.5" width="2.2" height="2.2" fill="#47505e"/>',
          f'<rect x="12.5" y="12" width="15" height="24" rx="3.5" fill="{s.lin("#5aa2ff", "#1f5fc8")}" '
          f'stroke="#143f86" class="o"/>')
    shine(s, 13.5, 13, 6, 22, 2.5, 0.4)
    s.add('<circle cx="20" cy="30.5" r="1.7" fill="#7dffb0"/>',
          '<rect class="fine" x="16" y="17" width="8" height="7" rx="1" fill="#fff" opacity=".25"/>')
    s.add('</g>')


def floppy(s):  # 2: floppy disk
    shadow(s)
    s.add(f'<path d="M7 5h23l4 4v25a2 2 0 0 1-2 2H8a2 2 0 0 1-2-2V6a1 1 0 0 1 1-1z" '
          f'fill="{s.lin("#4a7fe0", "#2450a8")}" stroke="#17366f" class="o"/>',
          f'<rect x="12" y="5.5" width="15" height="10" rx="1" fill="{s.lin("#eef2f7", "#a8b3c2")}" '
          f'stroke="#596577" class="o"/>',
          '<rect x="21.5" y="7.5" width="3" height="6" rx=".5" fill="#3b4452"/>',
          f'<rect x="10" y="20" width="20" height="14" rx="1.5" fill="{s.lin("#ffffff", "#dfe6ef")}"/>',
          '<g class="fine" stroke="#9aa8bb" stroke-width="1">'
          '<line x1="13" y1="24.5" x2="27" y2="24.5"/><line x1="13" y1="28" x2="27" y2="28"/>'
          '<line x1="13" y1="31.5" x2="23" y2="31.5"/></g>')


def cdrom(s):  # 3: CD-ROM
    shadow(s, rx=12)
    disc = ("M20 4a15 15 0 1 0 0.01 0zM20 16.5a3.5 3.5 0 1 1-0.01 0z")
    s.add(f'<path d="{disc}" fill-rule="evenodd" fill="{s.lin("#f4f6fa", "#b9d2ff", "#f6cdef", "#c6f2dc", "#dfe4ec", x2=1, y2=1)}" '
          f'stroke="#6e7b8f" class="o"/>',
          f'<path class="fine" d="M20 4a15 15 0 0 1 13 7.5L24.3 17.5A5.2 5.2 0 0 0 20 14.8z" fill="#fff" opacity=".55"/>',
          f'<path class="fine" d="M20 34a15 15 0 0 1-13-7.5l8.7-6A5.2 5.2 0 0 0 20 25.2z" fill="#fff" opacity=".35"/>',
          '<circle cx="20" cy="20" r="6.2" fill="none" stroke="#8d99ab" stroke-width="1.6"/>')


def home(s):  # 4: home folder, drawn as a house
    shadow(s, rx=14)
    s.add(f'<rect x="9" y="17" width="22" height="18" rx="1.2" fill="{s.lin("#ffffff", "#d8e0ea")}" '
          f'stroke="#5d6a7c" class="o"/>',
          f'<path d="M20 4.5L3.5 18.5l2.6 2.6L20 9.6l13.9 11.5 2.6-2.6z" fill="{s.lin("#ff7a59", "#d9412b")}" '
          f'stroke="#8f2416" class="o"/>',
          f'<rect x="16.5" y="23" width="7" height="12" rx="1" fill="{s.lin("#4a8ef0", "#2457b8")}"/>',
          '<circle class="fine" cx="22" cy="29.5" r=".8" fill="#fff"/>',
          '<rect x="25" y="8" width="3.5" height="6" fill="#8f2416"/>')


def hdd(s, y0=11, h=20, led="#3ee07f"):  # 5: fixed disk
    s.add(f'<rect x="4" y="{y0}" width="32" height="{h}" rx="3" fill="{s.lin("#eef2f7", "#a9b4c3")}" '
          f'stroke="#566275" class="o"/>',
          f'<rect x="5.5" y="{y0 + h * 0.62}" width="29" height="{h * 0.38 - 1.5}" rx="1.6" '
          f'fill="{s.lin("#4a5263", "#262b35")}"/>',
          f'<circle cx="30" cy="{y0 + h * 0.81 - 0.75}" r="1.6" fill="{led}"/>',
          f'<circle class="fine" cx="30" cy="{y0 + h * 0.81 - 0.75}" r="3" fill="{led}" opacity=".25"/>',
          '<g class="fine" stroke="#8893a3" stroke-width="1">'
          + "".join(f'<line x1="{x}" y1="{y0 + h * 0.68}" x2="{x}" y2="{y0 + h * 0.94 - 1.5}"/>'
                    for x in (9, 11.5, 14, 16.5)) + '</g>')
    shine(s, 5, y0 + 1, 30, h * 0.4, 2, 0.6)


def fixed(s):
    shadow(s, rx=15)
    hdd(s)


def network(s):  # 6: network drive
    shadow(s, cy=37, rx=15)
    hdd(s, 3, 17, "#52a8ff")
    s.add('<g stroke="#2f6fd0" stroke-width="2.2" stroke-linecap="round" fill="none">'
          '<line x1="20" y1="20" x2="20" y2="31"/><line x1="6" y1="31" x2="34" y2="31"/></g>',
          f'<rect x="15.5" y="27" width="9" height="8" rx="1.5" fill="{s.lin("#6fb1ff", "#2b63c9")}" '
          f'stroke="#17408a" class="o"/>',
          '<circle cx="6" cy="31" r="2.3" fill="#2f6fd0"/><circle cx="34" cy="31" r="2.3" fill="#2f6fd0"/>')


def ramdisk(s):  # 7: RAM disk, drawn as a memory module
    shadow(s, rx=16)
    s.add(f'<path d="M3 12h34v15H21.5v-2h-3v2H3z" fill="{s.lin("#39c37e", "#138a4f")}" '
          f'stroke="#0b5a33" class="o"/>')
    for x in (5.5, 13.5, 24, 32):
        s.add(f'<rect x="{x - 1}" y="14.5" width="6.5" height="8" rx=".8" fill="{s.lin("#3a404c", "#1c2028")}"/>')
    s.add('<g fill="#f2c14e">' + "".join(
        f'<rect x="{x}" y="27" width="1.6" height="4.5" rx=".4"/>' for x in
        (4.5, 7, 9.5, 12, 14.5, 17, 22.5, 25, 27.5, 30, 32.5, 35) if x < 35.5) + '</g>')
    s.add('<rect x="3" y="27" width="34" height="0.01" fill="none"/>')
    s.add(f'<path class="fine" d="M22 7l-5 7h3.5l-2.5 6 6-8h-3.5z" fill="#ffd84d" stroke="#a77b00" stroke-width=".7"/>')


def folder_shape(s, front_top=13):
    s.add(f'<path d="M4 9.5a2 2 0 0 1 2-2h9l3 3h16a2 2 0 0 1 2 2V32a2 2 0 0 1-2 2H6a2 2 0 0 1-2-2z" '
          f'fill="{s.lin("#e7a425", "#c98310")}" stroke="#8f5a06" class="o"/>',
          f'<rect class="fine" x="7" y="{front_top - 2.5}" width="26" height="8" rx="1" fill="#fff" opacity=".9"/>',
          f'<path d="M4 {front_top + 2}a2 2 0 0 1 2-2h28a2 2 0 0 1 2 2V32a2 2 0 0 1-2 2H6a2 2 0 0 1-2-2z" '
          f'fill="{s.lin("#ffd46b", "#f2ad2c")}" stroke="#a66a08" class="o"/>')
    shine(s, 5, front_top + 1, 30, 6, 1.5, 0.45)


def parent(s):  # 8: parent folder
    shadow(s, rx=15)
    folder_shape(s)
    s.add('<path d="M20 17.5l-7 7h4.5V31h5v-6.5H27z" fill="#fff" stroke="#a66a08" stroke-width=".8" '
          'stroke-linejoin="round"/>')


def folder(s):  # 9: folder
    shadow(s, rx=15)
    folder_shape(s)


def gameboy(s):  # 10: Gameboy
    shadow(s, rx=11)
    s.add(f'<path d="M11 3h18a2 2 0 0 1 2 2v25a7 7 0 0 1-7 7H11a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2z" '
          f'fill="{s.lin("#f0eee8", "#c9c6bc")}" stroke="#6f6b60" class="o"/>',
          f'<rect x="11.5" y="5.5" width="17" height="13.5" rx="1.5" fill="{s.lin("#6a6e80", "#4a4d5c")}"/>',
          f'<rect x="14" y="7.5" width="12" height="9.5" fill="{s.lin("#b5d33a", "#7fa512")}"/>',
          '<path class="fine" d="M15.5 14.5h3l1.5-2.5 2 3.5 1-1.5h1.5" fill="none" stroke="#2f4a0b" stroke-width=".9"/>',
          '<path d="M13 24.5h2v-2h2v2h2v2h-2v2h-2v-2h-2z" fill="#33363f"/>',
          '<circle cx="27" cy="23.5" r="1.8" fill="#b8326d"/><circle cx="23.5" cy="25.8" r="1.8" fill="#b8326d"/>',
          '<g class="fine" stroke="#8d897e" stroke-width=".9" stroke-linecap="round">'
          '<line x1="24" y1="33.5" x2="27" y2="30.5"/><line x1="26" y1="34" x2="29" y2="31"/></g>')


def gamepad_path():
    return ("M11 11h18c4.5 0 7 3 8 8l1.6 9.5c.7 4-3.2 6.6-6.2 3.8L28 28H12l-4.4 4.3c-3 2.8-6.9.2-6.2-3.8"
            "L3 19c1-5 3.5-8 8-8z")


def emulator(s):  # 11: emulator, drawn as a modern gamepad
    shadow(s, rx=15)
    s.add(f'<path d="{gamepad_path()}" fill="{s.lin("#6e7cf5", "#3c47c2")}" stroke="#232a80" class="o"/>')
    shine(s, 5, 12, 30, 6, 3, 0.35)
    s.add('<path d="M9 17.5h2.5V15h2.5v2.5h2.5V20H14v2.5h-2.5V20H9z" fill="#fff"/>',
          '<circle cx="28" cy="15.8" r="1.6" fill="#ffd84d"/><circle cx="31" cy="18.8" r="1.6" fill="#ff6b6b"/>',
          '<circle cx="25" cy="18.8" r="1.6" fill="#5de0a0"/><circle cx="28" cy="21.8" r="1.6" fill="#7cc4ff"/>')


def cabinet(s):  # 12: Mame, drawn as an arcade cabinet
    shadow(s, rx=12)
    s.add(f'<path d="M10 2.5h20v6l-2 1v11l5 4v12H7v-12l5-4v-11l-2-1z" fill="{s.lin("#8b5cf6", "#5a2fc2")}" '
          f'stroke="#34157f" class="o"/>',
          f'<rect x="11" y="3.5" width="18" height="4.5" rx="1" fill="{s.lin("#ffe27a", "#ff9f3d")}"/>',
          f'<rect x="13.5" y="10.5" width="13" height="10" rx="1" fill="{s.lin("#22304a", "#0d1424")}"/>',
          '<g class="fine"><rect x="16" y="13" width="2" height="2" fill="#5de0a0"/>'
          '<rect x="22" y="13" width="2" height="2" fill="#ff6b6b"/><rect x="19" y="16.5" width="2" height="2" fill="#ffd84d"/></g>',
          '<path d="M12 21h16l4 3.5H8z" fill="#2c2f3a"/>',
          '<circle cx="14" cy="22.8" r="1.3" fill="#ff5a5a"/><circle cx="22" cy="22.8" r="1" fill="#7cc4ff"/>'
          '<circle cx="25.5" cy="22.8" r="1" fill="#ffd84d"/>',
          '<rect class="fine" x="17" y="29" width="6" height="4" rx=".8" fill="#2c1466"/>')


def genesis(s):  # 13: Genesis, drawn as a three-button pad
    shadow(s, rx=16)
    s.add(f'<path d="M4 19c0-5 3-8 8-8 3 0 5 1.5 8 1.5S25 11 28 11c5 0 8 3 8 8s-2.5 11-8.5 11c-3 0-4.5-2-7.5-2'
          f's-4.5 2-7.5 2C6.5 30 4 24 4 19z" fill="{s.lin("#4a505e", "#1f232b")}" stroke="#8c95a6" class="o"/>',
          '<circle cx="12" cy="20" r="5" fill="#15181e"/>',
          '<path d="M10.6 16h2.8v2.6H16v2.8h-2.6V24h-2.8v-2.6H8v-2.8h2.6z" fill="#5a6170"/>',
          '<circle cx="24" cy="22.8" r="1.9" fill="#e5484d"/><circle cx="28" cy="20.6" r="1.9" fill="#e5484d"/>',
          '<circle cx="32" cy="18.4" r="1.9" fill="#e5484d"/>',
          '<rect class="fine" x="17.5" y="15" width="5" height="1.6" rx=".8" fill="#8c95a6"/>')
    shine(s, 6, 12, 28, 5, 3, 0.18)


def n64(s):  # 14: Nintendo 64, drawn as a three-handled pad
    shadow(s, rx=15)
    shapes = ['<rect x="3" y="8" width="34" height="12" rx="6"/>',
              '<path d="M4 16h9l-1 14a3.5 3.5 0 0 1-7 0z"/>',
              '<path d="M27 16h9l-1 14a3.5 3.5 0 0 1-7 0z"/>',
              '<path d="M16 16h8l-.5 16.5a3.5 3.5 0 0 1-7 0z"/>']
    union(s, shapes, s.lin("#c9ced8", "#8e96a5"), "#4f5665")
    s.add('<path d="M7.5 12.2h2v-2h2v2h2v2h-2v2h-2v-2h-2z" fill="#3a3f4a"/>',
          '<circle cx="20" cy="20.5" r="2.2" fill="#3a3f4a"/>',
          '<circle cx="27.5" cy="14.5" r="1.7" fill="#2f6fd0"/><circle cx="24.8" cy="12" r="1.7" fill="#20a05a"/>',
          '<g fill="#f2c12e"><circle cx="31" cy="11" r="1.2"/><circle cx="33.2" cy="13.2" r="1.2"/>'
          '<circle cx="31" cy="15.4" r="1.2"/><circle class="fine" cx="28.8" cy="11" r="0"/></g>',
          '<circle cx="20" cy="12.5" r="1.3" fill="#d83c3c"/>')


def nes(s):  # 15: NES, drawn as its pad
    shadow(s, rx=16)
    s.add(f'<rect x="2.5" y="11.5" width="35" height="17" rx="2" fill="{s.lin("#dfe2e8", "#aeb4bf")}" '
          f'stroke="#555c69" class="o"/>',
          f'<rect x="5" y="14.5" width="30" height="11" rx="1" fill="{s.lin("#2f333c", "#1a1d23")}"/>',
          '<path d="M8.7 17.5h2.3v-2h2.3v2h2.3v2.3h-2.3v2h-2.3v-2H8.7z" fill="#9ca3af" transform="translate(0 1.3)"/>',
          '<rect x="17.2" y="20.5" width="2.4" height="1.2" rx=".6" fill="#9ca3af"/>'
          '<rect x="20.6" y="20.5" width="2.4" height="1.2" rx=".6" fill="#9ca3af"/>',
          '<circle cx="26.5" cy="21" r="2.2" fill="#e5383b"/><circle cx="31.5" cy="21" r="2.2" fill="#e5383b"/>',
          '<rect class="fine" x="17" y="16.2" width="6" height="1.6" fill="#c4c9d2" opacity=".6"/>')


def pcengine(s):  # 16: PC Engine
    shadow(s, rx=15)
    s.add(f'<rect x="13" y="4" width="14" height="11" rx="1" fill="{s.lin("#ffb454", "#ef7d1a")}" '
          f'stroke="#9b4a04" class="o"/>',
          '<rect class="fine" x="15.5" y="6" width="9" height="3.5" rx=".5" fill="#fff" opacity=".7"/>',
          f'<rect x="5" y="11" width="30" height="24" rx="2.5" fill="{s.lin("#ffffff", "#d3d8e0")}" '
          f'stroke="#5c6677" class="o"/>',
          '<rect x="10" y="13" width="20" height="2.6" rx="1" fill="#2d313a"/>',
          f'<rect x="6.5" y="26" width="27" height="7.5" rx="1.2" fill="{s.lin("#3d4350", "#22262e")}"/>',
          '<rect x="9" y="28.5" width="5" height="2.5" rx=".6" fill="#e5484d"/>',
          '<g class="fine" fill="#5f6878"><rect x="18" y="28" width="1.2" height="3.5"/>'
          '<rect x="20.5" y="28" width="1.2" height="3.5"/><rect x="23" y="28" width="1.2" height="3.5"/></g>')


def picture(s):  # 17: picture
    shadow(s, rx=15)
    s.add(f'<rect x="4" y="7" width="32" height="27" rx="2.5" fill="#fff" stroke="#5c6677" class="o"/>',
          f'<rect x="6.5" y="9.5" width="27" height="22" rx="1" fill="{s.lin("#6cc3ff", "#cdeeff")}"/>',
          '<circle cx="26.5" cy="15" r="3" fill="#ffd23f"/>',
          f'<path d="M6.5 31.5V25l7-8 6 7 4-4 10 9v2.5z" fill="{s.lin("#4cc471", "#1d8a47")}"/>')


def mastersystem(s):  # 18: Master System
    shadow(s, rx=16)
    s.add(f'<path d="M4 14h32v15a2 2 0 0 1-2 2H6a2 2 0 0 1-2-2z" fill="{s.lin("#3c414d", "#1b1e25")}" '
          f'stroke="#8a93a4" class="o"/>',
          f'<path d="M7 9h26l3 5H4z" fill="{s.lin("#575e6c", "#30343e")}" stroke="#8a93a4" class="o"/>',
          '<rect x="13" y="10" width="14" height="2" rx=".6" fill="#111318"/>',
          '<rect x="4.5" y="17" width="31" height="3" fill="#e5484d"/>',
          '<g class="fine" stroke="#5c6373" stroke-width=".8">'
          + "".join(f'<line x1="{x}" y1="22.5" x2="{x}" y2="29"/>' for x in range(19, 35, 2)) + '</g>',
          '<rect x="7" y="23" width="6" height="3" rx=".6" fill="#c9ced8"/>')


def snes(s):  # 19: Super Nintendo, drawn as its pad
    shadow(s, rx=16)
    shapes = ['<circle cx="11.5" cy="20" r="8.5"/>', '<circle cx="28.5" cy="20" r="8.5"/>',
              '<rect x="11.5" y="12.5" width="17" height="14"/>']
    union(s, shapes, s.lin("#eceef3", "#b6bbc7"), "#555c69")
    s.add('<circle cx="11.5" cy="20" r="5.3" fill="#c7cbd4"/>',
          '<path d="M10.2 15.8h2.6v2.9h2.9v2.6h-2.9v2.9h-2.6v-2.9H7.3v-2.6h2.9z" fill="#2f333c"/>',
          '<circle cx="28.5" cy="20" r="6" fill="#8d82c9" class="fine"/>',
          '<circle cx="28.5" cy="16.3" r="1.9" fill="#3b6fe0"/><circle cx="32.2" cy="20" r="1.9" fill="#e5383b"/>',
          '<circle cx="28.5" cy="23.7" r="1.9" fill="#f2c12e"/><circle cx="24.8" cy="20" r="1.9" fill="#27a35a"/>',
          '<g class="fine" fill="#6b7280"><rect x="17.3" y="21" width="2.2" height="1" rx=".5" transform="rotate(-30 18.4 21.5)"/>'
          '<rect x="20.5" y="21" width="2.2" height="1" rx=".5" transform="rotate(-30 21.6 21.5)"/></g>')


def textfile(s):  # 20: text file
    shadow(s, rx=12)
    s.add(f'<path d="M9 3h15l8 8v23a2 2 0 0 1-2 2H9a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2z" '
          f'fill="{s.lin("#ffffff", "#e1e7ef")}" stroke="#5c6677" class="o"/>',
          '<path d="M24 3v6a2 2 0 0 0 2 2h6z" fill="#c5ceda" stroke="#5c6677" class="o"/>',
          '<g stroke="#4d8ef0" stroke-width="1.6" stroke-linecap="round">'
          '<line x1="11.5" y1="15.5" x2="28" y2="15.5"/><line x1="11.5" y1="20" x2="28" y2="20"/>'
          '<line x1="11.5" y1="24.5" x2="28" y2="24.5"/><line x1="11.5" y1="29" x2="22" y2="29"/></g>')


def archive(s):  # 21: compressed archive
    shadow(s, rx=14)
    s.add(f'<path d="M8 9h24v24a2 2 0 0 1-2 2H10a2 2 0 0 1-2-2z" fill="{s.lin("#d9a86a", "#b07a3a")}" '
          f'stroke="#6d4516" class="o"/>',
          f'<path d="M6 5.5a1.5 1.5 0 0 1 1.5-1.5h25A1.5 1.5 0 0 1 34 5.5V10H6z" '
          f'fill="{s.lin("#e8bd84", "#c48c47")}" stroke="#6d4516" class="o"/>',
          '<rect x="17" y="4" width="6" height="31" fill="#3a3f4a"/>',
          '<g fill="#c9ced8">' + "".join(
              f'<rect x="{17 if i % 2 else 20}" y="{5 + i * 2.2}" width="3" height="1.4"/>' for i in range(8))
          + '</g>',
          f'<rect x="16" y="22" width="8" height="9" rx="1.5" fill="{s.lin("#f1f3f7", "#a8b1bf")}" '
          f'stroke="#4f5665" class="o"/>',
          '<rect x="18.8" y="25" width="2.4" height="4" rx="1" fill="#4f5665"/>')


def cartridge(s):  # 22: generic cartridge (Virtual Boy, and any group without its own picture)
    shadow(s, rx=13)
    s.add(f'<path d="M8 4h24a2 2 0 0 1 2 2v27a2 2 0 0 1-2 2h-3v-3H11v3H8a2 2 0 0 1-2-2V6a2 2 0 0 1 2-2z" '
          f'fill="{s.lin("#f0525a", "#b81f2a")}" stroke="#6e0f17" class="o"/>',
          '<g class="fine" stroke="#8e1620" stroke-width="1"><line x1="9" y1="7" x2="31" y2="7"/>'
          '<line x1="9" y1="9.2" x2="31" y2="9.2"/></g>',
          f'<rect x="10" y="12" width="20" height="15" rx="1.5" fill="{s.lin("#ffffff", "#e3e8f0")}"/>',
          f'<rect x="12" y="14" width="16" height="8" rx="1" fill="{s.lin("#2a2f3a", "#11141a")}"/>',
          '<path d="M14.5 20l3.5-4 2.5 2.5 2.5-3 3 4.5z" fill="#f0525a"/>',
          '<rect class="fine" x="12" y="23.5" width="10" height="1.6" rx=".8" fill="#9aa5b5"/>')


def joystick(s):  # 23: arcade game, drawn as a joystick panel
    shadow(s, cy=36.5, rx=16)
    s.add(f'<path d="M3 26l6-7h22l6 7v5a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z" fill="{s.lin("#3f4552", "#1c2028")}" '
          f'stroke="#8a93a4" class="o"/>',
          '<path class="fine" d="M9.5 20h21l4.5 5.2H5z" fill="#fff" opacity=".12"/>',
          '<ellipse cx="13" cy="23.5" rx="4" ry="1.6" fill="#0f1115"/>',
          '<rect x="12" y="10" width="2" height="14" rx="1" fill="#a9b1bf"/>',
          f'<circle cx="13" cy="9" r="5" fill="{s.rad("#ff8b8b", "#d61f2c", cx=.4, cy=.35, r=.65)}" '
          f'stroke="#7a0f16" class="o"/>',
          f'<ellipse cx="24" cy="23.5" rx="2.6" ry="1.6" fill="#2f6fd0" stroke="#173c7c" stroke-width=".6"/>',
          f'<ellipse cx="30.5" cy="23.5" rx="2.6" ry="1.6" fill="#f2c12e" stroke="#7c5e08" stroke-width=".6"/>')


def additem(s):  # 24: add a new entry
    shadow(s, rx=12)
    s.add(f'<circle cx="20" cy="19" r="15" fill="{s.lin("#4fe08f", "#14a05a")}" stroke="#0b5e34" class="o"/>')
    shine(s, 8, 5, 24, 12, 8, 0.35)
    s.add('<path d="M17.5 10h5v6.5H29v5h-6.5V28h-5v-6.5H11v-5h6.5z" fill="#fff" stroke="#0b5e34" '
          'stroke-width=".6" stroke-linejoin="round"/>')


PICTURES = {
    1: removable, 2: floppy, 3: cdrom, 4: home, 5: fixed, 6: network, 7: ramdisk, 8: parent,
    9: folder, 10: gameboy, 11: emulator, 12: cabinet, 13: genesis, 14: n64, 15: nes,
    16: pcengine, 17: picture, 18: mastersystem, 19: snes, 20: textfile, 21: archive,
    22: cartridge, 23: joystick, 24: additem,
}


def picture_svg(number, small=False):
    s = base(small)
    PICTURES[number](s)
    return s.text()


def main(out_dir):
    for n in PICTURES:
        render(picture_svg(n), os.path.join(out_dir, f"{n}.png"), 40, 40)
        render(picture_svg(n, small=True), os.path.join(out_dir, f"{n + 100}.png"), 20, 20)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../data/Icons"))

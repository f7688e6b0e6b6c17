"""Line glyphs for the main window's buttons, drawn on a 24-unit canvas.

Each function returns SVG elements that use the stroke colour given; the caller
places and scales them."""


def program(c):  # program menu: a control knob / app grid
    return (f'<g fill="none" stroke="{c}" stroke-width="2" stroke-linejoin="round">'
            '<rect x="3" y="3" width="7.5" height="7.5" rx="2"/><rect x="13.5" y="3" width="7.5" height="7.5" rx="2"/>'
            '<rect x="3" y="13.5" width="7.5" height="7.5" rx="2"/></g>'
            f'<circle cx="17.25" cy="17.25" r="4" fill="{c}"/>')


def emulators(c):  # a gamepad
    return (f'<path d="M7 6.5h10c3 0 4.6 2 5.2 5.2l.9 5.6c.4 2.5-2 4-3.8 2.3L16.6 17H7.4l-2.7 2.6c-1.8 1.7-4.2.2-3.8-2.3'
            f'l.9-5.6C2.4 8.5 4 6.5 7 6.5z" fill="none" stroke="{c}" stroke-width="2" stroke-linejoin="round"/>'
            f'<path d="M5.5 11.8h4M7.5 9.8v4" stroke="{c}" stroke-width="1.8" stroke-linecap="round"/>'
            f'<circle cx="16" cy="10.6" r="1.2" fill="{c}"/><circle cx="18.4" cy="13" r="1.2" fill="{c}"/>')


def roms(c):  # a cartridge stack
    return (f'<path d="M6 2.5h12a1.5 1.5 0 0 1 1.5 1.5v16.5a1.5 1.5 0 0 1-1.5 1.5h-2v-2.5H8V22H6a1.5 1.5 0 0 1-1.5-1.5V4'
            f'A1.5 1.5 0 0 1 6 2.5z" fill="none" stroke="{c}" stroke-width="2" stroke-linejoin="round"/>'
            f'<rect x="8" y="7.5" width="8" height="6.5" rx="1" fill="{c}"/>'
            f'<path d="M8 5h8" stroke="{c}" stroke-width="1.4" stroke-linecap="round"/>')


def quicklinks(c):  # a clock with a return arrow: recent places
    return (f'<path d="M4.2 8.5A9 9 0 1 1 3 12" fill="none" stroke="{c}" stroke-width="2" stroke-linecap="round"/>'
            f'<path d="M1.5 4.5l2.7 4.3 4.3-2.5" fill="none" stroke="{c}" stroke-width="2" stroke-linecap="round" '
            f'stroke-linejoin="round"/>'
            f'<path d="M12 7v5.2l3.4 2.2" fill="none" stroke="{c}" stroke-width="2" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')


def configure(c):  # sliders
    return (f'<g stroke="{c}" stroke-width="2" stroke-linecap="round">'
            '<path d="M3 6h18M3 12h18M3 18h18" opacity=".45"/></g>'
            f'<g fill="{c}"><circle cx="8" cy="6" r="2.6"/><circle cx="16" cy="12" r="2.6"/><circle cx="10" cy="18" r="2.6"/></g>')


def plugins(c):  # a puzzle piece
    return (f'<path d="M4 8h4.2a2.8 2.8 0 1 1 5.6 0H18v4.2a2.8 2.8 0 1 1 0 5.6V22H13.8a2.8 2.8 0 1 0-5.6 0H4v-4.2'
            f'a2.8 2.8 0 1 0 0-5.6z" fill="none" stroke="{c}" stroke-width="2" stroke-linejoin="round"/>')


def media(c):  # a play button: screenshots and sounds
    return (f'<rect x="2.5" y="4" width="19" height="16" rx="3.5" fill="none" stroke="{c}" stroke-width="2"/>'
            f'<path d="M10 8.5v7l6-3.5z" fill="{c}" stroke="{c}" stroke-width="1.2" stroke-linejoin="round"/>')


def extras(c):  # sparkles
    return (f'<path d="M10 2.5l1.9 5.6 5.6 1.9-5.6 1.9L10 17.5l-1.9-5.6L2.5 10l5.6-1.9z" fill="{c}"/>'
            f'<path d="M18 13l1 2.9 2.9 1-2.9 1L18 21l-1-2.9-2.9-1 2.9-1z" fill="{c}" opacity=".8"/>')


def computer(c):  # a monitor
    return (f'<rect x="2.5" y="3.5" width="19" height="13" rx="2" fill="none" stroke="{c}" stroke-width="2"/>'
            f'<path d="M9 20.5h6M12 16.5v4" stroke="{c}" stroke-width="2" stroke-linecap="round"/>')


def updir(c):  # an arrow up out of a folder
    return (f'<path d="M3 9V19a1.5 1.5 0 0 0 1.5 1.5h15A1.5 1.5 0 0 0 21 19V9.5A1.5 1.5 0 0 0 19.5 8H12l-2-2.5H4.5'
            f'A1.5 1.5 0 0 0 3 7z" fill="none" stroke="{c}" stroke-width="1.8" stroke-linejoin="round" opacity=".55"/>'
            f'<path d="M12 18.5v-8M8.5 13.5 12 10l3.5 3.5" fill="none" stroke="{c}" stroke-width="2.2" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def joystick(c):  # an arcade stick: ball top, shaft, base with two buttons
    return (f'<circle cx="9" cy="5.5" r="3.2" fill="{c}"/>'
            f'<rect x="7.9" y="8" width="2.2" height="8" rx="1.1" fill="{c}"/>'  # a rect: a gradient needs width
            f'<path d="M2.5 17.5a2 2 0 0 1 2-2h15a2 2 0 0 1 2 2V20a1.5 1.5 0 0 1-1.5 1.5h-16A1.5 1.5 0 0 1 2.5 20z" '
            f'fill="none" stroke="{c}" stroke-width="2" stroke-linejoin="round"/>'
            f'<circle cx="16" cy="12.5" r="1.6" fill="{c}"/><circle cx="19.6" cy="11" r="1.6" fill="{c}"/>')


def scan(c):  # a magnifier over a stack of lines: a search through folders
    return (f'<path d="M3 5h9M3 9.5h6M3 14h5" stroke="{c}" stroke-width="2" stroke-linecap="round" opacity=".55"/>'
            f'<circle cx="14.5" cy="12.5" r="5" fill="none" stroke="{c}" stroke-width="2"/>'
            f'<path d="M18.2 16.2l3.3 3.3" stroke="{c}" stroke-width="2.4" stroke-linecap="round"/>')

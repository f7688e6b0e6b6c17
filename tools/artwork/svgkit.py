"""Small helpers shared by the artwork generators: SVG documents with
registered gradients, and rendering them to PNG with rsvg-convert."""
import os
import subprocess
import tempfile


class Svg:
    """An SVG document whose gradients are collected while the picture is built."""

    def __init__(self, width, height, view=None):
        self.width, self.height = width, height
        self.view = view or f"0 0 {width} {height}"
        self.defs = []
        self.body = []
        self.style = ""
        self._next = 0

    def _id(self, prefix):
        self._next += 1
        return f"{prefix}{self._next}"

    def lin(self, *stops, x1=0, y1=0, x2=0, y2=1):
        """Linear gradient over the object's box; stops are colours or (offset, colour[, opacity])."""
        gid = self._id("g")
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
                         + _stops(stops) + "</linearGradient>")
        return f"url(#{gid})"

    def rad(self, *stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self._id("r")
        focus = f' fx="{fx}" fy="{fy}"' if fx is not None else ""
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"{focus}>'
                         + _stops(stops) + "</radialGradient>")
        return f"url(#{gid})"

    def blur(self, sd):
        fid = self._id("f")
        self.defs.append(f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                         f'<feGaussianBlur stdDeviation="{sd}"/></filter>')
        return f"url(#{fid})"

    def add(self, *parts):
        self.body.extend(parts)
        return self

    def text(self):
        style = f"<style>{self.style}</style>" if self.style else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{self.width}" height="{self.height}" viewBox="{self.view}">'
                f'{style}<defs>{"".join(self.defs)}</defs>{"".join(self.body)}</svg>')


def _stops(stops):
    out = []
    n = len(stops)
    for i, s in enumerate(stops):
        if isinstance(s, str):
            s = (i / max(1, n - 1), s)
        off, col = s[0], s[1]
        op = f' stop-opacity="{s[2]}"' if len(s) > 2 else ""
        out.append(f'<stop offset="{off}" stop-color="{col}"{op}/>')
    return "".join(out)


def render(svg_text, png_path, width=None, height=None, background=None):
    """Render SVG text to a PNG, optionally at another pixel size, then shrink the file."""
    os.makedirs(os.path.dirname(png_path) or ".", exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg_text)
        src = f.name
    try:
        cmd = ["rsvg-convert", "-f", "png", "-o", png_path]
        if width:
            cmd += ["-w", str(width)]
        if height:
            cmd += ["-h", str(height)]
        if background:
            cmd += ["-b", background]
        cmd.append(src)
        subprocess.run(cmd, check=True)
    finally:
        os.unlink(src)
    optimise(png_path)


def optimise(png_path):
    try:
        subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", png_path], check=True)
    except FileNotFoundError:
        pass  # optipng only makes the file smaller


def embed_png(path):
    """A data URI of a PNG file, for composing rendered pictures into another SVG."""
    import base64
    with open(path, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode()

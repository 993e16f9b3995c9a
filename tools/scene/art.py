"""Shared drawing helpers for the world pictures.

The world SVGs under assets/svg and assets/svg-2 are written by the scripts in this folder so that the
rider's two colour sets, its poses and the pixel-art variants stay in step. Edit the scripts, run
`python3 tools/scene/world_art.py`, and commit the SVGs together with the scripts.
"""

import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Dark warm-brown outline of every near thing.
OL = "#3a2212"


class Pen:
    """Outline width and detail level of one picture set (set 2 is drawn bolder for the pixel look)."""

    def __init__(self, sw, detail=True):
        self.sw = sw
        self.detail = detail
        self._id = 0

    def uid(self, prefix):
        self._id += 1
        return f"{prefix}{self._id}"


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def pts(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


GRASS_Y = 640  # the grass rows' top: the pixel-art set's rows of blocks line up with theirs


def first_block_rows(world_y):
    """For a picture laid with its top at world_y beside the grass: how tall set 2's first row of blocks must
    be for its rows of blocks to continue the grass's (the generator reads it from the SVG)."""
    return (GRASS_Y - world_y) % 3 or 3


def svg_doc(w, h, body, defs="", world_y=None, palette_only=False):
    d = f"<defs>{defs}</defs>\n" if defs else ""
    grid = f' data-first-block-rows="{first_block_rows(world_y)}"' if world_y is not None else ""
    if palette_only:  # the generator keeps it at full size in the pixel set: the game turns it
        grid += ' data-palette-only="1"'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}" overflow="visible"{grid}>\n{d}{body}\n</svg>\n')


def write(folder, name, w, h, body, defs="", world_y=None, palette_only=False):
    path = os.path.join(ROOT, "assets", folder, name.replace(".png", ".svg"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(svg_doc(w, h, body, defs, world_y, palette_only))


def part(pen, d, fill, shade=None, hi=None, sw=None, extra="", rim=None):
    """A filled shape with its darker shade and highlight clipped inside and the outline on top.

    shade / hi are (path, colour) pairs drawn inside the shape; rim, a pale colour lining the shape's top-left
    edge inside the outline, where the light falls: it keeps the shape apart from a dark ground at night."""
    sw = pen.sw if sw is None else sw
    if rim:
        off = fmt(max(1.5, pen.sw * 0.6))
        extra = (f'<path d="{d}" fill="none" stroke="{rim}" stroke-width="{fmt(max(3, pen.sw * 1.3))}" '
                 f'transform="translate({off} {off})"/>') + extra
    out = []
    if shade or hi or extra:
        cid = pen.uid("c")
        out.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
        out.append(f'<path d="{d}" fill="{fill}"/>')
        out.append(f'<g clip-path="url(#{cid})">')
        if shade:
            out.append(f'<path d="{shade[0]}" fill="{shade[1]}"/>')
        if hi:
            out.append(f'<path d="{hi[0]}" fill="{hi[1]}"/>')
        out.append(extra)
        out.append("</g>")
        if sw > 0:
            out.append(f'<path d="{d}" fill="none" stroke="{OL}" stroke-width="{fmt(sw)}" '
                       f'stroke-linejoin="round" stroke-linecap="round"/>')
    else:
        stroke = f' stroke="{OL}" stroke-width="{fmt(sw)}" stroke-linejoin="round"' if sw > 0 else ""
        out.append(f'<path d="{d}" fill="{fill}"{stroke}/>')
    return "\n".join(out)


def limb(pen, points, width, colour, sw=None):
    """A round-capped thick line with an outline: arms, legs, stems."""
    sw = pen.sw if sw is None else sw
    p = pts(points)
    out = []
    if sw > 0:
        out.append(f'<polyline points="{p}" fill="none" stroke="{OL}" stroke-width="{fmt(width + 2 * sw)}" '
                   f'stroke-linecap="round" stroke-linejoin="round"/>')
    out.append(f'<polyline points="{p}" fill="none" stroke="{colour}" stroke-width="{fmt(width)}" '
               f'stroke-linecap="round" stroke-linejoin="round"/>')
    return "\n".join(out)


def line(points, colour, width, cap="round"):
    return (f'<polyline points="{pts(points)}" fill="none" stroke="{colour}" stroke-width="{fmt(width)}" '
            f'stroke-linecap="{cap}" stroke-linejoin="round"/>')


def circle(cx, cy, r, fill, stroke=None, sw=0):
    s = f' stroke="{stroke}" stroke-width="{fmt(sw)}"' if stroke and sw > 0 else ""
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{fill}"{s}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=0, rot=0):
    s = f' stroke="{stroke}" stroke-width="{fmt(sw)}"' if stroke and sw > 0 else ""
    t = f' transform="rotate({fmt(rot)} {fmt(cx)} {fmt(cy)})"' if rot else ""
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="{fill}"{s}{t}/>'


def ell_path(cx, cy, rx, ry):
    return (f"M {fmt(cx - rx)},{fmt(cy)} A {fmt(rx)},{fmt(ry)} 0 1 0 {fmt(cx + rx)},{fmt(cy)} "
            f"A {fmt(rx)},{fmt(ry)} 0 1 0 {fmt(cx - rx)},{fmt(cy)} Z")


def poly_path(points):
    return "M " + " L ".join(f"{fmt(x)},{fmt(y)}" for x, y in points) + " Z"


def smooth_path(points, closed=True):
    """Catmull-Rom through the points, as cubic Beziers."""
    n = len(points)
    if n < 3:
        return poly_path(points)
    segs = [f"M {fmt(points[0][0])},{fmt(points[0][1])}"]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        segs.append(f"C {fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} {fmt(p2[0])},{fmt(p2[1])}")
    if closed:
        segs.append("Z")
    return " ".join(segs)


def group(body, dx=0, dy=0, rot=0, scale=None):
    t = []
    if dx or dy:
        t.append(f"translate({fmt(dx)} {fmt(dy)})")
    if rot:
        t.append(f"rotate({fmt(rot)})")
    if scale:
        t.append(f"scale({fmt(scale[0])} {fmt(scale[1])})")
    return f'<g transform="{" ".join(t)}">\n{body}\n</g>' if t else body


def lin_grad(gid, stops, x1=0, y1=0, x2=0, y2=1, units=None):
    u = f' gradientUnits="{units}"' if units else ""
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}"{u}>'
            f"{s}</linearGradient>")


class Rng:
    """Small fixed-seed generator so the drawings come out the same on every run."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (1103515245 * self.s + 12345) & 0x7FFFFFFF
        return self.s / 0x7FFFFFFF

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def choice(self, seq):
        return seq[int(self.next() * len(seq)) % len(seq)]


def wave(x, period, amp, phase=0.0):
    return amp * math.sin(2 * math.pi * x / period + phase)

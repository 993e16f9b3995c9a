"""Ground and scenery: grass tiles, slope pieces and their joins, the near and far scenery bands, the forest
canopy and the skies.

Tiles are laid edge to edge (and the slope pieces with small overlaps), so their edges stay plain: the lawn
and soil bands are level, and the scattered details keep clear of the edges and of the overlap lines."""

import math

from art import OL, part, line, circle, ellipse, ell_path, smooth_path, poly_path, write, Rng, fmt, lin_grad

# The lawn is kept dark so that everything standing on it (rocks, logs, thorns, the wheels) is several times
# lighter: a tint multiplies both alike, so the contrast holds at night and in the late evening.
LAWN_TOP = "#4f8a34"
LAWN = "#3e762c"
LAWN_DARK = "#30602a"
LAWN_EDGE = "#1e3e14"
SOIL = "#6e462a"
SOIL_DARK = "#563620"
SOIL_DEEP = "#50301a"
PEBBLE = "#b49a78"


def tips(rng, x0, x1, y_base, keep_clear, period=9):
    """Grass blade tips standing on the lawn's top line."""
    out = []
    x = x0 + 2
    while x < x1 - 2:
        if not any(a <= x <= b for a, b in keep_clear):
            h = 4 + (int(x) * 7 % 5)
            lean = ((int(x) * 13) % 5 - 2) * 0.8
            out.append(poly_path([(x - 2.5, y_base + 1), (x + lean, y_base - h), (x + 2.5, y_base + 1)]))
        x += period
    return f'<path d="{" ".join(out)}" fill="{LAWN_TOP}" stroke="{LAWN_EDGE}" stroke-width="1.2" ' \
           f'stroke-linejoin="round"/>'


def soil_details(pen, rng, w, y0, y1, keep_clear, n):
    out = []
    for _ in range(n):
        x = rng.uniform(16, w - 16)
        if any(a - 10 <= x <= b + 10 for a, b in keep_clear):
            continue
        y = rng.uniform(y0 + 8, y1 - 6)
        rx, ry = rng.uniform(3, 7), rng.uniform(2, 4)
        out.append(ellipse(x, y, rx, ry, PEBBLE, SOIL_DEEP, 1.5 if pen.detail else 2))
    return "\n".join(out)


def ground_band(pen, w, h, top, keep_clear, seed, lawn=28, soil_layers=False, details=True, tip_row=True):
    """Level lawn from `top` (tips above it), soil below to h. Returns SVG elements."""
    rng = Rng(seed)
    out = []
    W = w + 6  # a little past the right edge: set 2 is drawn at a third of the size, 1024 / 3 is not whole
    out.append(f'<rect x="0" y="{top}" width="{W}" height="{h - top + 6}" fill="{SOIL}"/>')
    if soil_layers:
        out.append(f'<rect x="0" y="{top + lawn + 30}" width="{W}" height="{h - top - lawn - 24}" fill="{SOIL_DARK}"/>')
        if h - top > 160:
            out.append(f'<rect x="0" y="{top + lawn + 110}" width="{W}" height="{h - top - lawn - 104}" fill="{SOIL_DEEP}"/>')
    out.append(f'<rect x="0" y="{top}" width="{W}" height="{lawn}" fill="{LAWN}"/>')
    out.append(f'<rect x="0" y="{top}" width="{W}" height="6" fill="{LAWN_TOP}"/>')
    out.append(f'<rect x="0" y="{top + lawn - 7}" width="{W}" height="7" fill="{LAWN_DARK}"/>')
    out.append(f'<rect x="0" y="{top + lawn}" width="{W}" height="3" fill="{LAWN_EDGE}"/>')
    out.append(f'<rect x="0" y="{top}" width="{W}" height="2" fill="{LAWN_EDGE}"/>')
    if details:
        # tufts and flowers on the lawn, pebbles in the soil
        for _ in range(w // 40):
            x = rng.uniform(16, w - 16)
            if any(a - 12 <= x <= b + 12 for a, b in keep_clear):
                continue
            y = top + rng.uniform(9, lawn - 9)
            out.append(line([(x - 5, y + 3), (x - 2, y - 3)], LAWN_DARK, 2))
            out.append(line([(x + 1, y + 3), (x + 3, y - 4)], LAWN_DARK, 2))
            if pen.detail and rng.next() < 0.25:
                out.append(circle(x + 8, y - 1, 2.2, rng.choice(["#fff4a0", "#ffffff", "#ffb0c8"])))
        out.append(soil_details(pen, rng, w, top + lawn + 2, h, keep_clear, w // 60))
    if tip_row:
        out.append(tips(rng, 0, W, top, keep_clear))
    return "\n".join(out)


def grass(pen):
    # 1024 x 128 from y 640: lawn solid from 646 (y 6), the wheel's contact at 660 (y 20)
    return ground_band(pen, 1024, 128, 6, [(0, 14), (186, 208), (1010, 1024)], seed=11)


def big_grass(pen):
    """1024 x 464: the same lawn as Grass.png over the high ground's soil. The soil darkens with depth and
    holds roots, buried boulders, fossils and a crystal pocket, so the plateau's two thirds of soil read as
    the inside of a high hill. No line runs along the piece: level pieces and turned slope pieces meet at
    the hilltop's ends, and layer lines would break there; everything keeps clear of the 6-px overlaps."""
    defs = lin_grad("deep", [(0, SOIL), (0.35, "#6a4428"), (0.7, "#5c3a22"), (1, "#4e321e")], 0, 40, 0, 470,
                    units="userSpaceOnUse")
    # no blades where the mud pit's lips meet the hilltop (L5 + 10515 and + 11025 are piece x 335 and 845)
    band = ground_band(pen, 1024, 464, 6, [(0, 18), (326, 346), (836, 856), (1000, 1024)], seed=12,
                       soil_layers=False, details=False)
    # the gradient goes under the lawn: drawn over the band's plain soil, below the lawn's lower edge
    under = f'<rect x="0" y="40" width="1030" height="430" fill="url(#deep)"/>'
    lawn_at = band.index('fill="{}"'.format(LAWN)) if False else None
    parts = band.split("\n")
    out = [parts[0], under] + parts[1:]
    out.append(high_ground(pen))
    return "\n".join(out), defs


def high_ground(pen):
    rng = Rng(17)
    out = []
    sw = 2 if pen.detail else 3
    # roots hanging from the lawn
    for x in (96, 262, 430, 611, 778, 934):
        x += rng.uniform(-20, 20)
        length = rng.uniform(40, 80)
        pts = [(x + 6 * math.sin(t / 14 + x), 38 + t) for t in range(0, int(length), 6)]
        out.append(line(pts, "#5a381c", 3.5))
        for i in range(2):
            t0 = rng.uniform(10, length * 0.7)
            bx = x + 6 * math.sin(t0 / 14 + x)
            s = rng.choice([-1, 1])
            out.append(line([(bx, 38 + t0), (bx + s * 10, 38 + t0 + 12), (bx + s * 14, 38 + t0 + 24)], "#5a381c", 2))
    # buried boulders in warm sandstone, so they never pass for rocks on the track
    for cx, cy, r in ((180, 190, 34), (520, 130, 24), (700, 250, 44), (880, 150, 28), (360, 300, 30),
                      (90, 330, 22), (600, 380, 30), (930, 340, 36)):
        pts = [(cx + r * (1 + rng.uniform(-0.15, 0.15)) * math.cos(a) * 1.25,
                cy + r * (1 + rng.uniform(-0.15, 0.15)) * math.sin(a) * 0.8)
               for a in [i * math.pi / 4 for i in range(8)]]
        d = smooth_path(pts)
        out.append(part(pen, d, "#a87448", shade=(ell_path(cx + r * 0.3, cy + r * 0.45, r * 1.2, r * 0.5), "#8a5c38"),
                        hi=(ell_path(cx - r * 0.45, cy - r * 0.35, r * 0.5, r * 0.22), "#c8955e"), sw=sw))
    # fossils: a coiled shell and a fish's bones
    for cx, cy, r in ((300, 150, 15), (780, 330, 12)):
        spiral = [(cx + (r * (1 - t / 26)) * math.cos(t / 3.2), cy + (r * (1 - t / 26)) * math.sin(t / 3.2))
                  for t in range(0, 24)]
        out.append(part(pen, ell_path(cx, cy, r + 3, r + 3), "#e6d4b0", sw=sw))
        out.append(line(spiral, "#8a6a48", 2 if pen.detail else 3))
    fx, fy = 470, 235
    out.append(line([(fx - 40, fy), (fx + 30, fy)], "#e6d4b0", 4))
    for i in range(6):
        x = fx - 30 + i * 10
        out.append(line([(x + 4, fy - 10), (x, fy), (x + 4, fy + 10)], "#e6d4b0", 3))
    out.append(part(pen, poly_path([(fx + 30, fy - 10), (fx + 48, fy), (fx + 30, fy + 10)]), "#e6d4b0", sw=sw))
    out.append(part(pen, poly_path([(fx - 40, fy), (fx - 54, fy - 12), (fx - 52, fy + 12)]), "#e6d4b0", sw=sw))
    # a crystal pocket
    # pale blue points from a cluster, not a row of teeth in a dark hollow
    gx, gy = 820, 230
    out.append(part(pen, ell_path(gx, gy + 4, 30, 14), "#6a4628", sw=sw))
    for dx, h, lean, c in ((-18, 16, -6, "#9fd0ea"), (-8, 26, -3, "#d4f0fc"), (2, 30, 1, "#9fd0ea"),
                           (11, 22, 4, "#d4f0fc"), (20, 14, 7, "#9fd0ea")):
        out.append(part(pen, poly_path([(gx + dx - 5, gy + 12), (gx + dx + lean, gy + 12 - h), (gx + dx + 5, gy + 12)]),
                        c, sw=sw * 0.7))
    # gravel and pebbles between them
    for _ in range(40):
        x, y = rng.uniform(30, 990), rng.uniform(60, 440)
        out.append(ellipse(x, y, rng.uniform(2.5, 6), rng.uniform(2, 3.5), PEBBLE if rng.next() < 0.6 else "#6a4226",
                           SOIL_DEEP, 1.2 if pen.detail else 2))
    return "\n".join(out)


# A slope piece's lawn layers lie along its top edge: the lawn top 6 px below it and the lawn's lower edge
# line 37 px below, measured across the 26.5-degree slope; measured straight down that is 1.118 times as much.
SLOPE_DOWN = 1 / math.cos(math.atan(0.5))
SLOPE_LAWN_TOP = 6 * SLOPE_DOWN
SLOPE_LAWN_BOTTOM = 37 * SLOPE_DOWN
FLAT_LAWN_DEPTH = 31  # lawn and its lower edge line of a flat band, down from the lawn top


def mitre(slope_top, flat_top):
    """Where a slope piece's lawn meets a flat band's lawn: the corner of the lawn tops and the corner of the
    lawn bottoms. slope_top(x) is the piece's top edge (picture y) at x, flat_top the flat lawn's top."""
    def meet(offset, level):
        # slope_top is straight: solve slope_top(x) + offset == level
        a, b = slope_top(0), slope_top(100) - slope_top(0)
        return (level - offset - a) * 100 / b
    top = (meet(SLOPE_LAWN_TOP, flat_top), flat_top)
    bottom = (meet(SLOPE_LAWN_BOTTOM, flat_top + FLAT_LAWN_DEPTH), flat_top + FLAT_LAWN_DEPTH)
    return top, bottom


def changer1(pen):
    """400 x 128 at (L4+1221, 643). The uphill's first piece has its top line at picture y 166.5 - x/2; its
    lawn meets the flat lawn (picture y 3) in a mitre, so the lawn bends without a step. Left of the mitre
    the flat band hides the piece's buried lawn; right of it the piece shows itself."""
    top, bottom = mitre(lambda x: 166.5 - x / 2, 3)
    keep = poly_path([(-10, -20), (top[0], -20), top, bottom, (bottom[0], 140), (-10, 140)])
    defs = f'<clipPath id="cut1"><path d="{keep}"/></clipPath>'
    body = ground_band(pen, 400, 128, 3, [(0, 14), (320, 400)], seed=13, soil_layers=False)
    return f'<g clip-path="url(#cut1)">{body}</g>', defs


def changer2(pen):
    """512 x 148 at (85761, 621). The last downhill piece's top line is at picture y x/2 - 43; its lawn meets
    the flat lawn (picture y 25, world 646) in a mitre. Left of the mitre the piece shows itself; right of it
    the flat band covers the buried rest of the piece."""
    top, bottom = mitre(lambda x: x / 2 - 43, 25)
    keep = poly_path([(top[0], -20), (530, -20), (530, 160), (bottom[0], 160), bottom, top])
    defs = f'<clipPath id="cut2"><path d="{keep}"/></clipPath>'
    flat = ground_band(pen, 512, 148, 25, [(0, top[0] + 6)], seed=14, soil_layers=False)
    return f'<g clip-path="url(#cut2)">{flat}</g>', defs


SCEN1_H = 384


# The near meadow darkens from a hazy far edge to a deep shade behind the ground line: the riders and every
# obstacle meet the lawn in front of it, and a tint multiplies both alike, so the value step between them is
# what keeps them readable at night. Hedgerows with bumpy, broken tops, bushes and small trees grow in size and
# darken towards the front to give it depth; the deep shade right behind the ground line stays plain.
MEADOW = [(0, "#8aaa8c"), (8, "#6e9a66"), (22, "#558a4a"), (44, "#386a30"), (90, "#2a5424"), (150, "#234a20"),
          (200, "#1d3e1c")]
HEDGES = [(18, 2), (32, 3), (52, 5), (80, 7), (118, 9), (168, 12)]  # (top row, thickness)
# hedge fill, its lit crown and outline, from the far row to the near one (the far ones fade into the haze)
HEDGE_FILL = ["#5a8456", "#4a7444", "#3a6236", "#2c522a", "#224420", "#1a381a"]
HEDGE_LIT = ["#7aa070", "#6a9460", "#5a8a4c", "#4c7c40", "#3e6c34", "#34602c"]
HEDGE_LINE = ["#47704a", "#36603a", "#26482a", "#1a361a", "#122a12", "#0c200c"]
# The pixel set's in its palette's greens, each band a whole number of blocks.
PIXEL_MEADOW = [(0, "#68a83a"), (12, "#3e762c"), (60, "#24461e")]


def hedge_row(rng, y, t, fill, lit, edge, trees):
    """One hedgerow: a base `t` tall at row y under round bumps, broken by gaps, with the odd tree."""
    sw = fmt(0.6 + t * 0.12)
    body, hi, shadow, crowns, trunks = [], [], [], [], []
    x0 = x = rng.uniform(-30, 0)
    end = x0 + 1024 - 20 * (0.5 + t / 10)  # the gap before the next copy's first run
    while x < end - 40:
        run = rng.uniform(90, 320)
        x1 = min(x + run, end)
        shadow.append(f'<rect x="{fmt(x)}" y="{y + t}" width="{fmt(x1 - x)}" height="{max(1, t // 2)}"/>')
        body.append(("rect", x, y, x1 - x, t))
        bx = x + t * 0.6
        while bx < x1 - t * 0.6:
            r = t * rng.uniform(0.45, 1.25) + 1
            if trees and rng.next() < trees:  # a small tree standing out of the hedge, in a lighter leaf
                h = t * rng.uniform(3.2, 4.4) + 6
                cr = t * rng.uniform(0.8, 1.1) + 2.5
                cy = y - h + cr
                trunks.append(line([(bx, y + t * 0.5), (bx, cy)], edge, max(1.2, t * 0.3)))
                for dx, dy, f in ((-0.55, 0.25, 0.7), (0.55, 0.2, 0.75), (0, -0.2, 1.0)):
                    crowns.append((bx + dx * cr, cy + dy * cr, cr * f * 1.1, cr * f))
            body.append(("ell", bx, y + t * 0.1, r * rng.uniform(1.0, 1.5), r))
            hi.append((bx - r * 0.3, y + t * 0.1 - r * 0.5, r * 0.6, r * 0.3))
            bx += r * rng.uniform(1.0, 1.8)
        x = x1 + rng.uniform(14, 60) * (0.5 + t / 10)  # a gap, wider the nearer
    def shapes(stroke):
        out = []
        for k, *a in body:
            if k == "rect":
                bx, by, bw, bh = a
                out.append(f'<rect x="{fmt(bx)}" y="{fmt(by)}" width="{fmt(bw)}" height="{fmt(bh)}"{stroke}/>')
            elif k == "ell":
                out.append(f'<ellipse cx="{fmt(a[0])}" cy="{fmt(a[1])}" rx="{fmt(a[2])}" ry="{fmt(a[3])}"{stroke}/>')
            else:
                tx, ty0, ty1, tw = a
                out.append(f'<rect x="{fmt(tx - tw / 2)}" y="{fmt(ty1)}" width="{fmt(tw)}" height="{fmt(ty0 - ty1)}"'
                           f'{stroke}/>')
        return out
    # outlined shapes first, the same shapes unstroked on top: one outline round the whole row. The trees
    # stand behind the hedge in a lighter leaf, so they read as trees rather than taller bumps.
    stroke = f' stroke="{edge}" stroke-width="{sw}"'
    outlined = "".join(shapes(stroke))
    crown = lambda st: "".join(f'<ellipse cx="{fmt(a)}" cy="{fmt(b)}" rx="{fmt(c)}" ry="{fmt(d)}"{st}/>'
                               for a, b, c, d in crowns)
    out = ["".join(trunks),
           f'<g fill="{lit}">{crown(stroke)}</g>',
           f'<g fill="{lit}">{crown("")}</g>',
           f'<g fill="#ffffff" opacity="0.12">'
           + "".join(f'<ellipse cx="{fmt(a - c * 0.25)}" cy="{fmt(b - d * 0.4)}" rx="{fmt(c * 0.5)}" ry="{fmt(d * 0.35)}"/>'
                     for a, b, c, d in crowns) + "</g>",
           f'<g fill="#0e220e" opacity="0.3">{"".join(shadow)}</g>',
           f'<g fill="{fill}">{outlined}</g>',
           f'<g fill="{fill}">{"".join(shapes(""))}</g>',
           f'<g fill="{lit}" opacity="0.7">'
           + "".join(f'<ellipse cx="{fmt(a)}" cy="{fmt(b)}" rx="{fmt(c)}" ry="{fmt(d)}"/>' for a, b, c, d in hi)
           + "</g>"]
    return "\n".join(out)


def field_patches(rng, y0, y1, depth):
    """Fields of slightly different greens between two hedgerows; their sides lean towards a vanishing point
    above the band, the way field edges run away from the eye. They fill the width exactly, upright at its
    edges, so the band joins itself."""
    out = []
    k = (y1 + 60) / (y0 + 60)
    lean = lambda x: min(1024, max(0, 512 + (x - 512) * k))
    tones = [("#8ab868", 0.10), ("#0e2a0e", 0.12), ("#b0c070", 0.07), (None, 0)]
    first = rng.choice(tones)
    x = 0
    while x < 1024:
        b = x + rng.uniform(140, 340)
        if b > 1024 - 100:
            b = 1024
        pa = [(x, y0), (b, y0), (1024 if b == 1024 else lean(b), y1), (0 if x == 0 else lean(x), y1)]
        # the first field and the last are one, across the join
        tone = first if x == 0 or b == 1024 else rng.choice(tones)
        if tone[0]:
            out.append(f'<path d="{poly_path(pa)}" fill="{tone[0]}" opacity="{fmt(tone[1] * (1 - depth * 0.4))}"/>')
        x = b
    return "\n".join(out)


def tiled(body):
    """The band is laid beside itself: what crosses a side shows again at the other."""
    return "\n".join([body] + [f'<g transform="translate({dx} 0)">{body}</g>' for dx in (-1024, 1024)])


def grass_strokes(rng, y0, y1, n, colour, opacity):
    """Light texture strokes, longer the nearer."""
    segs = []
    for _ in range(n):
        x, y = rng.uniform(0, 1024), rng.uniform(y0, y1)
        h = 1.2 + y * 0.035
        lean = rng.uniform(-0.6, 0.6) * h
        segs.append(f"M {fmt(x)},{fmt(y)} l {fmt(lean)},{fmt(-h)} M {fmt(x + h * 0.7)},{fmt(y)} l {fmt(lean * 0.5 + h * 0.3)},{fmt(-h * 0.8)}")
    return (f'<path d="{" ".join(segs)}" fill="none" stroke="{colour}" stroke-width="{fmt(1)}" '
            f'stroke-linecap="round" opacity="{fmt(opacity)}"/>')


def meadow_bushes(rng, y0, y1, n, fill, lit, edge):
    out = []
    for _ in range(n):
        x, y = rng.uniform(10, 1014), rng.uniform(y0, y1)
        r = 1.5 + y * 0.045
        out.append(ellipse(x, y - r * 0.6, r * 1.3, r, fill, edge, 0.6 + r * 0.12))
        out.append(ellipse(x - r * 0.35, y - r * 1.0, r * 0.6, r * 0.3, lit))
    return "\n".join(out)


def pixel_hedge(rng, y, t, colour, lit):
    """The pixel set's hedgerow in whole blocks: bumps of one to three blocks over the base, with gaps. Nothing
    crosses the sides, so the band joins itself."""
    out = []
    x = int(rng.uniform(1, 20)) * 3
    while x < 1017 - 60:
        run = min(int(rng.uniform(30, 100)) * 3, 1017 - x)
        out.append(f'<rect x="{x}" y="{y}" width="{run}" height="{t}" fill="{colour}"/>')
        bx = x
        while bx < x + run - 6:
            w = min(int(rng.uniform(2, 4 + t // 3)) * 3, x + run - bx)
            h = int(rng.uniform(1, 2 + t // 2)) * 3
            out.append(f'<rect x="{bx}" y="{y - h}" width="{w}" height="{h}" fill="{colour}"/>')
            if lit:
                out.append(f'<rect x="{bx}" y="{y - h}" width="{max(3, w - 6)}" height="3" fill="{lit}"/>')
            bx += w + int(rng.uniform(0, 3)) * 3
        x += run + int(rng.uniform(3, 12 + t)) * 3
    return "\n".join(out)


def scen1(pen):
    """1024 x 384: near meadow band that stays put on screen. It sinks by a hundredth of the view's height,
    so on the slopes it must reach the screen's bottom from 394 + 0."""
    out = []
    rng = Rng(31)
    if pen.detail:
        stops = [(y / 250, c) for y, c in MEADOW]
        defs = lin_grad("meadow", stops, 0, 0, 0, 250, units="userSpaceOnUse")
        out.append(f'<rect x="0" y="0" width="1030" height="{SCEN1_H + 6}" fill="url(#meadow)"/>')
        tops = [0] + [y + t for y, t in HEDGES]
        for i, (y, t) in enumerate(HEDGES):
            depth = i / (len(HEDGES) - 1)
            out.append(field_patches(rng, tops[i], y + t, depth))
            if i >= 2:
                out.append(tiled(grass_strokes(rng, tops[i] + 3, y - 2, 18 + 10 * i, "#8cbc6c", 0.28 - 0.03 * i)))
            if i >= 3:
                out.append(tiled(meadow_bushes(rng, tops[i] + 6, y - 4, 2 + i, HEDGE_FILL[i - 1], HEDGE_LIT[i - 1],
                                         HEDGE_LINE[i - 1])))
            out.append(tiled(hedge_row(rng, y, t, HEDGE_FILL[i], HEDGE_LIT[i], HEDGE_LINE[i], 0.02 + 0.015 * i)))
        # a few dim tufts in the deep shade: texture without lifting it behind the obstacles
        out.append(tiled(grass_strokes(rng, 186, 236, 60, "#3a6a30", 0.35)))
        return "\n".join(out), defs
    for i, (y, c) in enumerate(PIXEL_MEADOW):
        y1 = PIXEL_MEADOW[i + 1][0] if i + 1 < len(PIXEL_MEADOW) else SCEN1_H + 6
        out.append(f'<rect x="0" y="{y}" width="1030" height="{y1 - y}" fill="{c}"/>')
    # Whole blocks in the palette's darkest green: it has none darker, so the near hedges and bushes show by
    # their lit tops, flecks on the deep shade that keep it dark behind the riders.
    for y, t in HEDGES:
        y, t = y // 3 * 3, max(3, t // 3 * 3)
        colour = "#24461e"
        out.append(pixel_hedge(rng, y, t, colour, "#3e762c" if y >= 30 else None))
    for _ in range(14):  # lone bushes in the nearer fields, bigger the nearer
        y = int(rng.uniform(30, 54)) * 3
        x, w = int(rng.uniform(2, 330)) * 3, (2 + y // 45) * 3
        out.append(f'<rect x="{x}" y="{y - w + 3}" width="{w}" height="{w - 3}" fill="#24461e"/>')
        out.append(f'<rect x="{x - 3}" y="{y - w + 6}" width="{w + 6}" height="{w - 6}" fill="#24461e"/>')
        out.append(f'<rect x="{x}" y="{y - w + 3}" width="{w - 3}" height="3" fill="#3e762c"/>')
    return "\n".join(out), ""


def periodic(x, terms):
    return sum(a * math.sin(2 * math.pi * x / p + ph) for a, p, ph in terms)


def scen2(pen):
    """1024 x 128 far hills, repeating every 1024 (every wave divides 1024)."""
    far = [(0, 134)]
    near = [(0, 134)]
    for x in range(0, 1033, 8):
        far.append((x, 46 + periodic(x, [(16, 1024, 0.3), (10, 512, 1.9), (6, 256, 0.7), (2, 128, 2.2)])))
        near.append((x, 80 + periodic(x, [(12, 1024, 2.4), (8, 341.333, 0.2), (5, 204.8, 1.1)])))
    far.append((1032, 134))
    near.append((1032, 134))
    if not pen.detail:
        # the pixel set's far range in two flat palette colours: its gradients fell onto the palette's grey
        return "\n".join([f'<path d="{poly_path(far)}" fill="#3c6e78"/>',
                          f'<path d="{poly_path(near)}" fill="#3e762c"/>']), ""
    defs = lin_grad("farg", [(0, "#7890b8"), (1, "#8aa2c6")]) + lin_grad("nearg", [(0, "#5a8478"), (1, "#6e9a84")])
    out = [f'<path d="{poly_path(far)}" fill="url(#farg)"/>',
           f'<path d="{poly_path(near)}" fill="url(#nearg)"/>']
    # snow caps on the far range
    return "\n".join(out), defs


def canopy_profile(x):
    """Lower edge of the forest canopy at picture x (repeats every 1024)."""
    return 118 + periodic(x, [(14, 1024, 0.5), (10, 256, 1.3), (7, 128, 0.4), (5, 64, 2.0)])


def canopy(pen, w, phase, ramp_in=None, ramp_out=None, seed=21):
    """Leafy canopy hanging from the top. `phase` is the tile's offset in the repeating pattern.

    Everything is placed by its place in the 1024-px pattern and drawn on past both sides of the tile, so a
    piece cut at one side carries on at the other: no outline runs down a tile's edge."""
    rng = Rng(seed)

    def depth(x):
        d = canopy_profile(x + phase)
        if ramp_in:
            d *= max(0.0, min(1.0, (x - ramp_in[0]) / (ramp_in[1] - ramp_in[0])))
        if ramp_out:
            d *= max(0.0, min(1.0, (ramp_out[1] - x) / (ramp_out[1] - ramp_out[0])))
        return d

    left = -40 if ramp_in is None else 0
    right = w + 40 if ramp_out is None else w
    edge = [(x, depth(x)) for x in range(left, right + 1, 4)]
    body = poly_path([(left, -10)] + edge + [(right, -10)])
    out = [part(pen, body, "#2f6a2a", shade=(poly_path([(left, -10)] + [(x, d * 0.45) for x, d in edge] + [(right, -10)]),
                                              "#23521f"))]
    # scalloped leaf clusters along the edge, every 32 px of the pattern (1024 / 32 is whole)
    first = (left + phase) // 32 * 32 - phase
    x = first + 6
    while x < right:
        d = depth(x)
        if d > 24:
            r = 16 + ((int(x + phase) % 1024 * 7) % 9)
            out.append(part(pen, ell_path(x, d - r * 0.3, r, r * 0.75), "#3f8a34",
                            hi=(ell_path(x - r * 0.3, d - r * 0.75, r * 0.5, r * 0.3), "#6cb04a")))
        x += 32
    # hanging strands with leaves, clear of the tile's edges
    for sx in range(40, w - 30, 150):
        gx = sx + phase
        if ramp_in and sx < ramp_in[1]:
            continue
        if ramp_out and sx > ramp_out[0]:
            continue
        length = 150 + (int(gx) * 37 % 120)
        d = depth(sx)
        pts_ = [(sx + 4 * math.sin(t / 20), d + t) for t in range(0, int(length), 10)]
        out.append(line(pts_, OL, 4 + pen.sw))
        out.append(line(pts_, "#4d7a2a", 4))
        for i, (px, py) in enumerate(pts_[2::3]):
            s = 1 if i % 2 else -1
            out.append(part(pen, ell_path(px + 7 * s, py, 8, 4), "#5aa03e", sw=pen.sw * 0.7))
    return "\n".join(out)


def treeline(pen):
    return canopy(pen, 1024, 0), ""


def tree_start(pen):
    # ends where treeline.png begins, so its pattern phase is -369
    return canopy(pen, 369, 1024 - 369, ramp_in=(10, 140)), ""


def tree_end(pen):
    return canopy(pen, 400, 0, ramp_out=(240, 390)), ""


SKIES = {
    1: [(0, "#4a9be6"), (0.35, "#86c2f0"), (0.55, "#bfe2f8"), (0.75, "#e2f4fb"), (1, "#f2fbff")],
    # Dusk above, the glow low down, where the far hills and the meadow cover it on the flat: riders on the
    # plateau ride against the dark part, and read in the last of the evening.
    2: [(0, "#242466"), (0.3, "#4a2e78"), (0.45, "#7a3a7a"), (0.55, "#d0645a"), (0.65, "#ffa85a"), (0.82, "#ffd88a"),
        (1, "#ffe8b0")],
    # Deep at night: the riders and obstacles in front of it must read under the night colour.
    3: [(0, "#0e1434"), (0.4, "#151e4c"), (0.7, "#1c2860"), (1, "#22306c")],
}
SKY_SPAN = 778  # the gradients run over rows 0..778 so the hill's lower sky continues them


def sky(pen, tod, lower):
    h = 384 if lower else 768
    y0 = 394 if lower else 0
    gid = f"sky{tod}"
    defs = lin_grad(gid, SKIES[tod], 0, -y0, 0, SKY_SPAN - y0, units="userSpaceOnUse")
    out = [f'<rect x="0" y="0" width="1030" height="{h + 6}" fill="url(#{gid})"/>']
    rng = Rng(30 + tod)
    if not lower:
        if tod == 1:
            for cx, cy, s in ((160, 90, 1.0), (520, 60, 0.8), (820, 130, 1.2), (360, 200, 0.7)):
                out.append(cloud(cx, cy, s, "#ffffff", "#e4f0fa"))
        elif tod == 2:
            out.append(circle(700, 330, 46, "#fff2b0"))
            out.append(circle(700, 330, 38, "#fffbe0"))
            # clear of the column the rider rides in on the plateau (screen x 120..300)
            for cx, cy, s in ((470, 90, 1.0), (600, 230, 0.8), (900, 110, 0.9)):
                out.append(cloud(cx, cy, s, "#ffb088", "#e07a78"))
        else:
            for _ in range(120):
                x, y = rng.uniform(0, 1024), rng.uniform(0, 380)
                r = rng.uniform(1, 2.4)
                out.append(circle(x, y, r, "#ffffff"))
            out.append(circle(780, 120, 40, "#fffbe0"))
            out.append(circle(796, 110, 34, f"url(#{gid})"))
    else:
        if tod == 3:
            for _ in range(40):
                out.append(circle(rng.uniform(0, 1024), rng.uniform(0, 200), rng.uniform(1, 2), "#ffffff"))
    return "\n".join(out), defs


def cloud(cx, cy, s, fill, shade):
    blobs = [(-40, 8, 30, 18), (-12, -6, 32, 24), (22, 0, 30, 20), (46, 10, 24, 14)]
    out = [ellipse(cx + dx * s, cy + dy * s + 6 * s, rx * s, ry * s, shade) for dx, dy, rx, ry in blobs]
    out += [ellipse(cx + dx * s, cy + dy * s, rx * s, ry * s, fill) for dx, dy, rx, ry in blobs]
    return "\n".join(out)


def draw_pixel_scenery(pen, folder):
    """The pixel set's own scenery bands; the rest of its ground comes from the smooth drawings."""
    for name, w, h, fn in (("Scen1.png", 1024, SCEN1_H, scen1), ("Scen2.png", 1024, 128, scen2)):
        body, defs = fn(pen)
        write(folder, name, w, h, body, defs)


def draw(pen, folder):
    write(folder, "Grass.png", 1024, 128, grass(pen))
    body, defs = big_grass(pen)
    write(folder, "BigGrass.png", 1024, 464, body, defs)
    body, defs = changer2(pen)
    write(folder, "Changer2.png", 512, 148, body, defs, world_y=621)
    for name, w, h, fn in (("Changer1.png", 400, 128, changer1),
                           ("Scen1.png", 1024, SCEN1_H, scen1), ("Scen2.png", 1024, 128, scen2),
                           ("treeline.png", 1024, 300, treeline), ("TreeStart.png", 369, 300, tree_start),
                           ("TreeEnd.png", 400, 300, tree_end)):
        body, defs = fn(pen)
        write(folder, name, w, h, body, defs)
    for tod in (1, 2, 3):
        body, defs = sky(pen, tod, False)
        write(folder, f"sky-{tod}.png", 1024, 768, body, defs)
        body, defs = sky(pen, tod, True)
        write(folder, f"sky-{tod}x.png", 1024, 384, body, defs)

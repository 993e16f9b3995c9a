"""Writes the pixel set's skies (assets/svg-2/sky-*.svg).

Enlarged as they are, the smooth skies fall onto the pixel palette as two flat bands split by a hard line.
These are drawn the way pixel art bands a sky: rows of palette colours three pixels high, blended with an
ordered dither where one colour gives way to the next. Clouds, sun, moon and stars are the smooth set's own
(tools/scene/ground.py); only the gradient under them is replaced. Cells are 3 x 3 pixels from each
picture's top-left, so the generator's third-size pass keeps them exactly.
Run from anywhere: python3 tools/scene/pixel_sky.py"""

import ground
from art import Pen, write

CELL = 3
# Palette colours of the pixel set (tools/assetgen/pixels.cpp), placed along each sky's height (0 top, 1 at
# row SKY_SPAN) close to where the smooth sky has the nearest colour.
RAMPS = {
    1: [(0.0, (86, 140, 210)), (0.42, (150, 196, 240)), (0.78, (214, 236, 250))],
    2: [(0.0, (30, 40, 80)), (0.4, (30, 40, 80)), (0.5, (170, 100, 150)), (0.58, (240, 120, 60)),
        (0.68, (252, 196, 60)), (0.88, (255, 240, 150))],
    3: [(0.0, (30, 40, 80)), (0.55, (30, 40, 80)), (1.0, (44, 82, 150))],
}
# A 4 x 4 ordered-dither matrix: a cell takes the next colour when its threshold is below the blend.
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def hexcol(c):
    return "#%02x%02x%02x" % c


def colours_at(ramp, t):
    """The two ramp colours around height t and how far t is from the first to the second."""
    if t <= ramp[0][0]:
        return ramp[0][1], ramp[0][1], 0.0
    for (t0, c0), (t1, c1) in zip(ramp, ramp[1:]):
        if t <= t1:
            return c0, c1, (t - t0) / (t1 - t0)
    return ramp[-1][1], ramp[-1][1], 0.0


def bands(tod, top, height, width):
    """Rects for a picture whose first row is row `top` of the whole sky."""
    ramp = RAMPS[tod]
    out = []
    columns = (width + CELL - 1) // CELL
    for row in range((height + CELL - 1) // CELL):
        t = (top + row * CELL + CELL / 2) / ground.SKY_SPAN
        base, next_colour, blend = colours_at(ramp, t)
        # quarter steps only: the sparse steps (one cell in sixteen) showed as dotted rows
        level = int(blend * 4 + 0.5) * 4
        y = row * CELL
        out.append(f'<rect x="0" y="{y}" width="{width + CELL}" height="{CELL}" fill="{hexcol(base)}"/>')
        if level == 0 or base == next_colour:
            continue
        thresholds = BAYER[row % 4]
        cells = [c for c in range(columns) if thresholds[c % 4] < level]
        if not cells:
            continue
        d = " ".join(f"M{c * CELL} {y}h{CELL}v{CELL}h-{CELL}z" for c in cells)
        out.append(f'<path d="{d}" fill="{hexcol(next_colour)}"/>')
    return out


def sky(tod, lower):
    width, height = 1024, 384 if lower else 768
    top = 394 if lower else 0
    body, defs = ground.sky(Pen(6, detail=False), tod, lower)
    lines = body.split("\n")
    gradient = f"url(#sky{tod})"
    banded = "\n".join(bands(tod, top, height, width))
    out = [banded]
    for line in lines[1:]:  # the first line is the smooth gradient
        if gradient in line:
            # The cut that makes the moon a crescent shows the sky behind it: the bands, clipped.
            clip = line.replace("<circle", '<clipPath id="cut"><circle', 1).replace("/>", "/></clipPath>", 1)
            out.append(clip)
            out.append(f'<g clip-path="url(#cut)">{banded}</g>')
        else:
            out.append(line)
    write("svg-2", f"sky-{tod}{'x' if lower else ''}.png", width, height, "\n".join(out))


for tod in (1, 2, 3):
    sky(tod, False)
    sky(tod, True)

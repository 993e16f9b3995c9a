"""Set pieces: the tortoise crossing (bed, water, tortoise, the two creatures), the birds, the mud pit, the
lake and its banks, the cave and the chick."""

import math

from art import OL, part, limb, line, circle, ellipse, ell_path, smooth_path, poly_path, group, write, Rng, fmt
from art import lin_grad
from ground import ground_band, periodic, LAWN_TOP, LAWN, LAWN_DARK, LAWN_EDGE, SOIL, SOIL_DARK, SOIL_DEEP, PEBBLE

WATER_BACK = "#2f6a80"
# Deep water and a soft foam line: the tortoises' pale shells must stand off the surface they sit in at night.
WATER = "#2a6a88"
WATER_DARK = "#1e526c"
FOAM = "#78b8cc"
MUDC = "#6e4e32"


# Signposts ---------------------------------------------------------------------------------------------------
# Small wooden boards that show, in pictures only, what a set piece asks of the rider. Near-white signs on
# dark wood inside a pale frame, large and few: the tints multiply sign and board alike, so signs many times
# lighter than their board read at full speed and under the evening and night colours, and the frame keeps
# the board apart from the dark ground and water behind it.

SIGN_WOOD = "#5e3a20"
SIGN_WOOD_DARK = "#442818"
SIGN_FRAME = "#e8c890"
SIGN_POST = "#a87c4c"
SIGN_INK = "#fff8e8"


def sign_board(pen, x0, y0, w, h, post_to=None, icons=""):
    """A board with its top-left at (x0, y0), on a post down to post_to (picture y), icons drawn over it."""
    out = []
    sw = pen.sw if pen.detail else pen.sw * 0.7
    if post_to is not None:
        px = x0 + w / 2
        out.append(part(pen, poly_path([(px - 4, y0 + h - 2), (px + 4, y0 + h - 2), (px + 4, post_to), (px - 4, post_to)]),
                        SIGN_POST, sw=sw))
    board = f"M {fmt(x0)},{fmt(y0)} L {fmt(x0 + w)},{fmt(y0)} L {fmt(x0 + w)},{fmt(y0 + h)} L {fmt(x0)},{fmt(y0 + h)} Z"
    inset = sw / 2 + (1.5 if pen.detail else 2.5)
    frame = (f'<rect x="{fmt(x0 + inset)}" y="{fmt(y0 + inset)}" width="{fmt(w - 2 * inset)}" '
             f'height="{fmt(h - 2 * inset)}" fill="none" stroke="{SIGN_FRAME}" stroke-width="{3 if pen.detail else 5}"/>')
    out.append(part(pen, board, SIGN_WOOD,
                    shade=(poly_path([(x0, y0 + h * 0.72), (x0 + w, y0 + h * 0.72), (x0 + w, y0 + h), (x0, y0 + h)]),
                           SIGN_WOOD_DARK), extra=frame, sw=sw))
    out.append(icons)
    return "\n".join(out)


def ink(pen, d, width=None):
    """An icon stroke: light, with a dark edge so it stands off the wood."""
    width = width or (4 if pen.detail else 6)
    edge = 2.5 if pen.detail else 3
    return (f'<path d="{d}" fill="none" stroke="{OL}" stroke-width="{fmt(width + 2 * edge)}" stroke-linecap="round" '
            f'stroke-linejoin="round"/>\n'
            f'<path d="{d}" fill="none" stroke="{SIGN_INK}" stroke-width="{fmt(width)}" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')


def ink_shape(pen, d):
    return part(pen, d, SIGN_INK, sw=2.5 if pen.detail else 3)


def icon_hop_right(pen, cx, cy, s):
    """A hop forward: an arc from a shell to the next one with its head pointing on to the right."""
    shells = "\n".join(part(pen, f"M {fmt(x - s * 0.32)},{fmt(cy + s * 0.55)} "
                                  f"A {fmt(s * 0.32)},{fmt(s * 0.26)} 0 0 1 {fmt(x + s * 0.32)},{fmt(cy + s * 0.55)} Z",
                             "#9ab860", sw=2 if pen.detail else 3)
                        for x in (cx - s * 0.75, cx + s * 0.75))
    arc = f"M {fmt(cx - s * 0.75)},{fmt(cy + s * 0.2)} Q {fmt(cx)},{fmt(cy - s * 0.9)} {fmt(cx + s * 0.72)},{fmt(cy + s * 0.12)}"
    head = poly_path([(cx + s * 0.98, cy + s * 0.3), (cx + s * 0.38, cy + s * 0.14), (cx + s * 0.86, cy - s * 0.3)])
    return "\n".join([shells, ink(pen, arc), ink_shape(pen, head)])


def icon_arrow_right(pen, cx, cy, s):
    d = poly_path([(cx - s, cy - s * 0.22), (cx + s * 0.2, cy - s * 0.22), (cx + s * 0.2, cy - s * 0.55), (cx + s, cy),
                   (cx + s * 0.2, cy + s * 0.55), (cx + s * 0.2, cy + s * 0.22), (cx - s, cy + s * 0.22)])
    return ink_shape(pen, d)


def icon_jump_to_bird(pen, cx, cy, s):
    """A bird over an upward arrow: jump to catch it."""
    bird = f"M {fmt(cx - s * 0.6)},{fmt(cy - s * 0.55)} Q {fmt(cx - s * 0.3)},{fmt(cy - s * 0.9)} {fmt(cx)},{fmt(cy - s * 0.6)} " \
           f"Q {fmt(cx + s * 0.3)},{fmt(cy - s * 0.9)} {fmt(cx + s * 0.6)},{fmt(cy - s * 0.55)}"
    arrow = poly_path([(cx - s * 0.18, cy + s * 0.8), (cx - s * 0.18, cy - s * 0.02), (cx - s * 0.45, cy - s * 0.02),
                       (cx, cy - s * 0.42), (cx + s * 0.45, cy - s * 0.02), (cx + s * 0.18, cy - s * 0.02),
                       (cx + s * 0.18, cy + s * 0.8)])
    return "\n".join([ink(pen, bird), ink_shape(pen, arrow)])


def icon_speed(pen, cx, cy, s):
    """Two chevrons: full speed."""
    out = []
    for dx in (-s * 0.45, s * 0.25):
        out.append(ink(pen, f"M {fmt(cx + dx - s * 0.3)},{fmt(cy - s * 0.55)} L {fmt(cx + dx + s * 0.25)},{fmt(cy)} "
                            f"L {fmt(cx + dx - s * 0.3)},{fmt(cy + s * 0.55)}", 5 if pen.detail else 8))
    return "\n".join(out)


def icon_jump(pen, cx, cy, s):
    t = 0.2 if pen.detail else 0.28  # the shaft's half width: set 2 needs whole blocks
    arrow = poly_path([(cx - s * t, cy + s * 0.7), (cx - s * t, cy - s * 0.05), (cx - s * 0.55, cy - s * 0.05),
                       (cx, cy - s * 0.7), (cx + s * 0.55, cy - s * 0.05), (cx + s * t, cy - s * 0.05),
                       (cx + s * t, cy + s * 0.7)])
    return ink_shape(pen, arrow)


# Crossing ----------------------------------------------------------------------------------------------------
# mud.png and water.png are laid at (L3+1164, 634): picture x 0 is L3+1164, picture y 0 is world 634.
# Water from the near bank (x 30) to the far bank (x 680); the lawn is at world 646 (picture 12) as in Grass.

def mud(pen):
    out = [ground_band(pen, 1030, 140, 12, [(0, 60), (640, 730), (1010, 1030)], seed=41)]
    # the water cuts the ground away between the banks: the basin lies under the far shore, which runs from
    # bank face to bank face, so no lawn and no water shows above a face
    basin = poly_path([(20, 24), (58, 24), (64, 140), (664, 140), (668, 24), (700, 24)])
    out.append(f'<path d="{basin}" fill="{WATER_BACK}"/>')
    # far shore seen over the water: a muddy strip with reeds
    out.append(part(pen, poly_path([(20, 6), (700, 6), (700, 26), (20, 26)]), MUDC,
                    hi=(poly_path([(20, 6), (700, 6), (700, 10), (20, 10)]), "#8e6a44"), sw=pen.sw * 0.7))
    rng = Rng(42)
    for x in range(70, 660, 23):
        h = 10 + rng.uniform(0, 12)
        out.append(line([(x, 12), (x + rng.uniform(-3, 3), 12 - h)], "#4e7a30", 3))
    # the two banks' faces sloping into the water
    out.append(part(pen, "M 18,10 Q 40,14 58,30 L 60,140 L 18,140 Z", SOIL, shade=("M 40,10 L 70,10 L 70,140 L 40,140 Z", SOIL_DARK)))
    out.append(part(pen, "M 704,10 Q 682,14 664,30 L 662,140 L 704,140 Z", SOIL, shade=("M 660,40 L 704,40 L 704,140 L 660,140 Z", SOIL_DARK)))
    out.append(f'<rect x="0" y="12" width="18" height="6" fill="{LAWN_TOP}"/>')
    return "\n".join(out)


def water(pen):
    """Front water over riders and tortoises: surface at picture y 34 (world 668). The alpha test leaves no
    half-transparency, so the top is a broken foam line over open rows."""
    out = []
    # between the banks' faces (x 58..664 at the surface), so no water stands in front of a face
    body = poly_path([(57, 37), (665, 37), (662, 140), (60, 140)])
    out.append(f'<path d="{body}" fill="{WATER}"/>')
    out.append(f'<rect x="59" y="70" width="604" height="70" fill="{WATER_DARK}"/>')
    for i, x in enumerate(range(60, 650, 18)):
        w = 10 if i % 3 else 14
        out.append(f'<rect x="{x}" y="{33 + (i % 2)}" width="{w}" height="4" rx="2" fill="{FOAM if pen.detail else "#2c5296"}"/>')
    for y, off in ((48, 0), (60, 9), (84, 4), (104, 13)):
        for x in range(60 + off, 660, 44):
            out.append(f'<rect x="{x}" y="{y}" width="16" height="3" rx="1.5" fill="#8cd0e0"/>')
    return "\n".join(out)


def tortoise(pen):
    """104 x 56: shell top at (43, 10), where the rider's wheel rests; head to the right."""
    # A pale shell and head: the tortoises sit between dark mud and water at night.
    out = [part(pen, ell_path(20, 40, 12, 6), "#d4e49c", sw=pen.sw * 0.8),
           part(pen, ell_path(68, 40, 12, 6), "#d4e49c", sw=pen.sw * 0.8),
           limb(pen, [(78, 32), (88, 26)], 10, "#e4f0b4"),
           part(pen, ell_path(93, 24, 10, 8), "#e4f0b4", hi=(ell_path(91, 20, 5, 3), "#fafde8"))]
    out.append(circle(96, 22, 2, OL))
    out.append(line([(96, 28), (101, 27)], OL, 1.5))
    shell = "M 4,36 C 6,18 24,10 43,10 C 62,10 80,18 82,36 Z"
    plates = ""
    if pen.detail:
        plates = "\n".join([
            line([(30, 13), (26, 36)], "#7a8a34", 2), line([(56, 13), (60, 36)], "#7a8a34", 2),
            line([(12, 26), (74, 26)], "#7a8a34", 2)])
    rim = f'<path d="M 8,30 C 12,18 26,13 43,13 C 60,13 74,18 78,30" fill="none" stroke="#ffffe8" ' \
          f'stroke-width="{fmt(pen.sw * 1.3)}"/>'
    out.append(part(pen, shell, "#e2e8a4", shade=("M 0,28 L 90,28 L 90,40 L 0,40 Z", "#bcc87a"),
                    hi=(ell_path(34, 17, 14, 4), "#fafcdc"), extra=plates + rim, sw=pen.sw if pen.detail else pen.sw * 0.6))
    out.append(part(pen, "M 2,36 L 84,36 L 82,42 L 4,42 Z", "#d8c488", sw=pen.sw * 0.8))
    return "\n".join(out)


def beast(pen, active, dx):
    """The river beast beside the fourth tortoise: world x = L3+1742+x (set 1). The water hides it below
    picture y 178 (world 664); the tortoises are drawn over it."""
    # The pixel set's palette has no violet: its beast is teal, with a face in big blocks, or it is a grey
    # smear at a third of the size.
    body, shade, hi = ("#6c5a9e", "#4c3c78", "#a08ad0") if pen.detail else ("#3c6e78", "#1e2850", "#96c4f0")
    big = not pen.detail
    out = []
    if active:
        # reared up, jaws open over the fourth tortoise
        neck = [(96, 200), (100, 150), (88, 100), (66, 62)]
        out.append(limb(pen, neck, 34, body))
        out.append(limb(pen, [(104, 200), (106, 150), (96, 104)], 10, hi))
        head = smooth_path([(30, 40), (56, 22), (84, 30), (92, 54), (74, 76), (44, 72)])
        out.append(part(pen, head, body, shade=(ell_path(70, 70, 30, 14), shade), hi=(ell_path(60, 30, 16, 6), hi)))
        jaw_top = "M 40,44 L 2,28 L 10,44 Z"
        jaw_low = "M 44,62 L 4,74 L 14,58 Z"
        out.append(part(pen, jaw_top, body))
        out.append(part(pen, jaw_low, body))
        out.append(part(pen, "M 10,44 L 40,46 L 42,58 L 14,58 Z", "#c03a48"))
        for tx in ((12, 24) if big else (14, 22, 30)):
            w = 9 if big else 6
            out.append(part(pen, poly_path([(tx, 44), (tx + w / 2, 53 if big else 51), (tx + w, 45)]), "#fffbe8",
                            sw=0 if big else pen.sw * 0.5))
        if big:  # a white eye with a black pupil, a heavy brow and a nostril, each several blocks big
            out.append(ellipse(66, 40, 12, 12, "#ffffff", OL, 4))
            out.append(circle(62, 42, 6, OL))
            out.append(line([(52, 24), (80, 30)], OL, 7))
            out.append(circle(36, 36, 3.5, OL))
        else:
            out.append(ellipse(66, 38, 7, 8, "#fff2a0", OL, pen.sw * 0.8))
            out.append(circle(64, 39, 3, OL))
            out.append(line([(56, 26), (74, 32)], OL, pen.sw * 1.2))
        # splash where it came up
        for sx, sy in ((70, 168), (120, 162), (40, 172)):
            out.append(part(pen, poly_path([(sx - 10, 180), (sx - 4, sy), (sx, 176), (sx + 5, sy - 4), (sx + 10, 180)]),
                            FOAM, sw=pen.sw * 0.6))
    else:
        # asleep, just the head above the water behind the tortoise
        head = smooth_path([(20, 178), (30, 156), (64, 146), (102, 152), (118, 170), (112, 184), (30, 186)])
        out.append(part(pen, head, body, shade=(ell_path(80, 182, 50, 10), shade), hi=(ell_path(60, 152, 22, 5), hi)))
        if big:  # a closed eye as a thick curve, a nostril and a smile, big enough to read as blocks
            out.append(line([(66, 160), (76, 165), (88, 160)], OL, 6))
            out.append(circle(30, 164, 4, OL))
            out.append(line([(24, 176), (40, 180), (56, 178)], OL, 4))
        else:
            out.append(line([(72, 160), (84, 162)], OL, pen.sw))
            out.append(circle(30, 166, 2.5, OL))
        if pen.detail:
            for i, (zx, zy) in enumerate(((92, 128), (104, 110), (118, 90))):
                s = 6 + 2 * i
                out.append(line([(zx, zy), (zx + s, zy), (zx, zy + s), (zx + s, zy + s)], "#f4f0ff", 2.5))
    # on the far bank (world L3+1863..1947, set 1 picture x 121..205): hop over the tortoises with Right
    out.append(sign_board(pen, 121, 64, 84, 52, post_to=166, icons=icon_hop_right(pen, 163, 92, 27)))
    return group("\n".join(out), dx, 0)


def dino(pen, active):
    """240 x 260 far behind the level-8 crossing at (L8+1728, 381); the water bed hides it from picture
    y 259 (world 640). Soft colours and thin lines: it is far away."""
    thin = type(pen)(max(1.5, pen.sw * 0.6), pen.detail)
    body = "#8c9ab8"
    shade = "#6e7a9a"
    hi = "#b4c0d8"
    out = [part(thin, smooth_path([(20, 262), (60, 200), (130, 186), (200, 206), (236, 262)]), body,
                shade=(ell_path(150, 250, 90, 30), shade), hi=(ell_path(100, 200, 40, 8), hi))]
    if active:
        neck = [(150, 200), (160, 140), (150, 80), (130, 40)]
        out.append(limb(thin, neck, 30, body))
        out.append(part(thin, smooth_path([(100, 30), (124, 14), (150, 22), (148, 44), (120, 50)]), body,
                        hi=(ell_path(128, 20, 10, 4), hi)))
        out.append(part(thin, "M 104,32 L 70,14 L 78,36 Z", body))
        out.append(part(thin, "M 104,42 L 72,58 L 84,40 Z", body))
        out.append(circle(130, 26, 3, OL))
    else:
        neck = [(150, 200), (176, 150), (190, 110), (180, 90)]
        out.append(limb(thin, neck, 28, body))
        out.append(part(thin, smooth_path([(160, 86), (178, 72), (204, 78), (212, 96), (190, 104)]), body,
                        hi=(ell_path(186, 78, 10, 4), hi)))
        out.append(line([(186, 86), (194, 88)], OL, 1.5))
    for bx in (90, 130, 170):  # plates along the back
        out.append(part(thin, poly_path([(bx - 10, 196), (bx, 178), (bx + 10, 196)]), shade))
    return "\n".join(out)


# Birds -------------------------------------------------------------------------------------------------------

BIRDS = {1: dict(body="#f4f0e6", shade="#cfc6b4", hi="#ffffff", wing="#e6dcc8", beak="#ffa030", crest="#e4542c"),
         2: dict(body="#5aa0c8", shade="#3c7aa0", hi="#9ad0ee", wing="#4a8ab4", beak="#ffd040", crest="#2c5f9c")}


def bird_cell(pen, c, frame):
    """One 80 x 106 cell: feet at (30..46, 100..106), where the rider's hands are."""
    out = []
    out.append(limb(pen, [(34, 56), (35, 80), (34, 98)], 4, c["beak"], sw=pen.sw * 0.7))
    out.append(limb(pen, [(44, 56), (44, 80), (44, 98)], 4, c["beak"], sw=pen.sw * 0.7))
    for fx in (34, 44):
        out.append(line([(fx - 6, 102), (fx, 97), (fx + 6, 102)], OL, 3.5))
    out.append(part(pen, "M 14,44 L 0,36 L 2,54 Z", c["shade"]))  # tail
    wings = {0: [(30, 36), (8, 2), (26, 4), (50, 30)], 1: [(30, 36), (0, 26), (14, 20), (52, 34)],
             2: [(30, 38), (4, 70), (18, 68), (52, 40)], 3: [(30, 36), (2, 12), (18, 8), (51, 32)]}
    far = [(x + 10, y - 3) for x, y in wings[frame]]
    out.append(part(pen, smooth_path(far), c["shade"]))
    out.append(part(pen, ell_path(38, 44, 27, 16), c["body"], shade=(ell_path(42, 56, 26, 9), c["shade"]),
                    hi=(ell_path(32, 35, 12, 5), c["hi"])))
    out.append(limb(pen, [(56, 38), (62, 26)], 12, c["body"]))
    out.append(part(pen, ell_path(63, 21, 12, 11), c["body"], hi=(ell_path(60, 16, 5, 3), c["hi"])))
    out.append(part(pen, "M 58,12 L 52,1 L 63,10 Z", c["crest"], sw=pen.sw * 0.7))
    out.append(part(pen, "M 72,17 L 80,23 L 72,27 Z", c["beak"], sw=pen.sw * 0.8))
    out.append(circle(66, 19, 2.4, OL))
    out.append(part(pen, smooth_path(wings[frame]), c["wing"], hi=(ell_path(28, 30, 9, 3), c["hi"])))
    return "\n".join(out)


def bird(pen, c):
    return "\n".join(group(bird_cell(pen, c, f), 80 * f, 0) for f in range(4))


# Mud pit -----------------------------------------------------------------------------------------------------
# deepmud.png at (L5+10500, -8169), lava.png at (L5+10500, -7986); the pit is picture x 30..510.

def deepmud(pen):
    defs = lin_grad("pit", [(0, "#4a2e1c"), (1, "#24140c")])
    out = [f'<path d="M 30,3 L 510,3 L 500,210 L 40,210 Z" fill="url(#pit)"/>']
    rng = Rng(51)
    for _ in range(10):  # roots and stones in the back wall
        x = rng.uniform(60, 480)
        y = rng.uniform(30, 150)
        out.append(line([(x, y), (x + rng.uniform(-14, 14), y + rng.uniform(10, 26))], "#6a4426", 3))
    # a board in the pit, seen on the way to it: jump up to the bird
    out.append(sign_board(pen, 58, 8, 84, 56, post_to=200, icons=icon_jump_to_bird(pen, 100, 38, 26)))
    for x0, s in ((30, 1), (510, -1)):  # the cut lips of the lawn at both edges
        # The hilltop's lawn carried on to the pit in its own layers (its top at picture 3, world -8166), with
        # an outline only where it is cut, so the lip meets the hilltop without a line or a step.
        # (outer edges on whole blocks of the pixel set: 15 and 525)
        outer, cut = x0 - 15 * s, x0 + 8 * s
        lip = poly_path([(outer, 3), (cut, 3), (x0 + 12 * s, 16), (x0 + 4 * s, 34), (outer, 34)])
        layers = [(3, 31, LAWN), (3, 9, LAWN_TOP), (24, 31, LAWN_DARK), (31, 34, LAWN_EDGE), (3, 5, LAWN_EDGE)]
        cid = pen.uid("lip")
        out.append(f'<clipPath id="{cid}"><path d="{lip}"/></clipPath><g clip-path="url(#{cid})">')
        for top, bottom, colour in layers:
            out.append(f'<rect x="{min(outer, cut) - 6}" y="{top}" width="40" height="{bottom - top}" fill="{colour}"/>')
        out.append('</g>')
        out.append(line([(cut, 3), (x0 + 12 * s, 16), (x0 + 4 * s, 34)], OL, pen.sw))
        # the pit's side wall under the lip: outlined only on the pit's side, its outer side is the hill's soil
        wall = poly_path([(x0 + 4 * s, 34), (x0 + 12 * s, 60), (x0 + 4 * s, 200), (outer, 200), (outer, 34)])
        out.append(f'<path d="{wall}" fill="{SOIL}"/>')  # the hill's own soil: no darker column beside the pit
        out.append(f'<path d="{poly_path([(x0, 34), (x0 + 4 * s, 34), (x0 + 12 * s, 60), (x0 + 4 * s, 200), (x0, 200)])}" '
                   f'fill="{SOIL}"/>')
        out.append(line([(x0 + 4 * s, 34), (x0 + 12 * s, 60), (x0 + 4 * s, 200)], OL, pen.sw))
    return "\n".join(out), defs


def lava(pen):
    defs = lin_grad("hot", [(0, "#c0602a"), (0.25, "#8a3a1c"), (1, "#4a1c10")])
    surface = [(x, 8 + 4 * math.sin(x / 17) + 2 * math.sin(x / 7)) for x in range(30, 511, 6)]
    top = [(30, 260)] + surface + [(510, 260)]
    if pen.detail:
        out = [part(pen, poly_path(top), "url(#hot)")]
    else:
        # set 2: flat layers, as a gradient falls into stripes of the few colours
        # no outline along the surface: at a third of the size it broke into a dotted black line
        out = [part(pen, poly_path(top), "#e07838", sw=0),
               line(surface, "#fcc43c", 4),
               f'<path d="{poly_path([(30, 260)] + [(x, y + 14) for x, y in surface] + [(510, 260)])}" fill="#7a2420"/>']
    rng = Rng(52)
    for _ in range(16):  # bubbles
        x, y = rng.uniform(50, 490), rng.uniform(14, 120)
        r = rng.uniform(3, 8)
        out.append(circle(x, y, r, "#e88a3a", OL, pen.sw * 0.6))
        out.append(circle(x - r * 0.3, y - r * 0.3, r * 0.3, "#ffd080"))
    return "\n".join(out), defs


# Lake --------------------------------------------------------------------------------------------------------
# lakeside1.png at (87250, 611), lakeside2.png at (87851, 611), lake.png at (87442, 648).

def bank(pen, w, tops, seed=0):
    """Ground whose lawn top follows `tops` (x, y) points, soil to the bottom (157): the same layers as
    Grass.png measured down from the lawn's top, so where a bank meets the grass the two join level."""
    top = tops

    def at(x):
        for (x0, y0), (x1, y1) in zip(top, top[1:]):
            if x0 <= x <= x1:
                return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
        return top[-1][1] if x > top[-1][0] else top[0][1]

    def layer(a, b, colour):
        return f'<path d="{poly_path([(x, y + a) for x, y in top] + [(x, y + b) for x, y in reversed(top)])}" ' \
               f'fill="{colour}"/>'

    out = [layer(0, 170, SOIL), layer(0, 28, LAWN), layer(0, 6, LAWN_TOP), layer(21, 28, LAWN_DARK),
           layer(28, 31, LAWN_EDGE), layer(0, 2, LAWN_EDGE)]
    rng = Rng(70 + seed)
    x0, x1 = top[0][0], top[-1][0]
    for _ in range(int((x1 - x0) // 60)):
        x = rng.uniform(x0 + 16, x1 - 16)
        y = at(x) + rng.uniform(40, 110)
        out.append(ellipse(x, y, rng.uniform(3, 7), rng.uniform(2, 4), PEBBLE, SOIL_DEEP, 1.5 if pen.detail else 2))
    for _ in range(int((x1 - x0) // 40)):
        x = rng.uniform(x0 + 16, x1 - 16)
        y = at(x) + rng.uniform(9, 19)
        out.append(line([(x - 5, y + 3), (x - 2, y - 3)], LAWN_DARK, 2))
        out.append(line([(x + 1, y + 3), (x + 3, y - 4)], LAWN_DARK, 2))
    blades = []
    x = x0 + 14  # the grass keeps its blades off its edges too, so the joins stay plain
    while x < x1 - 14:
        h = 4 + (int(x) * 7 % 5)
        lean = ((int(x) * 13) % 5 - 2) * 0.8
        y = at(x)
        blades.append(poly_path([(x - 2.5, at(x - 2.5) + 1), (x + lean, y - h), (x + 2.5, at(x + 2.5) + 1)]))
        x += 9
    out.append(f'<path d="{" ".join(blades)}" fill="{LAWN_TOP}" stroke="{LAWN_EDGE}" stroke-width="1.2" '
               f'stroke-linejoin="round"/>')
    return "\n".join(out)


def lakeside1(pen):
    # level with the grass for its first pixels (the rider's rise begins at 87264), then rising to the
    # lake's edge as far as the picture's top allows
    def near_top(x):
        return 35 - max(0, x - 12) / 6 * 0.86

    near = [(0, 35), (12, 35)] + [(x, near_top(x)) for x in range(20, 241, 10)]
    out = [bank(pen, 240, near)]
    # the take-off board over the launch zone (world 87396..87496, picture 146..246): a jump begun on it
    # at full speed clears the lake
    for i, x in enumerate(range(146, 236, 10)):
        y0, y1 = near_top(x), near_top(x + 10)
        colour = "#fff4d8" if i % 2 == 0 else "#d8402c"
        out.append(f'<path d="{poly_path([(x, y0 - 1), (x + 10, y1 - 1), (x + 10, y1 + 6), (x, y0 + 6)])}" fill="{colour}"/>')
    out.append(line([(146, near_top(146) - 1.5), (236, near_top(236) - 1.5)], OL, 1.5))
    out.append(line([(146, near_top(146) + 6.5), (236, near_top(236) + 6.5)], OL, 1.5))
    # and before it, low enough to stand under the view's top: full speed, then jump
    # (the picture starts 35 px above the lawn, so the board stands low, in front of the rising bank)
    out.append(sign_board(pen, 12, 1, 74, 33, post_to=38,
                          icons=icon_speed(pen, 31, 17, 22) + icon_jump(pen, 65, 17, 24)))
    # the near bank's face drops into the lake
    out.append(part(pen, "M 240,2 L 248,30 L 250,160 L 226,160 L 226,20 Z", SOIL_DARK))
    # the lake basin behind the front water
    out.append(f'<rect x="246" y="37" width="300" height="124" fill="{WATER_BACK}"/>')
    out.append(f'<rect x="246" y="37" width="300" height="4" fill="#5fa8c0"/>')
    far = [(x, far_bank_top(x)) for x in range(540, 611, 10)]
    out.append(bank(pen, 70, far))
    out.append(part(pen, "M 540,13 L 534,40 L 532,160 L 556,160 L 556,30 Z", SOIL_DARK))
    # reeds at the water's edges
    for x in (252, 262, 530, 522):
        out.append(line([(x, 44), (x + 2, 20)], "#4e7a30", 3))
        out.append(ellipse(x + 2, 22, 2.5, 6, "#7a4a24"))
    return "\n".join(out)


def far_bank_top(x):
    """The far bank's lawn top in lakeside1's picture x (lakeside2 starts at 601): down from the lake's far
    edge at the rider's 1/6 to the flat grass (35)."""
    return min(35.0, 14 + (x - 540) / 6)  # (14: set 2's staircase steps clear of the join at 601)


def lakeside2(pen):
    tops = [(x - 601, far_bank_top(x)) for x in range(591, 681, 10)] + [(206, 35)]
    return bank(pen, 206, tops)


def lake(pen):
    """Front water of the lake: 87490..87800 is picture x 48..358, surface at picture 4 (world 652)."""
    out = [f'<path d="{poly_path([(50, 6), (356, 6), (352, 126), (54, 126)])}" fill="{WATER}"/>',
           f'<rect x="54" y="50" width="298" height="76" fill="{WATER_DARK}"/>']
    for i, x in enumerate(range(52, 350, 16)):
        out.append(f'<rect x="{x}" y="{3 + (i % 2)}" width="{10 if i % 3 else 13}" height="4" rx="2" fill="{FOAM}"/>')
    for y, off in ((20, 0), (34, 8), (62, 4), (86, 12)):
        for x in range(64 + off, 340, 40):
            out.append(f'<rect x="{x}" y="{y}" width="14" height="3" rx="1.5" fill="#8cd0e0"/>')
    return "\n".join(out)


# Cave --------------------------------------------------------------------------------------------------------

ROCK = "#7a6878"
ROCK_SHADE = "#56465a"
ROCK_HI = "#a896a4"
ROCK_DEEP = "#3a2e3e"
CRYSTAL = "#7ae0e8"
CRYSTAL_HI = "#d8ffff"


def rock_slabs(pen, rng, x0, x1, y0, y1, tone, hi, shade, count):
    """Angular slabs of layered rock between y0 and y1, their edges lit from above: bedding lines and blocks,
    never round blobs, so the ceiling reads as rock. Kept clear of the tile's sides."""
    out = []
    for _ in range(count):
        cx, cy = rng.uniform(x0, x1), rng.uniform(y0, y1)
        w, h = rng.uniform(50, 120), rng.uniform(18, 34)
        lean = rng.uniform(-8, 8)
        pts_ = [(cx - w / 2, cy - h / 2 + lean), (cx + w * 0.1, cy - h / 2 - 4), (cx + w / 2, cy - h / 2 - lean),
                (cx + w / 2 - 6, cy + h / 2), (cx - w / 2 + 8, cy + h / 2 + 3)]
        out.append(part(pen, poly_path(pts_), tone,
                        hi=(poly_path([pts_[0], pts_[1], pts_[2], (pts_[2][0], pts_[2][1] + 5),
                                       (pts_[0][0], pts_[0][1] + 5)]), hi),
                        shade=(poly_path([(pts_[3][0], pts_[3][1] - 6), (pts_[4][0], pts_[4][1] - 6), pts_[4], pts_[3]]),
                               shade), sw=0))
        # a dark crack along the sides and underside only: the block sits in the rock, it does not hang before it
        out.append(line([pts_[2], pts_[3], pts_[4], pts_[0]], ROCK_DEEP, 3 if pen.detail else 4))
    return "\n".join(out)


def cave_up(pen):
    """1024 x 400 ceiling from y 0: solid past 366 (where the back wall starts), stalactites below. Layered rock:
    level bedding lines across the whole tile (they meet their own ends) and angular slabs between them."""
    # The outline's sides stand outside the tile, so tiles laid edge to edge show no seam.
    edge = [(x, 376 + periodic(x, [(5, 1024, 0.4), (3, 128, 1.2)])) for x in range(-16, 1041, 8)]
    out = [part(pen, poly_path([(-16, -6)] + edge + [(1040, -6)]), ROCK,
                shade=(poly_path([(-16, 250)] + [(x, y - 40) for x, y in edge] + [(1040, 250)]), ROCK_SHADE))]
    # bedding lines: waves that die out towards the tile's sides, so the tiles (and set 2's blocks) meet level
    for y, amp, ph in ((60, 6, 0.3), (130, 8, 1.7), (205, 7, 2.9), (280, 6, 0.9)):
        bed = [(x, y + math.sin(math.pi * x / 1024) ** 2 * periodic(x, [(amp, 1024, ph), (amp * 0.5, 256, ph * 2)]))
               for x in range(-16, 1041, 8)]
        out.append(line([(x, yy + 3) for x, yy in bed], ROCK_HI, 3))
        out.append(line(bed, ROCK_DEEP, 3))
    rng = Rng(61)
    out.append(rock_slabs(pen, rng, 70, 950, 20, 320, ROCK, ROCK_HI, ROCK_SHADE, 16))
    # cracks running up into the rock
    for x in (140, 410, 660, 900):
        out.append(line([(x, 360), (x + 6, 320), (x - 4, 290), (x + 3, 250)], ROCK_DEEP, 3))
    for x in range(60, 980, 96):  # stalactites, clear of the tile's edges
        L = 20 + (x * 7 % 24)
        y0 = 376 + periodic(x, [(5, 1024, 0.4), (3, 128, 1.2)]) - 4
        out.append(part(pen, poly_path([(x - 12, y0), (x + 12, y0), (x + 1, y0 + L)]), ROCK,
                        hi=(poly_path([(x - 8, y0), (x - 3, y0), (x - 1, y0 + L * 0.7)]), ROCK_HI)))
    return "\n".join(out)


def crystals(pen, x, y, s=1.0):
    """A cluster of crystals standing on a ledge's top at (x, y)."""
    out = []
    for dx, h, lean in ((-9, 16, -5), (-2, 28, -1), (6, 22, 3), (12, 12, 6)):
        dx, h, lean = dx * s, h * s, lean * s
        out.append(part(pen, poly_path([(x + dx - 4 * s, y), (x + dx + lean, y - h), (x + dx + 4 * s, y)]), CRYSTAL,
                        hi=(poly_path([(x + dx - 2 * s, y), (x + dx + lean, y - h + 4), (x + dx, y)]), CRYSTAL_HI),
                        sw=pen.sw * 0.7 if pen.detail else 0))
    return "\n".join(out)


def cave_back(pen):
    """1024 x 270 from y 366 down under the floor's surface (631, picture 265) to 636. Three depths: the far
    wall in the dark, rock columns in front of it, and near ledges, lit along their tops, carrying the
    crystals. Everything repeats every 1024 or stays clear of the tile's sides."""
    # The pixel set's palette has no dark purple: its far wall is grey rock in blocks, not navy, which read
    # as a night sky between tree trunks.
    deep, band, column, column_hi = (ROCK_DEEP, "#4a3c50", "#56465a", "#66566c") if pen.detail else \
        ("#464650", "#5a4a40", "#78787e", "#a8a8ae")
    out = [f'<rect x="0" y="0" width="1030" height="276" fill="{deep}"/>']
    # the far wall: a lighter band high up where the light from the entrance still reaches
    far = [(x, 70 + periodic(x, [(14, 1024, 0.8), (8, 256, 2.1)])) for x in range(-16, 1041, 8)]
    out.append(f'<path d="{poly_path([(-16, -6)] + far + [(1040, -6)])}" fill="{band}"/>')
    if not pen.detail:
        out.append(rock_slabs(pen, Rng(63), 60, 960, 20, 230, "#5a5a64", "#78787e", "#3c3c46", 22))
    # near ledges jutting from the columns; each carries a cluster of crystals on its top. The columns are
    # drawn over the ledges' roots, so the shelves grow out of the rock.
    for x, y, w in ((250, 120, 110), (600, 160, -100), (930, 100, -120)):
        x1 = x + w
        lo, hi_ = min(x, x1), max(x, x1)
        tip = 10 if w > 0 else -10
        ledge = poly_path([(x, y), (x1, y - 3), (x1 - tip, y + 14), (x + w * 0.4, y + 24), (x, y + 26)])
        out.append(part(pen, ledge, ROCK, hi=(poly_path([(lo, y - 3), (hi_, y - 3), (hi_, y + 3), (lo, y + 5)]), ROCK_HI),
                        shade=(poly_path([(lo, y + 16), (hi_, y + 8), (hi_, y + 30), (lo, y + 30)]), ROCK_SHADE)))
        out.append(crystals(pen, x + w * 0.62, y - 1, 1.0 if pen.detail else 1.6))
    # columns and stalagmites in front of the far wall, wider at the foot
    rng = Rng(62)
    for x in (90, 250, 430, 600, 770, 930):
        w = rng.uniform(34, 60)
        top = rng.uniform(-10, 40)
        col = smooth_path([(x - w * 0.35, top), (x + w * 0.35, top), (x + w * 0.45, 150), (x + w * 0.8, 276),
                           (x - w * 0.8, 276), (x - w * 0.45, 150)])
        out.append(part(pen, col, column, hi=(poly_path([(x - w, -10), (x - w * 0.2, -10), (x - w * 0.3, 280),
                                                           (x - w, 280)]), column_hi), sw=pen.sw * 0.6))
        if not pen.detail:  # level bedding across the column: layered rock, not bark
            for y in range(int(top) + 30, 260, 36):
                out.append(line([(x - w * 0.5, y), (x + w * 0.5, y + 3)], ROCK_DEEP, 4))
    # the wall's foot, darkest where the floor meets it
    out.append(f'<rect x="0" y="236" width="1030" height="40" fill="#2a2030"/>')
    return "\n".join(out)


CAVE_FLOOR_TOP = 31  # picture row of the floor's surface: world 631, where the wheels roll (y 510 + 90 + 30)
CAVE_FLOOR_LIP = 66  # the walkway's front edge: world 666, where rocks (bottom 664) and thorns stand


def cave_down(pen):
    """1024 x 168 floor from y 600. Its surface is the line the wheels touch (picture 31, world 631); the
    walkway is seen a little from above, so rocks and thorns, which stand lower in the picture, stand on it
    nearer the viewer. Its front lip at picture 66, the rock face below. Stones keep clear of the edges."""
    # the lip's wave dies out towards the tile's sides, so set 2's blocks meet level there too
    lip = [(x, CAVE_FLOOR_LIP + 2.5 * math.sin(math.pi * x / 1024) ** 2 * periodic(x, [(1.2, 256, 1.0), (0.8, 128, 0.3)]))
           for x in range(-16, 1041, 8)]
    top = CAVE_FLOOR_TOP
    walk = poly_path([(-16, top), (1040, top)] + list(reversed(lip)))
    face = poly_path(lip + [(1040, 174), (-16, 174)])
    out = [part(pen, face, ROCK, shade=(poly_path([(-16, 104), (1040, 104), (1040, 174), (-16, 174)]), ROCK_SHADE), sw=0)]
    # a dark walkway, so rocks and thorns stand light on it
    out.append(f'<path d="{walk}" fill="#5a4a58"/>')
    out.append(f'<rect x="-16" y="{top + 16}" width="1060" height="{CAVE_FLOOR_LIP - top}" fill="#4e404c"/>')
    rng = Rng(63)
    # flat stones set in the walkway, in rows that get wider nearer the viewer
    # (set 2's palette turns the stones' purples pink: its walkway stays plain)
    rows = ((top + 8, 14, 2.5), (top + 20, 20, 3.5), (top + 30, 26, 4)) if pen.detail else ()
    for row, (y, rx, ry) in enumerate(rows):
        x = 40 + row * 23
        while x < 990:
            w = rx * rng.uniform(0.7, 1.2)
            out.append(ellipse(x, y, w, ry, "#6e5e6c" if rng.next() < 0.5 else "#443842"))
            x += rng.uniform(70, 130)
    out.append(line([(-16, top + 2.5), (1040, top + 2.5)], ROCK_HI if pen.detail else "#b4b0b4", 3))
    out.append(line([(-16, top + 0.5), (1040, top + 0.5)], OL, 1.5 if pen.detail else 3))
    out.append(line(lip, OL, pen.sw))
    out.append(line([(x, y + 3) for x, y in lip], "#5e4c5e" if pen.detail else "#4a4a56", 3))
    for _ in range(22):
        x = rng.uniform(30, 994)
        out.append(ellipse(x, rng.uniform(84, 156), rng.uniform(6, 16), rng.uniform(3, 6), "#6a5a6e"))
    return "\n".join(out)


def chick(pen):
    """130 x 174 at (476, 456): stands on the floor at picture 172 (world 628), right of the rider."""
    out = [limb(pen, [(82, 150), (80, 168)], 4, "#ff9a30", sw=pen.sw * 0.8),
           limb(pen, [(98, 150), (100, 168)], 4, "#ff9a30", sw=pen.sw * 0.8),
           line([(74, 171), (80, 167), (86, 171)], OL, 3), line([(94, 171), (100, 167), (106, 171)], OL, 3)]
    out.append(part(pen, ell_path(90, 128, 30, 26), "#ffd84a", shade=(ell_path(98, 142, 28, 14), "#e8b030"),
                    hi=(ell_path(82, 114, 12, 8), "#fff4b0")))
    out.append(part(pen, ell_path(80, 94, 20, 18), "#ffe060", hi=(ell_path(76, 86, 8, 5), "#fff6c0")))
    out.append(part(pen, "M 76,72 L 74,62 L 80,70 L 84,60 L 84,74 Z", "#ffd84a", sw=pen.sw * 0.8))
    out.append(part(pen, "M 62,94 L 52,98 L 62,101 Z", "#ff9a30", sw=pen.sw * 0.8))  # beak, facing the rider
    out.append(circle(70, 90, 3, OL))
    out.append(circle(69, 89, 1, "#ffffff"))
    out.append(ellipse(76, 100, 4, 2.5, "#ff9a8a"))
    out.append(part(pen, smooth_path([(108, 116), (122, 104), (118, 130), (106, 136)]), "#ffcc3a", sw=pen.sw * 0.8))
    return "\n".join(out)


def finish_gate(pen):
    """240 x 280, top-left at (finish x - 120, 352): two stone posts standing on the cave floor's surface
    (world 631, picture 279) either side of the finish line, a beam between them among the stalactites with
    a chequered banner over the rider's head (top at world 425), and a lantern on each post. The rider rolls through under the banner."""
    out = []
    for x in (18, 186):
        post = poly_path([(x, 36), (x + 36, 36), (x + 40, 279), (x - 4, 279)])
        out.append(part(pen, post, ROCK_HI, shade=(poly_path([(x + 20, 36), (x + 40, 36), (x + 44, 280), (x + 20, 280)]),
                                                   ROCK), sw=pen.sw))
        for y in (110, 160, 210, 256):  # the blocks the posts are built of
            out.append(line([(x - 1, y), (x + 37, y)], ROCK_DEEP, 2 if pen.detail else 4))
        # lantern hung on the post's face, lighting the gate
        out.append(circle(x + 18, 96, 13, "#fff2b0", OL, pen.sw))
        out.append(circle(x + 18, 96, 6, "#ffffff"))
    beam = poly_path([(6, 16), (234, 16), (230, 40), (10, 40)])
    out.append(part(pen, beam, "#b07a48", hi=(poly_path([(6, 16), (234, 16), (234, 22), (6, 22)]), "#e0b07a"), sw=pen.sw))
    # the banner: two rows of black and white squares, hung from the beam
    banner = []
    size = 12
    for row in range(2):
        for i in range(13):
            colour = "#ffffff" if (i + row) % 2 == 0 else "#201410"
            banner.append(f'<rect x="{42 + i * size}" y="{46 + row * size}" width="{size}" height="{size}" '
                          f'fill="{colour}"/>')
    out.append(line([(46, 40), (46, 46)], OL, 3))
    out.append(line([(194, 40), (194, 46)], OL, 3))
    out.append("\n".join(banner))
    out.append(f'<rect x="42" y="46" width="{13 * size}" height="{2 * size}" fill="none" stroke="{OL}" '
               f'stroke-width="{fmt(pen.sw)}"/>')
    return "\n".join(out)


def draw(pen, folder, set_no):
    write(folder, "mud.png", 1024, 134, mud(pen))
    write(folder, "water.png", 1024, 134, water(pen))
    write(folder, "tortoise.png", 104, 56, tortoise(pen))
    # set 2 lays the beast 142 px further left, so its drawing moves right by as much
    dx = 0 if set_no == 1 else 142
    write(folder, "broad1.png", 360, 200, beast(pen, True, dx))
    write(folder, "broad2.png", 360, 200, group(beast(pen, False, dx), -1, 1))
    write(folder, "dino1.png", 240, 260, dino(pen, False))
    write(folder, "dino2.png", 240, 260, dino(pen, True))
    write(folder, "bird.png", 320, 106, bird(pen, BIRDS[1]))
    write(folder, "bird2.png", 320, 106, bird(pen, BIRDS[2]))
    for name, w, h, fn in (("deepmud.png", 600, 200, deepmud), ("lava.png", 600, 252, lava)):
        body, defs = fn(pen)
        write(folder, name, w, h, body, defs)
    write(folder, "lakeside1.png", 601, 157, lakeside1(pen), world_y=611)
    write(folder, "lakeside2.png", 200, 157, lakeside2(pen), world_y=611)
    write(folder, "lake.png", 420, 120, lake(pen))
    write(folder, "caveup.png", 1024, 400, cave_up(pen))
    write(folder, "cavedown.png", 1024, 168, cave_down(pen))
    write(folder, "caveback.png", 1024, 270, cave_back(pen))
    if set_no == 1:  # the pixel set's gate is made from this one
        write(folder, "gate.png", 240, 280, finish_gate(pen))
    # 3 px lower than drawn: its feet on the floor's surface at 631 (picture 175)
    write(folder, "chick.png", 130, 176, group(chick(pen), 0, 3))

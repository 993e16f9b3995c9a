"""Obstacles: rocks, flat rocks, tree with its low branch, log, boulder, thorns and the crash star.

Each is drawn light, with a pale rim along its top, over the dark lawn and cave floor: the evening and night
colours multiply the obstacle and the ground behind it alike, so a thing several times lighter than its
ground still stands out when the whole world is down to a fifth."""

import math

from art import OL, part, limb, line, circle, ellipse, ell_path, smooth_path, poly_path, group, write, Rng, fmt

STONE = dict(base="#d9d0bf", shade="#aea390", hi="#f6efe0", rim="#fffaf0")
# Light leaves: the crown stands against the night sky and the far hills.
LEAF = dict(base="#8cc860", shade="#6aa848", hi="#c0e888", rim="#eefcc0")
BARK = dict(base="#8a5a34", shade="#5e3b20", hi="#b07a48")
# Pale wood: the log and the tree's trunk stand on the lawn, where dark bark would sink into it at night.
PALE_WOOD = dict(base="#e6c896", shade="#bf9a68", hi="#fbe8c4", ring="#fff4da", dark="#8a6438")
BIRCH = dict(base="#ece6d8", shade="#bdb4a2", hi="#ffffff", mark="#4a3c30")
THORN = dict(base="#f8c0d0", shade="#e08aa8", hi="#ffe6ee", rim="#fff6f8", stem="#4d6b2a")


def obstacle_outline(pen):
    return pen.sw * 0.7 if pen.detail else pen.sw * 0.5


def stone(pen, outline_pts, light_from=(-0.3, -0.4), colours=STONE, rim=True):
    d = smooth_path(outline_pts)
    xs = [p[0] for p in outline_pts]
    ys = [p[1] for p in outline_pts]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    w, h = max(xs) - min(xs), max(ys) - min(ys)
    shade = ell_path(cx + w * 0.3, cy + h * 0.42, w * 0.45, h * 0.3)
    hi = ell_path(cx + w * light_from[0], cy + h * light_from[1], w * 0.24, h * 0.16)
    extra = ""
    if rim:  # pale band hugging the top edge, inside the outline
        extra = f'<path d="{d}" fill="none" stroke="{colours["rim"]}" stroke-width="{fmt(pen.sw * 1.6)}" ' \
                f'transform="translate(0 {fmt(pen.sw * 0.9)})" stroke-dasharray="{fmt(w * 1.2)} {fmt(w * 9)}" ' \
                f'stroke-dashoffset="{fmt(w * 0.9)}"/>'
    # A lighter outline than the riders': on a small light stone a full one would outweigh the stone itself.
    return part(pen, d, colours["base"], shade=(shade, colours["shade"]), hi=(hi, colours["hi"]), extra=extra,
                sw=obstacle_outline(pen))


def rock(pen):
    pts_ = [(3, 30), (5, 17), (12, 7), (22, 3), (32, 7), (37, 18), (37, 30), (28, 34), (12, 34)]
    out = [stone(pen, pts_)]
    if pen.detail:
        out.append(line([(22, 14), (26, 20), (24, 26)], STONE["shade"], 2))
    return "\n".join(out)


def rock2(pen):
    pts_ = [(3, 30), (6, 19), (16, 10), (32, 6), (46, 9), (56, 19), (57, 30), (44, 34), (16, 34)]
    out = [stone(pen, pts_, colours=dict(STONE, base="#d2ceca", shade="#a8a29c", hi="#f2eeea"))]
    if pen.detail:
        out.append(line([(20, 18), (30, 22), (40, 20)], "#8a847e", 2))
    return "\n".join(out)


def heal(pen):
    pts_ = [(3, 16), (8, 8), (20, 4), (40, 3), (55, 6), (61, 13), (58, 18), (32, 18), (8, 18)]
    pale = dict(base="#ddd3bc", shade="#b2a68c", hi="#f8f0dc") if pen.detail else \
        dict(base="#f4ecdc", shade="#ddd3bc", hi="#ffffff")
    out = [stone(pen, pts_, colours=dict(STONE, **pale))]
    if pen.detail:  # moss spots
        out.append(ellipse(22, 7, 6, 2, "#a8cc6a"))
        out.append(ellipse(44, 6, 5, 2, "#a8cc6a"))
    return "\n".join(out)


def boulder(pen):
    pts_ = [(4, 24), (6, 11), (16, 4), (28, 5), (36, 13), (37, 26), (30, 36), (16, 37), (7, 33)]
    c = dict(base="#dcb898", shade="#b08a6c", hi="#f6e0c8", rim="#fff4e6")
    out = [stone(pen, pts_, colours=c)]
    if pen.detail:
        out.append(line([(12, 18), (18, 22), (16, 28)], c["shade"], 2))
        out.append(line([(26, 10), (30, 16)], c["shade"], 2))
    return "\n".join(out)


def log(pen):
    # bark body with the cut end (pale rings) facing left
    body = "M 10,4 L 42,4 Q 47,12 42,21 L 10,21 Z"
    # the pixel set's outline takes a bigger share of so small a picture: paler wood makes up for it
    w = PALE_WOOD if pen.detail else dict(PALE_WOOD, base="#f8e6c4", shade="#e6c896", hi="#ffffff")
    out = [part(pen, body, w["base"], shade=("M 0,16 L 48,16 L 48,24 L 0,24 Z", w["shade"]),
                hi=("M 0,6 L 48,6 L 48,10 L 0,10 Z", w["hi"]), sw=obstacle_outline(pen))]
    if pen.detail:
        out.append(line([(18, 11), (30, 11)], w["shade"], 2))
        out.append(line([(24, 17), (36, 17)], w["dark"], 2))
    out.append(part(pen, ell_path(10, 12.5, 7, 9), w["ring"], hi=(ell_path(8, 9, 3, 3), "#ffffff"),
                    sw=obstacle_outline(pen)))
    out.append(circle(10, 12.5, 4, "none", w["shade"], 1.5))
    out.append(circle(10, 12.5, 1.2, w["dark"]))
    return "\n".join(out)


def tree(pen):
    """240 x 400, centre (120, 200) on (x, 456). The branch's leaves hang over picture x 184..210
    (x+64..x+90) down to picture y 220 (world 476); the trunk's foot goes on under the grass."""
    out = []
    trunk = "M 104,400 L 108,330 Q 110,230 106,150 L 134,150 Q 132,230 134,330 L 140,400 Z"
    out.append(part(pen, trunk, BIRCH["base"], shade=("M 124,140 L 150,140 L 150,400 L 124,400 Z", BIRCH["shade"]),
                    hi=("M 110,150 L 116,150 L 116,390 L 110,390 Z", BIRCH["hi"])))
    # the pale bark's dark bands, short, so the trunk stays light where it meets the grass
    for y, w in ((190, 10), (236, 14), (282, 9), (330, 12)) if pen.detail else ((220, 14), (300, 14)):
        out.append(line([(108 + (y % 7), y), (108 + (y % 7) + w, y + 2)], BIRCH["mark"], 3 if pen.detail else 6))
    # the low branch, reaching right and drooping
    out.append(limb(pen, [(130, 172), (160, 160), (192, 156)], 12, BIRCH["base"]))
    out.append(limb(pen, [(112, 150), (80, 132), (60, 128)], 10, BIRCH["base"]))
    # crown: overlapping leaf clusters
    rng = Rng(7)
    blobs = [(120, 80, 62, 58), (70, 100, 46, 40), (172, 98, 46, 40), (96, 42, 44, 38), (150, 46, 44, 38),
             (120, 118, 52, 34)]
    for bx, by, rx, ry in blobs:
        out.append(part(pen, ell_path(bx, by, rx, ry), LEAF["base"],
                        shade=(ell_path(bx + rx * 0.25, by + ry * 0.45, rx * 0.9, ry * 0.6), LEAF["shade"]),
                        hi=(ell_path(bx - rx * 0.25, by - ry * 0.45, rx * 0.45, ry * 0.3), LEAF["hi"])))
    if pen.detail:
        for _ in range(14):
            x, y = rng.uniform(50, 190), rng.uniform(20, 130)
            out.append(ellipse(x, y, 4, 2.5, LEAF["hi"], rot=rng.uniform(-40, 40)))
    # hanging bough: the part a rolling rider's head meets
    bough = smooth_path([(170, 150), (200, 142), (216, 160), (214, 196), (206, 222), (196, 214), (188, 224),
                         (178, 208), (172, 180)])
    rim = f'<path d="{bough}" fill="none" stroke="{LEAF["rim"]}" stroke-width="{fmt(pen.sw * 2)}" ' \
          f'transform="translate(-2 -2)"/>'
    out.append(part(pen, bough, LEAF["base"], shade=(ell_path(200, 200, 20, 26), LEAF["shade"]),
                    hi=(ell_path(186, 160, 10, 10), LEAF["hi"]), extra=rim))
    out.append(line([(192, 156), (200, 176), (198, 200)], BARK["shade"], 3))
    return "\n".join(out)


def thorn_up(pen):
    """40 x 808, centred on (x, 404): vine from the top down to a pod whose point is at picture y 432."""
    out = []
    vine = [(20, 0)]
    for i in range(1, 38):
        y = i * 10
        vine.append((20 + 5 * math.sin(y / 30), y))
    vine.append((20, 384))
    out.append(limb(pen, vine, 6, THORN["stem"]))
    for i in range(2, 36, 3):  # little thorns along the vine
        y = i * 10
        x = 20 + 5 * math.sin(y / 30)
        s = 1 if i % 2 else -1
        out.append(part(pen, poly_path([(x + 2 * s, y - 3), (x + 9 * s, y - 6), (x + 2 * s, y + 2)]), "#a8c060",
                        sw=pen.sw * 0.6))
    pod = smooth_path([(20, 376), (32, 386), (30, 404), (24, 418), (20, 432), (16, 418), (10, 404), (8, 386)])
    ow = obstacle_outline(pen)
    out.append(part(pen, poly_path([(9, 396), (2, 412), (13, 404)]), THORN["base"], sw=ow))
    out.append(part(pen, poly_path([(31, 396), (38, 412), (27, 404)]), THORN["base"], sw=ow))
    rim = f'<path d="M 12,392 Q 12,382 20,379" fill="none" stroke="{THORN["rim"]}" stroke-width="{fmt(pen.sw * 1.4)}"/>'
    out.append(part(pen, pod, THORN["base"], shade=(ell_path(28, 404, 5, 16), THORN["shade"]),
                    hi=(ell_path(15, 396, 4, 10), THORN["hi"]), extra=rim, sw=ow))
    return "\n".join(out)


def thorn_down(pen):
    """40 x 72, centred on (x, 612): the spike from picture (17, 24) (world 600) down to its base at picture
    54 (world 630), all of it above the cave floor (630) and the grass; below that a short stem with leaves
    behind the grass (world 640) or the cave floor. Spike and side spikes are pale, the leaves light, so the
    whole thorn stays lighter than the dark lawn and cave floor it rises from."""
    ow = obstacle_outline(pen)
    leaf = "#b6d474"
    stem_ow = ow if pen.detail else 0  # at a third of the size an outlined stem is a dark block
    out = [limb(pen, [(17, 56), (17, 71)], 6, "#9cc060", sw=stem_ow),
           part(pen, smooth_path([(4, 72), (6, 64), (15, 64), (13, 72)]), leaf, sw=stem_ow),
           part(pen, smooth_path([(30, 72), (28, 63), (19, 64), (21, 72)]), leaf, sw=stem_ow),
           # fat side spikes: a thin one would be all outline
           part(pen, poly_path([(2, 33), (17, 45), (17, 56), (5, 56)]), THORN["base"],
                hi=(poly_path([(2, 33), (9, 40), (8, 56), (0, 56)]), THORN["hi"]), sw=ow),
           part(pen, poly_path([(34, 31), (17, 45), (17, 56), (30, 56)]), THORN["base"],
                shade=(poly_path([(34, 31), (27, 38), (28, 56), (36, 56)]), THORN["shade"]), sw=ow)]
    if pen.detail:
        spike = "M 17,24 C 19,36 24,46 26,55 L 8,55 C 10,46 15,36 17,24 Z"
        rim = f'<path d="M 17,27 C 15,37 12,45 11,52" fill="none" stroke="{THORN["rim"]}" ' \
              f'stroke-width="{fmt(pen.sw * 1.3)}"/>'
        out.append(part(pen, spike, THORN["base"], shade=("M 21,20 L 40,20 L 40,72 L 21,72 Z", THORN["shade"]),
                        extra=rim, sw=ow))
    else:
        # set 2: a broad spike with a thin outline and a wide pale rim, or the outline eats it at a third
        spike = "M 17,24 C 21,36 28,46 31,55 L 3,55 C 6,46 13,36 17,24 Z"
        rim = f'<path d="M 16,30 C 13,39 10,46 8,52" fill="none" stroke="{THORN["rim"]}" stroke-width="5"/>'
        out.append(part(pen, spike, THORN["base"], shade=("M 22,20 L 40,20 L 40,72 L 22,72 Z", THORN["shade"]),
                        extra=rim, sw=ow))
    return "\n".join(out)


def star(pen):
    """48 x 48, centred, scaled by the pulse of the crash (0..1): fat points, a white core and a bold outline,
    so the stars over a fallen rider are seen at a glance, even at night."""
    p = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 22 if i % 2 == 0 else 11
        p.append((24 + r * math.cos(a), 25 + r * math.sin(a)))
    return part(pen, poly_path(p), "#ffd23a", shade=(ell_path(30, 34, 12, 8), "#f0a820"),
                hi=(ell_path(21, 20, 7, 7), "#ffffff"), sw=pen.sw * 1.2)


def shadow(pen):
    """64 x 14, centred on the point where an obstacle meets the ground: a dark flat oval, wider than the
    obstacles' feet, so each stands on the ground instead of floating over it."""
    return ellipse(32, 7, 30, 5.5, "#16220e") + "\n" + ellipse(32, 6, 22, 3.5, "#0e1608")


def draw(pen, folder):
    write(folder, "shadow.png", 64, 14, shadow(pen))
    write(folder, "rock.png", 40, 36, rock(pen))
    write(folder, "rock2.png", 60, 36, rock2(pen))
    write(folder, "heal.png", 64, 20, heal(pen))
    write(folder, "boulder.png", 40, 40, boulder(pen))
    write(folder, "log.png", 48, 24, log(pen))
    write(folder, "tree.png", 240, 400, tree(pen))
    write(folder, "ThornUp.png", 40, 808, thorn_up(pen))
    write(folder, "ThornDown.png", 40, 72, thorn_down(pen))
    write(folder, "star.png", 48, 48, star(pen))

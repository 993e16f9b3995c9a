"""The rider: body poses, legs, the stone wheel and the fallen rider, in both players' colours.

All body pictures are 128 x 180 and drawn centred on the rider's point, so body coordinates below are
relative to that point (x right, y down). The game adds the wheel centred at (-24, +90) and the leg with its
top-left at (-38, +38) (jumping: body at -24, wheel at (-24, +42), leg at (-37, +8)); the hips and feet here
are placed so that the three pieces meet.
"""

import math

from art import OL, part, limb, line, circle, ellipse, ell_path, smooth_path, group, write, fmt

BODY_W, BODY_H = 128, 180

# Pale skin, so the faces read in the dark.
SKIN = dict(base="#ffd0a0", shade="#f0aa78", hi="#ffeedc")
# Light outfits, a warm one and a cool one: the riders are met against the dark meadow and the night sky,
# where a deep red or blue would sink under the night colour.
PLAYERS = {
    1: dict(cloth="#f47a44", cloth_shade="#e06636", cloth_hi="#ffb088", hair="#b06a34", hair_hi="#dc9c60",
            band="#ffe04a", boot="#b8783c", boot_hi="#e0a868", rim="#ffe2c8"),
    2: dict(cloth="#58b4f4", cloth_shade="#3c94dc", cloth_hi="#a8dcff", hair="#5a6498", hair_hi="#8c9ccc",
            band="#f4faff", boot="#6478b0", boot_hi="#98acdc", rim="#e4f4ff"),
}
# Pale rims along the lit edges of the head and clothes: the riders stay apart from the dark meadow and lawn
# under the night and late evening colours.
SKIN_RIM = "#fff0dc"


def head(pen, c, cx, cy, r, face, tilt=0, squash=1.0):
    """Round head facing right, with a hair tuft, headband and one of the faces."""
    ry = r * squash
    out = []
    # hair behind the head (a tuft sweeping back)
    tuft = smooth_path([(cx - r * 0.95, cy - ry * 0.1), (cx - r * 1.35, cy - ry * 0.55), (cx - r * 0.9, cy - ry * 0.75),
                        (cx - r * 1.2, cy - ry * 1.05), (cx - r * 0.3, cy - ry * 1.02), (cx + r * 0.2, cy - ry * 0.6)])
    out.append(part(pen, tuft, c["hair"], hi=(ell_path(cx - r * 0.7, cy - ry * 0.9, r * 0.25, ry * 0.12), c["hair_hi"]),
                    rim=c["hair_hi"]))
    hp = ell_path(cx, cy, r, ry)
    out.append(part(pen, hp, SKIN["base"],
                    shade=(ell_path(cx - r * 0.35, cy + ry * 0.35, r * 0.95, ry * 0.8), SKIN["shade"]),
                    hi=(ell_path(cx + r * 0.1, cy - ry * 0.45, r * 0.55, ry * 0.35), SKIN["hi"]), rim=SKIN_RIM))
    # hair cap over the top of the head, clipped to the head shape
    cap = smooth_path([(cx - r * 1.02, cy - ry * 0.05), (cx - r * 0.7, cy - ry * 0.85), (cx, cy - ry * 1.08),
                       (cx + r * 0.55, cy - ry * 0.92), (cx + r * 0.25, cy - ry * 0.55), (cx - r * 0.35, cy - ry * 0.45),
                       (cx - r * 0.6, cy - ry * 0.05)])
    out.append(part(pen, cap, c["hair"], hi=(ell_path(cx - r * 0.1, cy - ry * 0.9, r * 0.3, ry * 0.1), c["hair_hi"]),
                    rim=c["hair_hi"]))
    # headband
    out.append(line([(cx - r * 0.98, cy - ry * 0.28), (cx - r * 0.2, cy - ry * 0.5), (cx + r * 0.6, cy - ry * 0.62)],
                    OL, 9 + pen.sw))
    out.append(line([(cx - r * 0.98, cy - ry * 0.28), (cx - r * 0.2, cy - ry * 0.5), (cx + r * 0.6, cy - ry * 0.62)],
                    c["band"], 7))
    # ear
    out.append(part(pen, ell_path(cx - r * 0.25, cy + ry * 0.05, r * 0.16, ry * 0.22), SKIN["shade"], sw=pen.sw * 0.8))
    out.append(face_of(pen, face, cx, cy, r, ry))
    # nose, over the face outline so it reads as a profile
    out.append(part(pen, ell_path(cx + r * 0.95, cy + ry * 0.05, r * 0.24, ry * 0.2), SKIN["base"],
                    hi=(ell_path(cx + r * 1.0, cy - ry * 0.02, r * 0.1, ry * 0.07), SKIN["hi"]), sw=pen.sw * 0.9))
    body = "\n".join(out)
    return group(body) if not tilt else f'<g transform="rotate({fmt(tilt)} {fmt(cx)} {fmt(cy)})">{body}</g>'


def face_of(pen, face, cx, cy, r, ry):
    ex, ey = cx + r * 0.5, cy - ry * 0.12  # eye
    mx, my = cx + r * 0.62, cy + ry * 0.45  # mouth
    sw = pen.sw
    out = []
    if face in ("normal", "crouch"):
        out.append(ellipse(ex, ey, r * 0.16, ry * 0.22, "#ffffff", OL, sw * 0.7))
        out.append(circle(ex + r * 0.06, ey + ry * 0.02, r * 0.08, OL))
        out.append(line([(ex - r * 0.2, ey - ry * 0.32), (ex + r * 0.15, ey - ry * 0.4)], OL, sw * 0.9))
        out.append(line([(mx - r * 0.25, my - ry * 0.05), (mx, my + ry * 0.08), (mx + r * 0.18, my - ry * 0.05)],
                        OL, sw * 0.9))
    elif face == "jump":
        out.append(ellipse(ex, ey - ry * 0.04, r * 0.17, ry * 0.25, "#ffffff", OL, sw * 0.7))
        out.append(circle(ex + r * 0.07, ey - ry * 0.06, r * 0.08, OL))
        out.append(line([(ex - r * 0.2, ey - ry * 0.45), (ex + r * 0.18, ey - ry * 0.5)], OL, sw * 0.9))
        out.append(part(pen, f"M {fmt(mx - r * 0.3)},{fmt(my - ry * 0.12)} Q {fmt(mx)},{fmt(my + ry * 0.45)} "
                             f"{fmt(mx + r * 0.25)},{fmt(my - ry * 0.14)} Z", "#8a2a1a", sw=sw * 0.8))
    elif face == "grimace":
        out.append(line([(ex - r * 0.18, ey - ry * 0.18), (ex + r * 0.12, ey), (ex - r * 0.18, ey + ry * 0.16)],
                        OL, sw * 1.1))
        out.append(line([(ex - r * 0.2, ey - ry * 0.4), (ex + r * 0.15, ey - ry * 0.28)], OL, sw * 0.9))
        teeth = (f"M {fmt(mx - r * 0.35)},{fmt(my - ry * 0.12)} L {fmt(mx + r * 0.25)},{fmt(my - ry * 0.18)} "
                 f"L {fmt(mx + r * 0.25)},{fmt(my + ry * 0.12)} L {fmt(mx - r * 0.35)},{fmt(my + ry * 0.12)} Z")
        out.append(part(pen, teeth, "#ffffff", sw=sw * 0.8))
        out.append(line([(mx - r * 0.35, my), (mx + r * 0.25, my - ry * 0.03)], OL, sw * 0.6))
        out.append(line([(mx - r * 0.15, my - ry * 0.14), (mx - r * 0.15, my + ry * 0.12)], OL, sw * 0.5))
        out.append(line([(mx + r * 0.05, my - ry * 0.16), (mx + r * 0.05, my + ry * 0.12)], OL, sw * 0.5))
        if pen.detail:  # sweat drop
            out.append(part(pen, f"M {fmt(cx - r * 0.05)},{fmt(cy - ry * 0.3)} q -6,9 0,12 q 6,-3 0,-12 Z",
                            "#9fd8ff", sw=sw * 0.6))
    elif face == "sink":
        out.append(ellipse(ex, ey - ry * 0.05, r * 0.19, ry * 0.27, "#ffffff", OL, sw * 0.7))
        out.append(circle(ex + r * 0.02, ey - ry * 0.05, r * 0.06, OL))
        out.append(line([(ex - r * 0.25, ey - ry * 0.55), (ex + r * 0.1, ey - ry * 0.42)], OL, sw * 0.9))
        out.append(part(pen, ell_path(mx - r * 0.05, my + ry * 0.05, r * 0.16, ry * 0.2), "#8a2a1a", sw=sw * 0.8))
    elif face == "smile":
        out.append(line([(ex - r * 0.17, ey + ry * 0.04), (ex, ey - ry * 0.14), (ex + r * 0.17, ey + ry * 0.04)],
                        OL, sw * 1.1))
        out.append(part(pen, f"M {fmt(mx - r * 0.38)},{fmt(my - ry * 0.2)} Q {fmt(mx)},{fmt(my + ry * 0.42)} "
                             f"{fmt(mx + r * 0.28)},{fmt(my - ry * 0.22)} Z", "#8a2a1a", sw=sw * 0.8))
        out.append(ellipse(cx + r * 0.2, cy + ry * 0.3, r * 0.14, ry * 0.09, "#ff9a8a"))
    elif face == "dizzy":
        for s in (-1, 1):
            out.append(line([(ex - r * 0.14, ey - ry * 0.14 * s), (ex + r * 0.14, ey + ry * 0.14 * s)], OL, sw))
        out.append(line([(mx - r * 0.3, my), (mx - r * 0.1, my - ry * 0.08), (mx + r * 0.1, my + ry * 0.04),
                         (mx + r * 0.25, my - ry * 0.04)], OL, sw * 0.9))
    return "\n".join(out)


def torso(pen, c, pts_):
    d = smooth_path(pts_)
    xs = [p[0] for p in pts_]
    ys = [p[1] for p in pts_]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    shade = ell_path(x0 + 2, (y0 + y1) / 2 + 8, (x1 - x0) * 0.45, (y1 - y0) * 0.6)
    hi = ell_path(x1 - (x1 - x0) * 0.25, y0 + (y1 - y0) * 0.3, (x1 - x0) * 0.18, (y1 - y0) * 0.25)
    out = [part(pen, d, c["cloth"], shade=(shade, c["cloth_shade"]), hi=(hi, c["cloth_hi"]), rim=c["rim"])]
    return "\n".join(out)


def belt(pen, c, a, b):
    return "\n".join([line([a, b], OL, 7 + pen.sw), line([a, b], c["band"], 5)])


def arm(pen, pts_, near=True, sleeve=None, c=None):
    colour = SKIN["base"] if near else SKIN["shade"]
    out = []
    if sleeve is not None:
        out.append(limb(pen, pts_, 9, colour))
        out.append(limb(pen, pts_[:2] if sleeve == 2 else [pts_[0], mid(pts_[0], pts_[1])], 14,
                        c["cloth"] if near else c["cloth_shade"]))
    else:
        out.append(limb(pen, pts_, 9, colour))
    # hand
    hx, hy = pts_[-1]
    out.append(circle(hx, hy, 6, colour, OL, pen.sw))
    return "\n".join(out)


def mid(a, b):
    return ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)


def far_leg(pen, c, pts_):
    return limb(pen, pts_, 12, c["cloth_shade"])


# Poses ------------------------------------------------------------------------------------------------------

def pose(pen, c, name):
    """Body picture content in rider coordinates."""
    out = []
    if name in ("roll", "grimace"):
        out.append(far_leg(pen, c, [(-20, 38), (-22, 62), (-26, 86)]))
        if name == "roll":
            out.append(arm(pen, [(-2, -12), (20, 4), (36, -2)], near=False))
        else:
            out.append(arm(pen, [(-6, -12), (-30, -36), (-40, -58)], near=False))
        out.append(torso(pen, c, [(-12, -26), (10, -24), (16, -6), (4, 30), (-6, 46), (-40, 46), (-40, 20),
                                  (-30, -8)]))
        out.append(belt(pen, c, (-39, 34), (-2, 36)))
        out.append(head(pen, c, 16, -53, 31, "normal" if name == "roll" else "grimace"))
        if name == "roll":
            out.append(arm(pen, [(4, -14), (24, 8), (42, 2)], sleeve=1, c=c))
        else:
            out.append(arm(pen, [(0, -14), (-26, -24), (-46, -36)], sleeve=1, c=c))
    elif name == "jump":
        # hips at (-23, 34); wheel tucked up to (-24, 66)
        out.append(far_leg(pen, c, [(-20, 32), (-6, 48), (-22, 62)]))
        out.append(arm(pen, [(-6, -14), (-28, -24), (-44, -40)], near=False))
        out.append(torso(pen, c, [(-12, -26), (10, -24), (16, -6), (4, 22), (-6, 40), (-38, 40), (-40, 14),
                                  (-30, -8)]))
        out.append(belt(pen, c, (-38, 28), (-3, 30)))
        out.append(head(pen, c, 16, -53, 31, "jump"))
        out.append(arm(pen, [(4, -14), (28, -14), (46, -28)], sleeve=1, c=c))
    elif name == "crouch":
        # head down and forward: top at -58, under a branch reaching down to -64
        out.append(far_leg(pen, c, [(-20, 38), (-22, 62), (-26, 86)]))
        out.append(arm(pen, [(4, 0), (24, 20), (40, 22)], near=False))
        out.append(torso(pen, c, [(-30, 0), (-6, -14), (18, -10), (20, 6), (0, 30), (-8, 46), (-40, 46),
                                  (-42, 22)]))
        out.append(belt(pen, c, (-41, 34), (-4, 36)))
        out.append(head(pen, c, 30, -28, 29, "crouch", tilt=10))
        out.append(arm(pen, [(10, 2), (30, 24), (48, 24)], sleeve=1, c=c))
    elif name == "sink":
        # no wheel or leg is drawn with this one: both legs dangle from the body
        out.append(far_leg(pen, c, [(-20, 38), (-14, 62), (-20, 84)]))
        out.append(arm(pen, [(-6, -14), (-26, -40), (-22, -70)], near=False))
        out.append(torso(pen, c, [(-12, -26), (10, -24), (16, -6), (4, 30), (-6, 46), (-40, 46), (-40, 20),
                                  (-30, -8)]))
        out.append(belt(pen, c, (-39, 34), (-2, 36)))
        out.append(limb(pen, [(-30, 42), (-34, 66), (-28, 86)], 12, SKIN["base"]))
        out.append(ellipse(-24, 88, 11, 6, c["boot"], OL, pen.sw))
        out.append(arm(pen, [(4, -16), (-4, -46), (6, -74)], sleeve=1, c=c))
        out.append(head(pen, c, 20, -50, 31, "sink"))
    elif name == "smile":
        # hands up at (0..16, -58): where the bird's feet hold them, and a cheer at the finish
        out.append(far_leg(pen, c, [(-20, 38), (-22, 62), (-26, 86)]))
        out.append(arm(pen, [(-6, -16), (-6, -40), (2, -60)], near=False))
        out.append(torso(pen, c, [(-14, -24), (8, -22), (14, -6), (4, 30), (-6, 46), (-40, 46), (-40, 20),
                                  (-30, -8)]))
        out.append(belt(pen, c, (-39, 34), (-2, 36)))
        out.append(arm(pen, [(2, -16), (8, -40), (12, -60)], sleeve=1, c=c))
        out.append(head(pen, c, 28, -28, 26, "smile"))
    return "\n".join(out)


def body_picture(pen, c, name):
    return group(pose(pen, c, name), BODY_W // 2, BODY_H // 2)


def leg_rolling(pen, c):
    """32 x 60, top-left at the rider's (-38, +38): hip at (14, 2), sole on the wheel's hub at (14, 52)."""
    out = [limb(pen, [(14, 4), (16, 20), (14, 44)], 11, SKIN["base"]),
           limb(pen, [(14, 5), (15, 14)], 15, c["cloth"]),
           part(pen, smooth_path([(6, 44), (16, 42), (26, 46), (28, 53), (6, 54)]), c["boot"],
                hi=(ell_path(18, 45, 5, 2), c["boot_hi"]))]
    return "\n".join(out)


def leg_jumping(pen, c):
    """32 x 40, top-left at the rider's (-37, +8): hip at (14, 2), bent knee, sole on the hub at (13, 34)."""
    out = [limb(pen, [(13, 4), (24, 16), (14, 28)], 11, SKIN["base"]),
           limb(pen, [(13, 5), (19, 11)], 15, c["cloth"]),
           part(pen, smooth_path([(5, 28), (15, 26), (26, 30), (27, 37), (5, 37)]), c["boot"],
                hi=(ell_path(17, 29, 5, 2), c["boot_hi"]))]
    return "\n".join(out)


def fallen(pen, c):
    """192 x 48, top-left at the rider's (-16, +72): lying on its back, boots left, squashed head right.

    The crash stars circle above the head at picture x 156..186."""
    out = [limb(pen, [(40, 34), (20, 26), (8, 14)], 11, SKIN["base"]),
           ellipse(8, 12, 6, 9, c["boot"], OL, pen.sw, rot=-30),
           limb(pen, [(44, 38), (24, 38), (10, 34)], 11, SKIN["base"]),
           part(pen, smooth_path([(2, 36), (12, 30), (16, 40), (8, 45)]), c["boot"]),
           limb(pen, [(120, 34), (112, 16), (96, 8)], 9, SKIN["shade"]),
           circle(96, 8, 6, SKIN["shade"], OL, pen.sw),
           torso(pen, c, [(40, 26), (70, 22), (110, 26), (126, 34), (118, 46), (60, 46), (38, 44)]),
           belt(pen, c, (52, 25), (54, 45)),
           head(pen, c, 150, 25, 22, "dizzy", tilt=-90, squash=1.3),
           limb(pen, [(116, 40), (100, 44), (84, 40)], 9, SKIN["base"]),
           circle(84, 40, 6, SKIN["base"], OL, pen.sw)]
    return "\n".join(out)


def pixel_wheel(pen):
    """The pixel set's wheel: the game turns it freely, so it is kept at full size in the palette's colours
    (blocks turned by any angle break into a jagged edge) and carries only bold marks in palette stone: a
    round dark rim, four chiselled quarters in two light shades, a big hub."""
    cx = cy = 32
    r = 29
    out = [circle(cx, cy, r, "#e0e0e2")]
    for a in (0, 180):
        x0, y0 = cx + r * math.cos(math.radians(a - 45)), cy + r * math.sin(math.radians(a - 45))
        x1, y1 = cx + r * math.cos(math.radians(a + 45)), cy + r * math.sin(math.radians(a + 45))
        out.append(f'<path d="M{cx} {cy} L{fmt(x0)} {fmt(y0)} A{r} {r} 0 0 1 {fmt(x1)} {fmt(y1)} Z" '
                   f'fill="#ffffff"/>')
    for a in (45, 135, 225, 315):
        x, y = cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))
        out.append(line([(cx, cy), (x, y)], OL, 3))
    out.append(circle(cx, cy, r - 1.5, "none", OL, 4))
    out.append(circle(cx, cy, 10, "#e8be84", OL, 3))
    return "\n".join(out)


def wheel(pen):
    """64 x 64, centred: a chiselled stone disc of radius 30 with a wooden axle peg. Light stone: the wheel
    rolls on the dark lawn and must read there at night."""
    if not pen.detail:
        return pixel_wheel(pen)
    cx = cy = 32
    d = ell_path(cx, cy, 29, 29)
    chips = ""
    if pen.detail:
        chips = "\n".join([
            line([(cx - 20, cy - 12), (cx - 12, cy - 16)], "#8a7c68", 3),
            line([(cx + 8, cy + 18), (cx + 18, cy + 12)], "#8a7c68", 3),
            line([(cx + 14, cy - 18), (cx + 18, cy - 10)], "#8a7c68", 3),
        ])
    out = [part(pen, d, "#d4c8b2",
                shade=(ell_path(cx + 8, cy + 10, 26, 24), "#aa9c86"),
                hi=(ell_path(cx - 8, cy - 10, 17, 12), "#f2eadc"), extra=chips)]
    # rim groove and a notch that shows the turning
    out.append(circle(cx, cy, 21, "none", "#6e604e", pen.sw * 0.8))
    out.append(part(pen, "M 28,3 L 36,3 L 35,12 L 29,12 Z", "#5c4e40", sw=pen.sw * 0.6))
    out.append(part(pen, ell_path(cx, cy, 8, 8), "#b07840", hi=(ell_path(cx - 2, cy - 3, 4, 3), "#dca46a")))
    out.append(circle(cx, cy, 2.5, OL))
    return "\n".join(out)


def draw(pen, folder):
    names = {1: "Plr", 2: "Plr2"}
    for p, c in PLAYERS.items():
        base = names[p]
        for suffix, name in (("", "roll"), ("_jump", "jump"), ("_crouch", "crouch"), ("_grimace", "grimace"),
                             ("_grimace2", "sink"), ("_smile", "smile")):
            write(folder, f"{base}{suffix}.png", BODY_W, BODY_H, body_picture(pen, c, name))
        write(folder, "severed leg.png" if p == 1 else "severed leg 2.png", 32, 60, leg_rolling(pen, c))
        write(folder, "forelegjump.png" if p == 1 else "forelegjump2.png", 32, 40, leg_jumping(pen, c))
        write(folder, f"{base}_fallen.png", 192, 48, fallen(pen, c))
    write(folder, "wheel.png", 64, 64, wheel(pen), palette_only=not pen.detail)

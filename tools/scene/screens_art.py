"""Writes the help picture, the game-over picture, the ending's heart and the pointer, for both sets.

The help picture shows what each action does with an icon and its name, never a key: both players see the same
picture, and their keys can be changed. The pixel set's pictures are drawn cell by cell (3 x 3 pixels) so the
generator's third-size pass keeps every stroke.
Run from anywhere: python3 tools/scene/screens_art.py"""

import math

from art import OL, write

BOARD = "#2b1a10"
RIM = "#a07848"
CREAM = "#fbf0d8"
ROCK = "#9c8c7a"
ROCK_DARK = "#6a5c4e"
BARK = "#7a4a26"
LEAF = "#5ea83a"
NEEDLE = "#e04830"
CELL = 3

# ---- the pixel set: small bitmaps, one character a cell -------------------------------------------------

COLOURS = {"W": CREAM, "R": ROCK, "r": ROCK_DARK, "B": BARK, "G": LEAF, "N": NEEDLE, "D": OL}

ICONS = {
    "jump": [
        "...WWWWW.....",
        "..W.....W....",
        ".W.......W...",
        ".W..rrr.WWW..",
        "...rRRRr.W...",
        "..rRRRRRr....",
    ],
    "crouch": [
        "GG.GGGGGG.GG.",
        "BBBBBBBBBBBBB",
        "......W......",
        "....WWWWW....",
        ".....WWW.....",
        "......W......",
    ],
    "move": [
        "..W.......W..",
        ".WW.......WW.",
        "WWWWWW.WWWWWW",
        ".WW.......WW.",
        "..W.......W..",
    ],
    "speed": [
        "...WWWWWWW...",
        ".WW.......WW.",
        "W........N..W",
        "W.......N...W",
        "W......W....W",
        "WWWWWWWWWWWWW",
    ],
}

LETTERS = {
    "C": ["###", "#..", "#..", "#..", "###"], "D": ["##.", "#.#", "#.#", "#.#", "##."],
    "E": ["###", "#..", "##.", "#..", "###"], "H": ["#.#", "#.#", "###", "#.#", "#.#"],
    "J": ["..#", "..#", "..#", "#.#", "###"], "M": ["#...#", "##.##", "#.#.#", "#...#", "#...#"],
    "O": ["###", "#.#", "#.#", "#.#", "###"], "P": ["###", "#.#", "###", "#..", "#.."],
    "R": ["##.", "#.#", "##.", "#.#", "#.#"], "S": ["###", "#..", "###", "..#", "###"],
    "U": ["#.#", "#.#", "#.#", "#.#", "###"], "V": ["#.#", "#.#", "#.#", "#.#", ".#."],
    "N": ["#..#", "##.#", "#.##", "#..#", "#..#"], "T": ["###", ".#.", ".#.", ".#.", ".#."],
}

ROWS = [("jump", "JUMP"), ("crouch", "CROUCH"), ("move", "MOVE"), ("speed", "SPEED")]


def cells(rows, left, top, colours):
    out = []
    for j, row in enumerate(rows):
        for i, c in enumerate(row):
            if c in colours:
                out.append(f'<rect x="{(left + i) * CELL}" y="{(top + j) * CELL}" width="{CELL}" height="{CELL}" '
                           f'fill="{colours[c]}"/>')
    return out


def word(text, top, width_cells, colour=CREAM, outline=None):
    glyphs = [LETTERS[ch] for ch in text]
    width = sum(len(g[0]) for g in glyphs) + len(glyphs) - 1
    x = (width_cells - width) // 2
    lit = set()
    for g in glyphs:
        lit |= {(x + i, top + j) for j, row in enumerate(g) for i, c in enumerate(row) if c == "#"}
        x += len(g[0]) + 1
    out = []
    if outline:
        ring = {(i + di, j + dj) for i, j in lit for di in (-1, 0, 1) for dj in (-1, 0, 1)} - lit
        out += [cell_rect(i, j, outline) for i, j in sorted(ring)]
    out += [cell_rect(i, j, colour) for i, j in sorted(lit)]
    return out


def cell_rect(i, j, colour):
    return f'<rect x="{i * CELL}" y="{j * CELL}" width="{CELL}" height="{CELL}" fill="{colour}"/>'


def pixel_help():
    w, h = 90, 160
    cols = w // CELL
    rows_of_cells = h // CELL  # 53 whole rows; the last pixel row is the frame's dark edge
    # the card framed all round by a rim one cell wide, like the smooth set's card
    out = [f'<rect width="{w}" height="{h}" fill="{OL}"/>',
           f'<rect width="{w}" height="{rows_of_cells * CELL}" fill="{RIM}"/>',
           f'<rect x="{CELL}" y="{CELL}" width="{w - 2 * CELL}" height="{(rows_of_cells - 2) * CELL}" fill="{BOARD}"/>']
    top = 1
    for icon, name in ROWS:  # 6 rows of icon, a gap, 5 of name, a gap: 13 cells a row, 52 of the 53
        rows = ICONS[icon]
        out += cells(rows, (cols - len(rows[0])) // 2, top + (6 - len(rows)) // 2, COLOURS)
        out += word(name, top + 7, cols)
        top += 13
    write("svg-2", "help.png", w, h, "\n".join(out))


# ---- the smooth set ---------------------------------------------------------------------------------------

def label(x, y, text):
    return (f'<text x="{x}" y="{y}" font-size="11" font-family="DejaVu Sans" font-weight="bold" '
            f'text-anchor="middle" letter-spacing="0.5" fill="{CREAM}">{text}</text>')


def arrow_head(x, y, angle, size, colour):
    a = math.radians(angle)
    tip = (x + size * math.cos(a), y + size * math.sin(a))
    left = (x + size * 0.9 * math.cos(a + 2.3), y + size * 0.9 * math.sin(a + 2.3))
    right = (x + size * 0.9 * math.cos(a - 2.3), y + size * 0.9 * math.sin(a - 2.3))
    return (f'<path d="M{tip[0]:.1f} {tip[1]:.1f} L{left[0]:.1f} {left[1]:.1f} L{right[0]:.1f} {right[1]:.1f} Z" '
            f'fill="{colour}" stroke="{OL}" stroke-width="1.5" stroke-linejoin="round"/>')


def thick(d, colour, width=4):
    return (f'<path d="{d}" fill="none" stroke="{OL}" stroke-width="{width + 3}" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>')


def smooth_jump(cy):
    return "\n".join([
        f'<path d="M33 {cy + 12} Q36 {cy + 1} 45 {cy + 1} Q54 {cy + 1} 57 {cy + 12} Z" fill="{ROCK}" '
        f'stroke="{OL}" stroke-width="2" stroke-linejoin="round"/>',
        f'<path d="M38 {cy + 5} Q41 {cy + 3} 45 {cy + 3}" fill="none" stroke="#d6c8b4" stroke-width="2" '
        f'stroke-linecap="round"/>',
        thick(f"M22 {cy + 12} Q45 {cy - 26} 66 {cy + 4}", CREAM, 3.5),
        arrow_head(66, cy + 6, 62, 7, CREAM),
    ])


def smooth_crouch(cy):
    leaves = "".join(f'<ellipse cx="{x}" cy="{cy - 6}" rx="4.5" ry="6" fill="{LEAF}" stroke="{OL}" '
                     f'stroke-width="1.2" transform="rotate({r} {x} {cy - 6})"/>'
                     for x, r in ((20, 25), (31, -20), (62, 20), (72, -25)))
    return "\n".join([
        leaves,
        thick(f"M12 {cy - 10} Q45 {cy - 14} 78 {cy - 9}", BARK, 4),
        thick(f"M45 {cy - 3} V{cy + 5}", CREAM, 5),
        arrow_head(45, cy + 5, 90, 9, CREAM),
    ])


def smooth_move(cy):
    return "\n".join([
        thick(f"M20 {cy} H34", CREAM, 4), arrow_head(16, cy, 180, 8, CREAM),
        thick(f"M56 {cy} H70", CREAM, 4), arrow_head(74, cy, 0, 8, CREAM),
        f'<circle cx="45" cy="{cy}" r="7" fill="{ROCK}" stroke="{OL}" stroke-width="2"/>',
        f'<circle cx="45" cy="{cy}" r="2.5" fill="{BARK}" stroke="{OL}" stroke-width="1"/>',
    ])


def smooth_speed(cy):
    ticks = []
    for a in range(180, 361, 45):
        r = math.radians(a)
        ticks.append(f'<path d="M{45 + 10 * math.cos(r):.1f} {cy + 8 + 10 * math.sin(r):.1f} '
                     f'L{45 + 13 * math.cos(r):.1f} {cy + 8 + 13 * math.sin(r):.1f}" stroke="{OL}" '
                     f'stroke-width="1.5"/>')
    return "\n".join([
        f'<path d="M29 {cy + 9} A16 16 0 0 1 61 {cy + 9} Z" fill="{CREAM}" stroke="{OL}" stroke-width="2" '
        f'stroke-linejoin="round"/>',
        "".join(ticks),
        f'<path d="M45 {cy + 8} L55 {cy - 1}" stroke="{NEEDLE}" stroke-width="3" stroke-linecap="round"/>',
        f'<circle cx="45" cy="{cy + 8}" r="2.5" fill="{OL}"/>',
    ])


def smooth_help():
    w, h = 90, 160
    out = [f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="8" fill="{BOARD}" stroke="{RIM}" '
           f'stroke-width="2"/>']
    for i, (draw, name) in enumerate([(smooth_jump, "JUMP"), (smooth_crouch, "CROUCH"), (smooth_move, "MOVE"),
                                       (smooth_speed, "SPEED")]):
        top = 4 + 39 * i
        out.append(draw(top + 14))
        out.append(label(45, top + 36, name))
    write("svg", "help.png", w, h, "\n".join(out))


# ---- the ending's heart: it circles the winner with the words the ending needs ------------------------------

HEART = "#d8342c"
HEART_LIGHT = "#ffb0a0"
HEART_W, HEART_H = 96, 84


def in_heart(x, y):
    """The classic heart curve, x and y in -1.3..1.3 with y up."""
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 < 0


def pixel_heart():
    cols, rows = HEART_W // CELL, HEART_H // CELL
    inside = set()
    for j in range(rows):
        for i in range(cols):
            x = ((i + 0.5) / cols - 0.5) * 2.6
            y = (0.5 - (j + 0.5) / rows) * 2.6 + 0.15
            if in_heart(x, y):
                inside.add((i, j))
    ring = {(i + di, j + dj) for i, j in inside for di in (-1, 0, 1) for dj in (-1, 0, 1)} - inside
    ring = {(i, j) for i, j in ring if 0 <= i < cols and 0 <= j < rows}
    inner = {(i, j) for i, j in inside if all((i + di, j + dj) in inside for di in (-1, 0, 1) for dj in (-1, 0, 1))}
    out = [cell_rect(i, j, OL) for i, j in sorted(ring)]
    out += [cell_rect(i, j, HEART) for i, j in sorted(inside)]
    out += [cell_rect(i, j, HEART_LIGHT) for i, j in ((5, 5), (5, 6), (6, 4), (7, 4), (4, 7))]
    out += word("THE", 8, cols, CREAM, OL)
    out += word("END", 15, cols, CREAM, OL)
    del inner
    write("svg-2", "heart.png", HEART_W, HEART_H, "\n".join(out))


def smooth_heart():
    w, h = HEART_W, HEART_H
    sx, sy = w / 40, h / 36  # the old 40 x 36 heart's outline, enlarged
    d = ("M20 34 C8 26 2 19 2 11 C2 5 7 1.5 12 1.5 C15.5 1.5 18.5 3.5 20 7 C21.5 3.5 24.5 1.5 28 1.5 "
         "C33 1.5 38 5 38 11 C38 19 32 26 20 34 Z")
    text = (f'font-size="19" font-family="DejaVu Serif" font-weight="bold" text-anchor="middle" '
            f'letter-spacing="1"')
    out = [
        f'<g transform="scale({sx:.3f} {sy:.3f})"><path d="{d}" fill="{HEART}" stroke="{OL}" '
        f'stroke-width="{3 / sx:.2f}" stroke-linejoin="round"/>'
        f'<path d="M7 10 C7 7 9 5 12 5" stroke="{HEART_LIGHT}" stroke-width="{3 / sx:.2f}" fill="none" '
        f'stroke-linecap="round"/></g>',
    ]
    for y, t in ((36, "THE"), (56, "END")):
        out.append(f'<text x="{w / 2}" y="{y}" {text} fill="none" stroke="{OL}" stroke-width="5" '
                   f'stroke-linejoin="round">{t}</text>')
        out.append(f'<text x="{w / 2}" y="{y}" {text} fill="{CREAM}">{t}</text>')
    write("svg", "heart.png", w, h, "\n".join(out))


# ---- game over: a cracked stone plaque between two broken wheels ------------------------------------------

def broken_wheel(cx, cy, r, lean):
    crack = f"M{cx - 4} {cy - r} L{cx + 3} {cy - r / 3} L{cx - 3} {cy + r / 4} L{cx + 4} {cy + r}"
    return "\n".join([
        f'<g transform="rotate({lean} {cx} {cy})">',
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#stone)" stroke="{OL}" stroke-width="3"/>',
        f'<circle cx="{cx}" cy="{cy}" r="{r * 0.62:.1f}" fill="none" stroke="#5e5348" stroke-width="3" '
        f'stroke-dasharray="12 7"/>',
        f'<circle cx="{cx}" cy="{cy}" r="{r * 0.24:.1f}" fill="{BARK}" stroke="{OL}" stroke-width="2"/>',
        f'<path d="{crack}" fill="none" stroke="{OL}" stroke-width="4" stroke-linejoin="round"/>',
        f'<path d="{crack}" fill="none" stroke="#2a1c12" stroke-width="1.5" stroke-linejoin="round" '
        f'transform="translate(1.5 0)"/>',
        "</g>",
    ])


def game_over():
    w, h = 480, 90
    defs = ('<linearGradient id="stone" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#a3978a"/>'
            '<stop offset="0.55" stop-color="#857868"/><stop offset="1" stop-color="#5e5348"/></linearGradient>'
            '<linearGradient id="letter" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="0.6" stop-color="#f6ead0"/><stop offset="1" stop-color="#dcc49a"/></linearGradient>')
    text = ('x="240" font-size="44" font-family="DejaVu Serif" font-weight="bold" text-anchor="middle" '
            'letter-spacing="2"')
    body = [
        f'<rect x="52" y="12" width="380" height="72" rx="12" fill="#140a04" fill-opacity="0.55"/>',
        f'<rect x="48" y="8" width="384" height="72" rx="12" fill="url(#stone)" stroke="{OL}" stroke-width="3"/>',
        f'<path d="M60 12.5 H420" stroke="#c9bfae" stroke-width="2" stroke-linecap="round"/>',
        f'<path d="M330 9 L322 26 L334 40 L326 54" fill="none" stroke="#3e342b" stroke-width="2"/>',
        f'<path d="M118 80 L126 66 L117 58" fill="none" stroke="#3e342b" stroke-width="2"/>',
        broken_wheel(40, 46, 34, -18),
        broken_wheel(440, 46, 34, 22),
        f'<text {text} y="64" fill="#140a04" fill-opacity="0.6" stroke="#140a04" stroke-opacity="0.6" '
        f'stroke-width="9" stroke-linejoin="round">GAME OVER</text>',
        f'<text {text} y="61" fill="none" stroke="{OL}" stroke-width="9" stroke-linejoin="round">GAME OVER</text>',
        f'<text {text} y="61" fill="url(#letter)">GAME OVER</text>',
    ]
    write("svg", "m_gameover.png", w, h, "\n".join(body), defs)


# ---- the pointer: its point on pixel 0,0, where the mouse is -------------------------------------------------

POINTER_W, POINTER_H = 36, 45
# The arrow as a polygon in 20 x 28 units, point at 0,0.
ARROW = [(0, 0), (0, 22), (6, 16.5), (11, 27), (16, 24.5), (11, 14.5), (19, 14)]


def inside_polygon(x, y, poly):
    hit = False
    for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def pixel_pointer():
    """Cells of the arrow (scaled to about 9 x 13 cells) ringed by dark cells; the point cell is the ring's corner."""
    scale = 0.47
    lit = {(i, j) for j in range(POINTER_H // CELL) for i in range(POINTER_W // CELL)
           if inside_polygon((i + 0.5) / scale, (j + 0.5) / scale, ARROW)}
    lit = {(i + 1, j + 1) for i, j in lit}
    ring = {(i + di, j + dj) for i, j in lit for di in (-1, 0, 1) for dj in (-1, 0, 1)} - lit
    out = [cell_rect(i, j, OL) for i, j in sorted(ring)] + [cell_rect(i, j, "#fffaf0") for i, j in sorted(lit)]
    write("svg-2", "club.png", POINTER_W, POINTER_H, "\n".join(out))


def smooth_pointer():
    d = "M" + " L".join(f"{1 + x * 1.3:.1f} {1 + y * 1.3:.1f}" for x, y in ARROW) + " Z"
    body = [f'<path d="{d}" fill="#f6e6c4" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>',
            '<path d="M4 7 L4 22" stroke="#ffffff" stroke-width="2" stroke-linecap="round"/>']
    write("svg", "club.png", POINTER_W, POINTER_H, "\n".join(body))


pixel_help()
smooth_help()
pixel_pointer()
smooth_pointer()
game_over()
pixel_heart()
smooth_heart()

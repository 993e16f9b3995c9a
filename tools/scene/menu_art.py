"""Writes the menu and launcher buttons and the plates of the menus.

Buttons are a wooden plank set in a stone frame, the world's own materials; their lettering is near white
with a dark outline, because the game tints the whole button (red, glowing to yellow under the pointer) and
only light tones show the tint. Plates carry the game's tinted text, so they stay dark; the main menu's two
options stand on small buttons of the big buttons' family, drawn tinted red as those are.
Run from anywhere: python3 tools/scene/menu_art.py"""

import os

from art import OL, ROOT, Rng, write

DEFS = """<linearGradient id="stone" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#b3a793"/><stop offset="0.5" stop-color="#8f8272"/><stop offset="1" stop-color="#6a5f53"/>
</linearGradient>
<linearGradient id="wood" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#7e5230"/><stop offset="0.55" stop-color="#603a1e"/><stop offset="1" stop-color="#482913"/>
</linearGradient>
<linearGradient id="letter" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#ffffff"/><stop offset="0.65" stop-color="#fbf4e4"/><stop offset="1" stop-color="#eadbbd"/>
</linearGradient>"""


def grain(x0, x1, y, wave, colour, opacity):
    step = (x1 - x0) / 6
    d = f"M{x0} {y}"
    for i in range(6):
        sign = 1 if i % 2 == 0 else -1
        d += f" q{step / 2:.1f} {sign * wave:.1f} {step:.1f} 0"
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="1.3" stroke-opacity="{opacity}"/>'


def peg(cx, cy):
    return (f'<circle cx="{cx}" cy="{cy}" r="5" fill="#c2b6a2" stroke="{OL}" stroke-width="1.8"/>'
            f'<circle cx="{cx - 1.4}" cy="{cy - 1.4}" r="1.6" fill="#efe6d6"/>')


def lettering(x, y, text, size):
    common = (f'x="{x}" font-size="{size}" font-family="DejaVu Serif" font-weight="bold" text-anchor="middle" '
              f'letter-spacing="1"')
    return "\n".join([
        f'<text {common} y="{y + 2}" fill="#140a04" fill-opacity="0.6" stroke="#140a04" stroke-opacity="0.6" '
        f'stroke-width="6" stroke-linejoin="round">{text}</text>',
        f'<text {common} y="{y}" fill="none" stroke="{OL}" stroke-width="6" stroke-linejoin="round">{text}</text>',
        f'<text {common} y="{y}" fill="url(#letter)">{text}</text>',
    ])


def button(folder, name, w, h, text, size):
    body = [
        f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h - 3}" rx="11" fill="url(#stone)" stroke="{OL}" '
        f'stroke-width="3"/>',
        f'<path d="M12 4.5 H{w - 12}" stroke="#ddd2bf" stroke-width="1.5" stroke-linecap="round"/>',
        f'<rect x="10" y="8" width="{w - 20}" height="{h - 16}" rx="5" fill="url(#wood)" stroke="#2a170b" '
        f'stroke-width="2"/>',
        grain(14, w - 14, 15, 1.5, "#8e6238", 0.7),
        grain(14, w - 14, 27, -2, "#331b0b", 0.6),
        grain(14, w - 14, 36, 1.5, "#331b0b", 0.5),
        peg(24, h / 2),
        peg(w - 24, h / 2),
        lettering(w / 2, h / 2 + size * 0.36, text, size),
    ]
    write(folder, name, w, h, "\n".join(body), DEFS)


def plate(folder, name, w, h):
    """A small button of the same family: a wooden face in a stone rim, raised on its own shadow."""
    body = [
        f'<rect x="1.5" y="2.5" width="{w - 2}" height="{h - 2.5}" rx="5" fill="#140a04" fill-opacity="0.6"/>',
        f'<rect x="0.75" y="0.75" width="{w - 2.5}" height="{h - 3.5}" rx="5" fill="url(#stone)" stroke="{OL}" '
        f'stroke-width="1.5"/>',
        f'<rect x="3.5" y="3.5" width="{w - 8}" height="{h - 9}" rx="3" fill="url(#wood)" stroke="#2a170b"/>',
        f'<path d="M5 4.5 H{w - 7}" stroke="#9a6a3e" stroke-width="1"/>',
        f'<path d="M5 1.8 H{w - 7}" stroke="#e2d8c6" stroke-width="1"/>',
    ]
    write(folder, name, w, h, "\n".join(body), DEFS)


def option_button(folder, name, w, h):
    """The main menu's two option buttons: the big buttons made small, a wooden face in a stone frame raised
    on its shadow, drawn tinted red as they are, so PLAYERS and TIME read as things to click. No lettering:
    the game writes the option over it."""
    body = [
        f'<rect x="2" y="3" width="{w - 2}" height="{h - 3}" rx="6" fill="#140a04" fill-opacity="0.6"/>',
        f'<rect x="0.75" y="0.75" width="{w - 2.5}" height="{h - 3.5}" rx="6" fill="url(#stone)" stroke="{OL}" '
        f'stroke-width="1.5"/>',
        f'<path d="M6 2.2 H{w - 8}" stroke="#ddd2bf" stroke-width="1.2" stroke-linecap="round"/>',
        f'<rect x="4" y="4" width="{w - 9}" height="{h - 10}" rx="3" fill="url(#deep)" stroke="#1c0e05" '
        f'stroke-width="1.2"/>',
        grain(7, w - 8, 6, 0.8, "#6e4a2a", 0.6),
        grain(7, w - 8, 16.5, -1, "#140a04", 0.5),
    ]
    # A darker face than the big buttons': the option's small red text must stand off it.
    deep = ('<linearGradient id="deep" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4e3019"/>'
            '<stop offset="1" stop-color="#24130a"/></linearGradient>')
    write(folder, name, w, h, "\n".join(body), DEFS + "\n" + deep)


def pixel_option_button(name, w, h):
    """The option button of the pixel set, cell by cell like its big buttons: stone frame, plank face."""
    cols, rows, cell = w // 3, h // 3, 3
    grid = {}

    def fill(x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                grid[(x, y)] = colour

    fill(1, 1, cols, rows, PX_DARK)  # its shadow on the wall
    fill(1, 0, cols - 2, rows - 1, PX_OUTLINE)
    fill(0, 1, cols - 1, rows - 2, PX_OUTLINE)
    fill(1, 1, cols - 2, rows - 2, PX_STONE_DARK)
    fill(1, 1, cols - 3, 2, PX_STONE_LIGHT)
    # a darker plank than the big buttons': the option's small red text must stand off it
    fill(2, 2, cols - 3, rows - 2, PX_WOOD_DARK)
    fill(2, 2, cols - 3, 3, PX_WOOD)
    for x0, x1, y in ((4, 16, 5), (cols - 18, cols - 5, 3), (22, 34, 3)):
        fill(x0, y, x1, y + 1, PX_DARK)
    out = [f'<rect x="{x * cell}" y="{y * cell}" width="{cell}" height="{cell}" fill="{c}"/>'
           for (x, y), c in sorted(grid.items())]
    write("svg-2", name, w, h, "\n".join(out))


def pixel_plate(w, h):
    """The raised tile for the pixel set, every edge three pixels wide so the enlargement keeps it."""
    body = [
        f'<rect x="0" y="3" width="{w}" height="{h - 3}" fill="#140a04"/>',
        f'<rect x="0" y="0" width="{w - 1}" height="21" fill="#b0b0b4"/>',
        f'<rect x="3" y="3" width="{w - 7}" height="15" fill="#603a24"/>',
        f'<rect x="3" y="3" width="{w - 7}" height="3" fill="#8c5a34"/>',
    ]
    write("svg-2", "plate.png", w, h, "\n".join(body))


def keyplate(folder, w, h, divider, line_ys, line_width=1):
    """The board behind the key rows; its rim is thin so the longest key names keep clear of it."""
    body = [
        f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="4" fill="#2e1a0c" stroke="#a07848" '
        f'stroke-width="2"/>',
        f'<path d="M4 3 H{w - 4}" stroke="#4e3420" stroke-width="1"/>',
    ]
    body += [f'<path d="M6 {y} H{w - 6}" stroke="#6e4c30" stroke-width="{line_width}"/>' for y in line_ys]
    body.append(f'<path d="M{divider} 6 V{h - 6}" stroke="#6e4c30" stroke-width="{line_width}"/>')
    write(folder, "keyplate.png", w, h, "\n".join(body))


def font_glyphs():
    """The game's own font (assets/font/glyphs.txt): character -> set of lit (x, y) pixels."""
    glyphs, current = {}, None
    with open(os.path.join(ROOT, "assets", "font", "glyphs.txt"), encoding="utf-8") as f:
        for line in f.read().split("\n"):
            if line.startswith("== "):
                name = line[3:].split(" ")[0]
                current = glyphs.setdefault(name, set()) if len(line[3:].split(" ")) == 1 else None
                row = 0
            elif current is not None and line and set(line) <= {".", "#"}:
                current |= {(x, row) for x, c in enumerate(line) if c == "#"}
                row += 1
    return glyphs


# Pixel-set colours, all from the generator's palette so the third-size pass keeps them exactly.
PX_DARK, PX_OUTLINE = "#140c0a", "#3a2218"
PX_WOOD_DARK, PX_WOOD, PX_WOOD_LIGHT = "#3a2218", "#603a24", "#8c5a34"
PX_STONE_DARK, PX_STONE, PX_STONE_LIGHT = "#787880", "#b0b0b4", "#e0e0e2"
PX_LETTER = "#ffffff"


def pixel_button(name, w, text, glyphs):
    """A menu button for the pixel set, cell by cell: a plank in a stone frame, lettered with the game's own
    font at three pixels a dot and ringed in dark so the tinted letters stand off the tinted wood."""
    cols, rows, cell = w // 3, 16, 3
    grid = {}

    def fill(x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                grid[(x, y)] = colour

    fill(1, 0, cols - 1, rows, PX_OUTLINE)
    fill(0, 1, cols, rows - 1, PX_OUTLINE)
    fill(1, 1, cols - 1, rows - 1, PX_STONE)
    fill(2, 1, cols - 2, 2, PX_STONE_LIGHT)
    fill(1, rows - 2, cols - 1, rows - 1, PX_STONE_DARK)
    fill(3, 3, cols - 3, rows - 3, PX_WOOD)
    fill(3, 3, cols - 3, 4, PX_WOOD_LIGHT)
    fill(3, rows - 4, cols - 3, rows - 3, PX_WOOD_DARK)
    for x0, x1, y in ((10, 40, 7), (cols - 50, cols - 14, 9), (30, 60, 11), (cols - 30, cols - 8, 5)):
        fill(x0, y, x1, y + 1, PX_WOOD_DARK)
    for x in (6, cols - 8):
        fill(x, 7, x + 2, 9, PX_STONE_LIGHT)
        fill(x, 9, x + 2, 10, PX_DARK)
    lit = set()
    width = 8 * len(text) - 1
    left = (cols - width) // 2
    for i, ch in enumerate(text):
        lit |= {(left + 8 * i + x, 4 + y) for x, y in glyphs.get(ch, set())}
    for x, y in lit:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                grid[(x + dx, y + dy)] = PX_DARK
    for p in lit:
        grid[p] = PX_LETTER
    out = [f'<rect x="{x * cell}" y="{y * cell}" width="{cell}" height="{cell}" fill="{c}"/>'
           for (x, y), c in sorted(grid.items())]
    write("svg-2", name, w, 50, "\n".join(out))


def menu_backing():
    """The menus' backing: one piece over the whole screen (the game tiles it from the top-left, so it is laid
    once and nothing repeats), a wall of wooden boards, each with its own grain, knots and nails, darker
    towards the edges so the buttons and the tinted text stand out in the middle."""
    rng = Rng(71)
    w, h = 1024, 768
    out = ['<defs><radialGradient id="dim" cx="0.5" cy="0.45" r="0.75">'
           '<stop offset="0.45" stop-color="#000" stop-opacity="0"/>'
           '<stop offset="1" stop-color="#0c0602" stop-opacity="0.6"/></radialGradient></defs>']
    tones = ["#6a4428", "#5e3c22", "#72492a", "#644026", "#583820"]
    y = 0
    while y < h:
        board = rng.choice([44, 48, 52, 56])
        # boards butt end to end at a few places along the wall, never at the same x twice running
        joints = sorted(rng.uniform(120, w - 120) for _ in range(2))
        x0 = 0
        for x1 in joints + [w]:
            out.append(f'<rect x="{x0:.1f}" y="{y}" width="{x1 - x0:.1f}" height="{board}" '
                       f'fill="{rng.choice(tones)}"/>')
            for _ in range(3):  # grain: long waves of their own phase and depth
                gy = y + rng.uniform(6, board - 6)
                amp, length = rng.uniform(1, 3.5), rng.uniform(90, 200)
                d = f"M{x0 + 4:.1f} {gy:.1f}"
                x = x0 + 4
                sign = 1
                while x < x1 - 4:
                    step = min(length, x1 - 4 - x)
                    d += f" q{step / 2:.1f} {sign * amp:.1f} {step:.1f} 0"
                    x += step
                    sign = -sign
                shade = rng.choice(["#3e2614", "#8a5c36"])
                out.append(f'<path d="{d}" fill="none" stroke="{shade}" stroke-width="1.4" stroke-opacity="0.55"/>')
            if x1 - x0 > 160 and rng.next() < 0.6:  # a knot
                kx, ky = rng.uniform(x0 + 40, x1 - 40), y + board / 2 + rng.uniform(-6, 6)
                out.append(f'<ellipse cx="{kx:.1f}" cy="{ky:.1f}" rx="{rng.uniform(6, 11):.1f}" ry="4" '
                           f'fill="#40280f" stroke="#2a1808" stroke-width="1.5"/>')
            for nx in (x0 + 10, x1 - 10):  # the nails at each board's ends
                out.append(f'<circle cx="{nx:.1f}" cy="{y + board / 2:.1f}" r="2.6" fill="#b8ac98" '
                           f'stroke="#2a1808" stroke-width="1"/>')
            if x1 < w:
                out.append(f'<path d="M{x1:.1f} {y} V{y + board}" stroke="#24140a" stroke-width="2.5"/>')
            x0 = x1
        out.append(f'<path d="M0 {y + board - 1} H{w}" stroke="#24140a" stroke-width="3"/>')
        out.append(f'<path d="M0 {y + board + 1.5} H{w}" stroke="#8e6440" stroke-width="1" stroke-opacity="0.7"/>')
        y += board
    out.append(f'<rect width="{w}" height="{h}" fill="url(#dim)"/>')
    write("svg", "menu.png", w, h, "\n".join(out))


for name, label in [("m_start", "START"), ("m_keys", "KEYS"), ("m_exit", "EXIT"), ("m_done", "DONE"),
                    ("m_hiscores", "HISCORES")]:
    button("svg", name + ".png", 400, 50, label, 28)
    pixel_button(name + ".png", 400, label, font_glyphs())
for name, label in [("rungame", "RUN THE GAME"), ("api1", "CHANGE RENDERER"), ("gfx1", "CHANGE PICTURE SET"),
                    ("exit", "EXIT")]:
    button("svg/gfx", name + ".png", 510, 50, label, 25)
plate("svg", "plate.png", 145, 25)
pixel_plate(145, 25)
option_button("svg", "m_option.png", 145, 25)
pixel_option_button("m_option.png", 145, 25)
keyplate("svg", 290, 125, 143.5, [25.5, 50.5, 75.5, 100.5])
# The pixel set draws its lines three pixels wide on its own grid, or they melt into the board.
keyplate("svg-2", 290, 125, 142.5, [25.5, 49.5, 76.5, 100.5], 3)
# The pixel set's backing is the same wall made at a third of the size by the generator.
menu_backing()

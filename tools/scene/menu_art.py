"""Writes the menu and launcher buttons and the plates of the menus.

Buttons are a wooden plank set in a stone frame, the world's own materials; their lettering is near white
with a dark outline, because the game tints the whole button (red, glowing to yellow under the pointer) and
only light tones show the tint. Plates carry the game's tinted text, so they stay dark, raised so that the
two option plates of the main menu read as things to click.
Run from anywhere: python3 tools/scene/menu_art.py"""

import os
import re

from art import OL, ROOT, write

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


def pixel_menu_tile():
    """The pixel set's menu background: the smooth tile's ground and wave lines as they are (they repeat across
    the tile's edges), with its pebbles redrawn as solid blocks of cells: lit body, a light top, a dark
    underside. Outlined small ovals shrink at a third of the size into two dots over a curve, which read as
    rows of little faces."""
    with open(os.path.join(ROOT, "assets", "svg", "menu.svg")) as f:
        smooth = f.read()
    keep = [line for line in smooth.split("\n") if line.startswith(("<rect", "<path", "<!--"))]
    pebbles = [tuple(float(v) for v in m) for m in
               re.findall(r'<ellipse cx="([\d.]+)" cy="([\d.]+)" rx="([\d.]+)" ry="([\d.]+)"[^>]*stroke=', smooth)]
    cell = 3
    out = keep[:]
    for cx, cy, rx, ry in pebbles:
        cols = max(2, round(rx * 2 / cell))
        rows = max(2, round(ry * 2 / cell))
        left = min(max(round((cx - rx) / cell), 1), 41 - cols)
        top = round((cy - ry) / cell)
        for j in range(rows):
            # Rounded: the first and last rows are a cell shorter at each end.
            inset = 1 if (j == 0 or j == rows - 1) and cols > 3 else 0
            colour = "#603a24" if j == rows - 1 else "#be8450"
            x0, x1 = left + inset, left + cols - inset
            out.append(f'<rect x="{x0 * cell}" y="{(top + j) * cell}" width="{(x1 - x0) * cell}" height="{cell}" '
                       f'fill="{colour}"/>')
        if cols > 3:
            out.append(f'<rect x="{(left + 1) * cell}" y="{top * cell}" width="{(cols // 2 - 1) * cell}" '
                       f'height="{cell}" fill="#e8be84"/>')
    write("svg-2", "menu.png", 128, 128, "\n".join(out))


for name, label in [("m_start", "START"), ("m_keys", "KEYS"), ("m_exit", "EXIT"), ("m_done", "DONE"),
                    ("m_hiscores", "HISCORES")]:
    button("svg", name + ".png", 400, 50, label, 28)
    pixel_button(name + ".png", 400, label, font_glyphs())
for name, label in [("rungame", "RUN THE GAME"), ("api1", "CHANGE RENDERER"), ("gfx1", "CHANGE PICTURE SET"),
                    ("exit", "EXIT")]:
    button("svg/gfx", name + ".png", 510, 50, label, 25)
plate("svg", "plate.png", 145, 25)
pixel_plate(145, 25)
keyplate("svg", 290, 125, 143.5, [25.5, 50.5, 75.5, 100.5])
# The pixel set draws its lines three pixels wide on its own grid, or they melt into the board.
keyplate("svg-2", 290, 125, 142.5, [25.5, 49.5, 76.5, 100.5], 3)
pixel_menu_tile()

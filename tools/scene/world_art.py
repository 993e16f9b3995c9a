"""Writes every world SVG (set 1 into assets/svg, the bolder pixel-art drawings into assets/svg-2) and the
world manifest. Run from anywhere: python3 tools/scene/world_art.py"""

import sys

from art import Pen
import riders

SET1 = Pen(3)
SET2 = Pen(6, detail=False)

# Pictures whose set-2 version needs its own, bolder drawing (thin lines vanish at a third of the size).
riders.draw(SET1, "svg")
riders.draw(SET2, "svg-2")

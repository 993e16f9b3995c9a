"""Writes every world SVG (set 1 into assets/svg, the bolder pixel-art drawings into assets/svg-2).
Run from anywhere: python3 tools/scene/world_art.py"""

from art import Pen
import ground
import obstacles
import riders
import setpieces

SET1 = Pen(3)
SET2 = Pen(6, detail=False)

# Small pictures get their own bolder set-2 drawing: thin outlines vanish at a third of the size.
for module in (riders, obstacles):
    module.draw(SET1, "svg")
    module.draw(SET2, "svg-2")
ground.draw(SET1, "svg")
ground.draw_pixel_scenery(SET2, "svg-2")
setpieces.draw(SET1, "svg", 1)
setpieces.draw(SET2, "svg-2", 2)

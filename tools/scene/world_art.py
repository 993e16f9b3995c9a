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
# The riders' outlines a little lighter than that: a third of 4.5 px still makes one block, and a rider whose
# every edge is two dark blocks thick sinks into the night.
for module, pen2 in ((riders, Pen(4.5, detail=False)), (obstacles, SET2)):
    module.draw(SET1, "svg")
    module.draw(pen2, "svg-2")
ground.draw(SET1, "svg")
ground.draw_pixel_scenery(SET2, "svg-2")
setpieces.draw(SET1, "svg", 1)
setpieces.draw(SET2, "svg-2", 2)

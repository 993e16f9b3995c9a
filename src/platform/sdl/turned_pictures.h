// Turning and scaling a picture cell on the processor. The software renderer
// would turn a large picture again in every draw; turned once, it is a plain copy.
#pragma once

#include <SDL.h>

#include "platform/sdl/png_loader.h"

namespace kivora {

struct TurnedCell {
  RgbaImage image;               // BGRA like the picture, transparent outside the turned cell
  int offsetX = 0, offsetY = 0;  // top-left corner relative to the screen pixel of the anchor
};

// The cell scaled by (sx, sy) and turned clockwise by degrees about its anchor,
// as drawn with the anchor on a whole screen pixel. cut: alpha cut to 0 or 255 at one half.
TurnedCell turnCell(const RgbaImage& picture, const SDL_Rect& cell, int anchorX, int anchorY, float degrees, float sx,
                    float sy, bool smooth, bool cut);

}  // namespace kivora

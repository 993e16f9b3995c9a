// Where a picture cell covers the screen, in bands of rows. Blending a clear
// pixel leaves the screen as it was, and blending a fully covering one is a
// plain copy, so a blended draw may skip the clear columns and copy the fully
// covered run without blending: the same pixels, several times faster on the
// software renderer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace kivora {

struct CoverBand {
  int y0 = 0, y1 = 0;  // rows of the cell
  int x0 = 0, x1 = 0;  // the columns with any pixel that is not clear
  int o0 = 0, o1 = 0;  // a run of columns fully covered in every row of the band (none when o0 == o1)
};

// The bands of a cell of a BGRA picture `width` pixels wide, top to bottom; rows
// with nothing to draw belong to no band. cut: alpha as the alpha test sees it
// (covered from one half up).
std::vector<CoverBand> coverBands(const std::vector<std::uint8_t>& bgra, int width, const SDL_Rect& cell, bool cut);

}  // namespace kivora

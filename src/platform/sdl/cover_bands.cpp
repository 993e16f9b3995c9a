#include "platform/sdl/cover_bands.h"

#include <algorithm>

namespace kivora {

namespace {
// Rows per band: fewer rows follow a slanted edge closer, more make fewer draw calls.
constexpr int bandRows = 8;
// A covered run narrower than this is blended with the rest: its own draw call costs more than it saves.
constexpr int narrowestRun = 24;
}  // namespace

std::vector<CoverBand> coverBands(const std::vector<std::uint8_t>& bgra, int width, const SDL_Rect& cell, bool cut) {
  std::vector<CoverBand> bands;
  if (cell.w <= 0 || cell.h <= 0 || width <= 0 || std::size_t(cell.y + cell.h) * std::size_t(width) * 4 > bgra.size() ||
      cell.x + cell.w > width)
    return bands;
  std::vector<bool> covered(std::size_t(cell.w));
  for (int y0 = 0; y0 < cell.h; y0 += bandRows) {
    CoverBand band;
    band.y0 = y0, band.y1 = std::min(y0 + bandRows, cell.h);
    band.x0 = cell.w, band.x1 = 0;
    std::fill(covered.begin(), covered.end(), true);
    for (int y = band.y0; y < band.y1; ++y) {
      const std::uint8_t* row = &bgra[(std::size_t(cell.y + y) * std::size_t(width) + std::size_t(cell.x)) * 4];
      for (int x = 0; x < cell.w; ++x) {
        std::uint8_t a = row[std::size_t(x) * 4 + 3];
        if (cut) a = a >= 128 ? 255 : 0;
        if (a != 0) band.x0 = std::min(band.x0, x), band.x1 = std::max(band.x1, x + 1);
        if (a != 255) covered[std::size_t(x)] = false;
      }
    }
    if (band.x0 >= band.x1) continue;
    // The widest covered run.
    band.o0 = band.o1 = band.x0;
    for (int x = band.x0; x < band.x1;) {
      if (!covered[std::size_t(x)]) {
        ++x;
        continue;
      }
      int end = x;
      while (end < band.x1 && covered[std::size_t(end)]) ++end;
      if (end - x > band.o1 - band.o0) band.o0 = x, band.o1 = end;
      x = end;
    }
    if (band.o1 - band.o0 < narrowestRun) band.o0 = band.o1 = band.x0;
    CoverBand* last = bands.empty() ? nullptr : &bands.back();
    if (last && last->y1 == band.y0 && last->x0 == band.x0 && last->x1 == band.x1 && last->o0 == band.o0 &&
        last->o1 == band.o1)
      last->y1 = band.y1;
    else
      bands.push_back(band);
  }
  return bands;
}

}  // namespace kivora

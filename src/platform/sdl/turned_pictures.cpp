/*
 * Scales and turns a cell about its anchor by bounding the four transformed corners and allocating
 * a transparent image of that box. Each output pixel's centre is then mapped back through the
 * inverse turn and scale into the cell. There it is sampled nearest or bilinearly, with
 * coordinates clamped to the cell's edge.
 */
#include "platform/sdl/turned_pictures.h"

#include <algorithm>
#include <cmath>

namespace kivora {

TurnedCell turnCell(const RgbaImage& picture, const SDL_Rect& cell, int anchorX, int anchorY, float degrees, float sx,
                    float sy, bool smooth, bool cut) {
  TurnedCell turned;
  double radians = double(degrees) * M_PI / 180.0;
  double c = std::cos(radians), s = std::sin(radians);
  // Screen offset of a cell point (u, v) from the anchor: scale, then turn clockwise (y down).
  auto place = [&](double u, double v, double& x, double& y) {
    double px = (u - anchorX) * sx, py = (v - anchorY) * sy;
    x = px * c - py * s;
    y = px * s + py * c;
  };
  // Example: a 10 x 4 cell, anchor (5, 2), 0 degrees, sx = sy = 2 puts the corners at x from -10
  // to 10 and y from -4 to 4, so the offset is (-10, -4) and the image is 20 x 8.
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (auto [u, v] : {std::pair{0, 0}, {cell.w, 0}, {0, cell.h}, {cell.w, cell.h}}) {
    double x, y;
    place(u, v, x, y);
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  turned.offsetX = int(std::floor(minX));
  turned.offsetY = int(std::floor(minY));
  int w = int(std::ceil(maxX)) - turned.offsetX, h = int(std::ceil(maxY)) - turned.offsetY;
  RgbaImage& out = turned.image;
  // Kept at least 1 x 1 so that a zero scale still yields an image. The early return then leaves
  // it transparent and avoids dividing by zero below.
  out.width = std::max(w, 1), out.height = std::max(h, 1);
  out.ownAlpha = true;
  out.pixels.assign(std::size_t(out.width) * std::size_t(out.height) * 4, 0);
  if (sx == 0 || sy == 0) return turned;

  auto texel = [&](int u, int v, int channel) -> double {
    // The clamp makes bilinear neighbours past the edge repeat the edge texel; the cell must lie
    // inside the picture.
    u = std::clamp(u, 0, cell.w - 1), v = std::clamp(v, 0, cell.h - 1);
    std::size_t at = (std::size_t(cell.y + v) * std::size_t(picture.width) + std::size_t(cell.x + u)) * 4;
    return picture.pixels[at + std::size_t(channel)];
  };
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      // Back from the centre of this screen pixel to the cell.
      double dx = turned.offsetX + x + 0.5, dy = turned.offsetY + y + 0.5;
      // The inverse of place: turn back by the transpose of the rotation, then divide by the
      // scale.
      double u = (dx * c + dy * s) / sx + anchorX, v = (-dx * s + dy * c) / sy + anchorY;
      // Pixels whose centre falls outside the cell keep their zero (transparent) bytes.
      if (u < 0 || v < 0 || u >= cell.w || v >= cell.h) continue;
      std::uint8_t* p = &out.pixels[(std::size_t(y) * std::size_t(out.width) + std::size_t(x)) * 4];
      if (!smooth) {
        for (int ch = 0; ch < 4; ++ch) p[ch] = std::uint8_t(texel(int(u), int(v), ch));
      } else {
        // The half-texel shift puts texel centres on whole numbers: u = 3.5 gives u0 = 3 and au =
        // 0, so exactly texel 3.
        double fu = u - 0.5, fv = v - 0.5;
        int u0 = int(std::floor(fu)), v0 = int(std::floor(fv));
        double au = fu - u0, av = fv - v0;
        for (int ch = 0; ch < 4; ++ch) {
          double top = texel(u0, v0, ch) * (1 - au) + texel(u0 + 1, v0, ch) * au;
          double bottom = texel(u0, v0 + 1, ch) * (1 - au) + texel(u0 + 1, v0 + 1, ch) * au;
          p[ch] = std::uint8_t(std::lround(top * (1 - av) + bottom * av));
        }
      }
      // Cut after sampling, so even smoothed edges end fully opaque or fully clear.
      if (cut) p[3] = p[3] >= 128 ? 255 : 0;
    }
  }
  return turned;
}

}  // namespace kivora

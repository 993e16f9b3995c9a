// Reads a PNG picture into 8-bit pixels with alpha.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kivora {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // B, G, R, A bytes per pixel (SDL's BGRA32), rows top to bottom
  bool ownAlpha = false;             // the file has an alpha channel or a transparent colour (tRNS)
};

struct MaskColor {
  int r = 0, g = 0, b = 0;
};

// systemPath is a path of the system. When mask is given and the picture has
// no alpha of its own, pixels of exactly that colour become transparent.
// False with error naming the file when it is missing or broken.
bool loadPng(const std::string& systemPath, const MaskColor* mask, RgbaImage& image, std::string& error);

// The masking loadPng does: pixels of exactly that colour become transparent,
// in a picture without alpha of its own.
void maskPicture(RgbaImage& image, const MaskColor& mask);

}  // namespace kivora

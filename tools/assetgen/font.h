// The bitmap font: 256 cells of 10 x 10 in a 16 x 16 grid, cell n showing the
// Latin-1 character n + 32. Hand-drawn glyphs (assets/font/glyphs.txt): a light
// stroke ringed by a one-pixel dark outline, fully opaque or fully clear.
#pragma once

#include <cstdint>
#include <string>

#include "image.h"

namespace kivora::assetgen {

constexpr std::uint8_t fontStroke[3] = {255, 255, 255};
constexpr std::uint8_t fontOutline[3] = {34, 20, 12};

bool renderFont(const std::string& glyphFile, Image& out, std::string& error);

}  // namespace kivora::assetgen

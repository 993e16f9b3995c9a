// The bitmap font: 256 cells of 10 x 10 in a 16 x 16 grid, cell n showing the
// Latin-1 character n + 32. Hand-drawn glyphs (assets/font/glyphs.txt): a light
// stroke ringed by a one-pixel dark outline with a dark shadow below and to the
// right, fully opaque or fully clear.
#pragma once

#include <cstdint>
#include <string>

#include "image.h"

namespace kivora::assetgen {

// The stroke takes the game's tint, so it stays light: white at the top, then cream
// and tan towards the baseline, as the menu buttons' lettering runs.
constexpr std::uint8_t fontStroke[3] = {255, 255, 255};
constexpr std::uint8_t fontStrokeMid[3] = {246, 236, 212};
constexpr std::uint8_t fontStrokeLow[3] = {214, 196, 160};
constexpr std::uint8_t fontOutline[3] = {58, 34, 18};
constexpr std::uint8_t fontShadow[3] = {20, 10, 4};

bool renderFont(const std::string& glyphFile, Image& out, std::string& error);

}  // namespace kivora::assetgen

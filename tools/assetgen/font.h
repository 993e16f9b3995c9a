// The bitmap font: 256 cells of 10 x 10 in a 16 x 16 grid, cell n showing the
// Latin-1 character n + 32, white glyphs on transparent, no grey pixels.
#pragma once

#include <string>

#include "image.h"

namespace kivora::assetgen {

bool renderFont(const std::string& fontFile, Image& out, std::string& error);

}  // namespace kivora::assetgen

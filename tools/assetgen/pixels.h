// What turns a rendered picture into the stored one: colour keying without a
// fringe, and the chunky pixel-art look of the second picture set.
#pragma once

#include "image.h"
#include "manifest.h"

namespace kivora::assetgen {

// Pixels at least half covered become opaque in their own colour (never the key
// itself); the rest become exactly the key colour. Alpha ends up 255 everywhere.
void keyOnto(Image& image, const unsigned char key[3]);

// A third of the size, each pixel the average of its 3 x 3 block. Blocks cut by
// the right or bottom edge average only the pixels that exist, so a picture
// whose size is not a multiple of 3 keeps solid edges. The first row of blocks
// may be only firstRows (1..3) tall, so that a picture laid at a height that is
// not a multiple of 3 away from its neighbours keeps their rows of blocks.
Image thirdSize(const Image& full, int firstRows = 3);

// From a picture at a third of the size: reduced to the fixed palette (the key
// colour kept exact for keyed pictures), enlarged three times without smoothing
// (the first row of blocks firstRows tall) and cut to width x height.
Image pixelArt(const Image& small, Background background, int width, int height, int firstRows = 3);

// The palette alone, at full size: for a picture the game turns freely (the
// wheel), whose enlarged blocks would turn into a jagged edge.
Image paletteOnly(const Image& full, Background background);

}  // namespace kivora::assetgen

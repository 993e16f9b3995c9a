// Bitmap text: 256 cells of 10 x 10, cell n the character n + 32, 10-pixel advance.
#pragma once

#include <string>

namespace kivora {

class Platform;
struct TextLabel;

// Draws text (Latin-1) in the current colour; the first character lands 10
// pixels right of trunc(x + 0.5). Leaves the colour white.
void drawFontText(Platform& platform, int fontImage, float x, float y, const std::string& text);
// Draws a label in its own colour; leaves the colour white.
void drawLabel(Platform& platform, int fontImage, const TextLabel& currentLabel);

}  // namespace kivora

// Bitmap text: 256 cells of 10 x 10, cell n the character n + 32, 10-pixel advance.
#pragma once

#include <string>

namespace kivora {

class Canvas;

constexpr int fontAdvance = 10;  // pixels from one character to the next

// A line of text of a menu screen or the heads-up display. `slot` and `group`
// are the screen's own numbers for finding its lines.
struct TextLabel {
  float x = 0;
  float y = 0;
  std::string text;
  int r = 0, g = 0, b = 0;
  int slot = 0;
  int group = 0;
};

// Draws text (Latin-1) in the current colour; the first character lands 10
// pixels right of trunc(x + 0.5). Leaves the colour white.
void drawFontText(Canvas& canvas, int fontImage, float x, float y, const std::string& text);
// Draws a label in its own colour; leaves the colour white.
void drawLabel(Canvas& canvas, int fontImage, const TextLabel& currentLabel);

}  // namespace kivora

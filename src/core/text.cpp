#include "core/text.h"

#include "platform/canvas.h"

namespace kivora {

namespace {
void drawGlyphs(Canvas& canvas, int fontImage, float x, float y, const std::string& text) {
  int x0 = int(x + 0.5f);
  int y0 = int(y);
  for (std::size_t i = 0; i < text.size(); ++i) {
    int code = static_cast<unsigned char>(text[i]);
    // A character below 32 has no cell (only a damaged score file holds one): skipped, still advancing.
    if (code >= 32) canvas.drawPicture(fontImage, float(x0 + fontAdvance * int(i + 1)), float(y0), code - 32);
  }
}
}  // namespace

void drawFontText(Canvas& canvas, int fontImage, float x, float y, const std::string& text) {
  drawGlyphs(canvas, fontImage, x, y, text);
  canvas.setColor(255, 255, 255);
}

void drawLabel(Canvas& canvas, int fontImage, const TextLabel& currentLabel) {
  canvas.setColor(currentLabel.r, currentLabel.g, currentLabel.b);
  drawGlyphs(canvas, fontImage, currentLabel.x, currentLabel.y, currentLabel.text);
  canvas.setColor(255, 255, 255);
}

}  // namespace kivora

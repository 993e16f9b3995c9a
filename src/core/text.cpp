#include "core/text.h"

#include "platform/platform.h"

namespace kivora {

namespace {
void drawGlyphs(Platform& platform, int fontImage, float x, float y, const std::string& text) {
  int x0 = int(x + 0.5f);
  int y0 = int(y);
  for (std::size_t i = 0; i < text.size(); ++i) {
    int code = static_cast<unsigned char>(text[i]);
    // A character below 32 has no cell (only a damaged score file holds one): skipped, still advancing.
    if (code >= 32) platform.drawPicture(fontImage, float(x0 + 10 * int(i + 1)), float(y0), code - 32);
  }
}
}  // namespace

void drawFontText(Platform& platform, int fontImage, float x, float y, const std::string& text) {
  drawGlyphs(platform, fontImage, x, y, text);
  platform.setColor(255, 255, 255);
}

void drawLabel(Platform& platform, int fontImage, const TextLabel& currentLabel) {
  platform.setColor(currentLabel.r, currentLabel.g, currentLabel.b);
  drawGlyphs(platform, fontImage, currentLabel.x, currentLabel.y, currentLabel.text);
  platform.setColor(255, 255, 255);
}

}  // namespace kivora

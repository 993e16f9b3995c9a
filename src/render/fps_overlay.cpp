#include "render/fps_overlay.h"

#include <string>

#include "core/assets.h"
#include "core/text.h"
#include "platform/platform.h"

namespace kivora {

void drawFpsOverlay(Platform& platform, const Assets& assets, int fpsValue) {
  platform.setBlend(BlendMode::alphaBlend);
  platform.setAlpha(0.66f);
  platform.drawPicture(assets[Pic::fps], 0, 0);
  platform.setAlpha(1);
  platform.setBlend(BlendMode::maskBlend);
  platform.setColor(0, 255, 0);
  drawFontText(platform, assets[Pic::font], -10, 2, "FPS: " + std::to_string(fpsValue));
  platform.setColor(255, 255, 255);
}

}  // namespace kivora

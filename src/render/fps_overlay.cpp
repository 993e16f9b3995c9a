/*
 * Draws the FPS overlay at the top-left: a two-thirds-opaque backing picture, then the count in
 * green text.
 */
#include "render/fps_overlay.h"

#include <string>

#include "core/assets.h"
#include "core/text.h"
#include "platform/canvas.h"

namespace kivora {

void drawFpsOverlay(Canvas& canvas, const Assets& assets, int fpsValue) {
  canvas.setBlend(BlendMode::alphaBlend);
  canvas.setAlpha(0.66f);
  canvas.drawPicture(assets[Pic::fps], 0, 0);
  canvas.setAlpha(1);
  canvas.setBlend(BlendMode::maskBlend);
  canvas.setColor(0, 255, 0);
  drawFontText(canvas, assets[Pic::font], -10, 2, "FPS: " + std::to_string(fpsValue));
  // Leaves mask blending, full alpha and a white tint, so later drawing is not left green.
  canvas.setColor(255, 255, 255);
}

}  // namespace kivora

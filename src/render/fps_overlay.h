// The FPS overlay, drawn last before a present when it is switched on.
#pragma once

namespace kivora {

class Canvas;
struct Assets;

void drawFpsOverlay(Canvas& canvas, const Assets& assets, int fpsValue);

}  // namespace kivora

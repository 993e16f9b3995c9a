// The FPS overlay, drawn last before a present when it is switched on.
#pragma once

namespace kivora {

class Platform;
struct Assets;

void drawFpsOverlay(Platform& platform, const Assets& assets, int fpsValue);

}  // namespace kivora

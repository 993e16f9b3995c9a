// Drawing of a running game: one or two views, world layers, riders, HUD.
// Drawing reads the state it is handed and changes none of it.
#pragma once

#include "core/assets.h"
#include "core/time_of_day.h"
#include "game/world.h"
#include "platform/canvas.h"

namespace kivora {

// What the play drawing reads, handed in by the main loop.
struct PlayScene {
  Canvas& canvas;
  const Assets& assets;
  const World& world;
  int playerCount;  // 2: two views, anything else one
  TimeOfDay timeOfDay;
  int gfxSet;
  bool showFps;
  int fpsValue;
  // The view being drawn (1 or 2) and where: set for each view by the play drawing.
  int view = 0;
  float viewX = 0;

  int pic(Pic p) const { return assets[p]; }
};

// Draws every view of the current frame; the main loop ends the frame.
void drawPlayFrame(const PlayScene& scene);

}  // namespace kivora

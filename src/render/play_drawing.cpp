/*
 * Draws a running game's frame as one full-screen view or two stacked half-height views. Each view
 * works on a copy of the scene carrying its view number and x, places the camera and tint from its
 * player, then draws the back layers, the riders and front layers, and the HUD. Canvas state such
 * as viewport, origin and tint is never reset between views except where this code does it. So a
 * view with no player inherits the previous view's camera and tint.
 */
#include "render/play_drawing.h"

#include <array>

#include "render/draw_parts.h"
#include "render/fps_overlay.h"

namespace kivora {

namespace {

// One RGB tint, applied through the canvas colour to everything drawn after it.
struct Tint {
  int r, g, b;
};

// The evening darkens through these rows (index 0 unused).
constexpr std::array<Tint, 18> duskTint = {{{255, 255, 255},
                                            {255, 255, 255},
                                            {255, 235, 235},
                                            {240, 215, 215},
                                            {225, 195, 195},
                                            {210, 175, 175},
                                            {195, 155, 155},
                                            {180, 135, 135},
                                            {165, 115, 115},
                                            {150, 95, 95},
                                            {135, 75, 75},
                                            {120, 55, 55},
                                            {105, 50, 50},
                                            {90, 50, 50},
                                            {75, 50, 50},
                                            {60, 50, 50},
                                            {50, 50, 50},
                                            {50, 50, 50}}};

void setCamera(const PlayScene& scene, const Player& p, int players, int view) {
  Canvas& canvas = scene.canvas;
  // View 1 fills the top half, so its origin is lifted a further 384 and shifted by 65 rather than
  // 64.
  if (players == 2 && view == 1)
    canvas.setOrigin(-p.camera.x, -p.camera.y - 384 + 32 + p.viewShift + 65);
  else if (players == 2)
    canvas.setOrigin(-p.camera.x, -p.camera.y + 32 + p.viewShift + 64);
  else
    canvas.setOrigin(-p.camera.x, -p.camera.y);

  switch (scene.timeOfDay) {
    case TimeOfDay::day:
      canvas.setColor(255, 255, 255);
      break;
    case TimeOfDay::evening: {
      const int step = scene.world.duskStep;
      // Clamping keeps the index inside the table: duskStep 0 gives row 1 (white), 25 gives row 17
      // (50, 50, 50), so row 0 is never read.
      int row = step < 1 ? 1 : step > 17 ? 17 : step;
      const Tint& t = duskTint[std::size_t(row)];
      canvas.setColor(t.r, t.g, t.b);
      break;
    }
    case TimeOfDay::night:
      canvas.setColor(50, 50, 50);
      break;
    // Any other time of day keeps whatever tint the canvas already had.
    default:
      break;
  }
  // The cave has its own light whatever the time of day.
  if (p.stage == stageCave) canvas.setColor(150, 150, 150);
}

void drawView(const PlayScene& frame, int players, int view) {
  Canvas& canvas = frame.canvas;
  // A copy, so setting view and viewX per view leaves the caller's scene untouched.
  PlayScene scene = frame;
  scene.view = view;
  scene.viewX = frame.world.viewX[playerIndex(view)];
  if (players == 2) canvas.setViewport(0, 384 * (view - 1), 1024, 384);

  // Without a player the view keeps the origin and tint left by the previous one.
  const Player* viewPlayer = findPlayer(scene.world, view);
  if (viewPlayer) setCamera(scene, *viewPlayer, players, view);

  drawBackLayers(scene, viewPlayer);
  drawFrontLayers(scene);

  // The HUD and divider are drawn in untinted, unscaled screen coordinates, whatever the world
  // layers left set.
  canvas.setScale(1, 1);
  canvas.setColor(255, 255, 255);
  canvas.setOrigin(0, 0);
  drawViewHud(scene, view);
  if (players == 2) drawDivider(scene);
  // The FPS overlay follows each view; the last view's is the frame end's.
  if (view < players && scene.showFps) drawFpsOverlay(canvas, scene.assets, scene.fpsValue);
}

}  // namespace

void drawPlayFrame(const PlayScene& scene) {
  // Any count other than 2 draws a single full-screen view.
  int players = scene.playerCount == 2 ? 2 : 1;
  for (int view = 1; view <= players; ++view) drawView(scene, players, view);
}

}  // namespace kivora

#include "render/play_drawing.h"

#include <array>

#include "app/game.h"
#include "app/main_loop.h"
#include "render/draw_parts.h"

namespace kivora {

namespace {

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

void setCamera(Game& game, const Player& p, int players, int view) {
  Platform& platform = game.platform;
  if (players == 2 && view == 1)
    platform.setOrigin(-p.camX, -p.camY - 384 + 32 + p.viewShift + 65);
  else if (players == 2)
    platform.setOrigin(-p.camX, -p.camY + 32 + p.viewShift + 64);
  else
    platform.setOrigin(-p.camX, -p.camY);

  switch (game.menu.timeOfDay) {
    case 1:
      platform.setColor(255, 255, 255);
      break;
    case 2: {
      int row = game.world.duskStep < 1 ? 1 : game.world.duskStep > 17 ? 17 : game.world.duskStep;
      const Tint& t = duskTint[std::size_t(row)];
      platform.setColor(t.r, t.g, t.b);
      break;
    }
    case 3:
      platform.setColor(50, 50, 50);
      break;
    default:
      break;
  }
  // The cave has its own light whatever the time of day.
  if (p.stage == stageCave) platform.setColor(150, 150, 150);
}

void drawView(Game& game, int players, int view) {
  Platform& platform = game.platform;
  World& world = game.world;
  world.viewIndex = view;
  if (players == 2) platform.setViewport(0, 384 * (view - 1), 1024, 384);

  // Without a player the view keeps the origin, tint and x left by the previous one.
  const Player* viewPlayer = findPlayer(world, view);
  if (viewPlayer) {
    world.viewX = viewPlayer->x;
    setCamera(game, *viewPlayer, players, view);
  }

  drawBackLayers(game, viewPlayer);
  drawFrontLayers(game);

  platform.setScale(1, 1);
  platform.setColor(255, 255, 255);
  platform.setOrigin(0, 0);
  drawViewHud(game, view);
  if (world.playerOut[1] == 1 && world.playerOut[2] == 1) {
    game.frame.gameMode = modeGameOver;
    game.frame.sequenceTimer = 200;
  }
  if (players == 2) drawDivider(game);
  // The FPS overlay follows each view; the last view's is the frame end's.
  if (view < players && game.frame.showFps) drawFpsOverlay(game);
}

}  // namespace

void drawPlayFrame(Game& game) {
  int players = game.menu.playerCount == 2 ? 2 : 1;
  for (int view = 1; view <= players; ++view) drawView(game, players, view);
}

void duskAdvance(World& world) {
  if (world.duskStep < 17) world.duskCounter += 1;
  if (world.duskCounter == 1300 && world.duskStep < 18) {
    world.duskCounter = 0;
    world.duskStep += 1;
  }
}

void duskReset(World& world) {
  world.duskStep = 1;
  world.duskCounter = 0;
}

}  // namespace kivora

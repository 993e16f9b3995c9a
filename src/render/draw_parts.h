// The pieces a play frame is drawn from, called by the view skeleton in a fixed order.
// Each draws for the view in world.viewIndex whose player's x is world.viewX.
#pragma once

namespace kivora {

struct Game;
struct Player;

// Sky, second sky and parallax scenery of the view player.
void drawSkyScenery(Game& game, const Player& viewPlayer);
// Fixed landmarks behind and in front of the riders, with the object slots in between.
void drawBackLayers(Game& game, const Player* viewPlayer);
void drawFrontLayers(Game& game);

// World objects, birds and crash stars.
void drawTrees(Game& game);
void drawThorns(Game& game);
void drawNearObjects(Game& game);
void drawBirds(Game& game);
void drawCrashStars(Game& game);
void drawFrontObjects(Game& game);

// Every rider once, the view player's last.
void drawRiders(Game& game);

// Strip, lives, labels, blackout, help, banner and out overlay of view v; the divider.
void drawViewHud(Game& game, int view);
void drawDivider(Game& game);

}  // namespace kivora

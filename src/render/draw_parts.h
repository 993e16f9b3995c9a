// The pieces a play frame is drawn from, called by the view skeleton in a fixed order.
// Each draws for the view scene.view, whose x is scene.viewX.
#pragma once

namespace kivora {

struct PlayScene;
struct Player;

// Sky, second sky and parallax scenery of the view player.
void drawSkyScenery(const PlayScene& scene, const Player& viewPlayer);
// Fixed landmarks behind and in front of the riders, with the object slots in between.
void drawBackLayers(const PlayScene& scene, const Player* viewPlayer);
void drawFrontLayers(const PlayScene& scene);

// World objects, birds and crash stars.
void drawTrees(const PlayScene& scene);
void drawThorns(const PlayScene& scene);
void drawNearObjects(const PlayScene& scene);
void drawBirds(const PlayScene& scene);
void drawCrashStars(const PlayScene& scene);
void drawFrontObjects(const PlayScene& scene);

// Every rider once, the view player's last.
void drawRiders(const PlayScene& scene);

// Strip, lives, labels, blackout, help, banner and out overlay of view v; the divider.
void drawViewHud(const PlayScene& scene, int view);
void drawDivider(const PlayScene& scene);

}  // namespace kivora

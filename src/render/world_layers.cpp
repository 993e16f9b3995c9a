#include "game/ground_line.h"
#include "game/tortoise_bob.h"
#include "render/draw_parts.h"
#include "render/play_drawing.h"

namespace kivora {

namespace {

constexpr float secondCrossing = float(secondCrossingOffset);
// The crossing's pool, from its level's start; the second crossing shows the same one secondCrossing on.
constexpr float crossingPoolX = 1164, crossingPoolY = 634;
// Its four tortoises: the first one's left edge, and one hop from lane to lane.
constexpr float firstTortoiseX = 1228, tortoiseLaneStep = 163;
// The creature of the second crossing, which stands behind the riders.
constexpr float backCreatureX = 1728, backCreatureY = 381;
// The finish gate's top-left: its posts either side of the finish line stand on the cave floor.
constexpr float finishGateX = finishX - 120, finishGateY = 352;

float base(int level) { return float(levelBase(level)); }

void drawRow(Canvas& canvas, int picture, float x0, float step, int count, float y) {
  for (int i = 0; i < count; ++i) canvas.drawPicture(picture, x0 + step * float(i), y);
}

void drawGround(const PlayScene& scene) {
  Canvas& canvas = scene.canvas;
  const int grass = scene.pic(Pic::grass);
  const int bigGrass = scene.pic(Pic::bigGrass);

  drawRow(canvas, grass, 0, 1024, 35, 640);
  canvas.drawPicture(grass, 35013, 640);

  // Uphill.
  for (int i = 1; i <= 20; ++i) {
    canvas.setRotation(uphillTurn);
    canvas.drawPicture(bigGrass, base(4) + 1024 + float(908 * (i - 1)), float(454 * (3 - i)));
    canvas.setRotation(0);
  }
  canvas.drawPicture(scene.pic(Pic::changer1), base(4) + 1221, 643);

  // Hilltop.
  canvas.drawPicture(bigGrass, base(4) + 19191, -8172);
  canvas.drawPicture(bigGrass, base(4) + 20209, -8172);
  canvas.drawPicture(bigGrass, base(4) + 21227, -8172);
  drawRow(canvas, bigGrass, base(5), 1018, 12, -8172);
  canvas.drawPicture(bigGrass, base(6), -8172);

  // Downhill.
  for (int i = 1; i <= 20; ++i) {
    canvas.setRotation(downhillTurn);
    canvas.drawPicture(bigGrass, base(6) + 1020 + float(908 * (i - 1)), float(-8172 + 454 * (i - 1)));
    canvas.setRotation(0);
  }

  // Lake shore and the flat run after it.
  canvas.drawPicture(scene.pic(Pic::changer2), 85761, 621);
  canvas.drawPicture(grass, 86226, 640);
  canvas.drawPicture(scene.pic(Pic::lakeside1), 87250, 611);
  canvas.drawPicture(scene.pic(Pic::lakeside2), 87851, 611);
  canvas.drawPicture(grass, 88051, 640);
  drawRow(canvas, grass, 88051 + 1024, 1024, 20, 640);

  // Cave walls.
  const int caveUp = scene.pic(Pic::caveUp), caveDown = scene.pic(Pic::caveDown);
  for (int i = 1; i <= 20; ++i) {
    float x = base(9) + float(1024 * (i - 1));
    canvas.drawPicture(caveUp, x, 0);
    canvas.drawPicture(caveDown, x, 600);
  }
  canvas.drawPicture(scene.pic(Pic::gate), finishGateX, finishGateY);
}

}  // namespace

void drawBackLayers(const PlayScene& scene, const Player* viewPlayer) {
  Canvas& canvas = scene.canvas;
  const World& world = scene.world;

  if (viewPlayer) drawSkyScenery(scene, *viewPlayer);
  drawRow(canvas, scene.pic(Pic::caveBack), base(9), 1024, 20, 366);
  drawTrees(scene);
  // The creature of the level-8 crossing stands behind the riders.
  if (world.pieces.dinoPhase == creatureAwake) canvas.drawPicture(scene.pic(Pic::dino2), base(3) + backCreatureX + secondCrossing, backCreatureY);
  if (world.pieces.dinoPhase == creatureResting) canvas.drawPicture(scene.pic(Pic::dino1), base(3) + backCreatureX + secondCrossing, backCreatureY);
  drawThorns(scene);
  drawGround(scene);
  for (float shift : {0.0f, secondCrossing})
    canvas.drawPicture(scene.pic(Pic::mud), base(3) + crossingPoolX + shift, crossingPoolY);
  drawNearObjects(scene);

  const float treeY = scene.playerCount == 2 ? 64 : 0;
  canvas.drawPicture(scene.pic(Pic::treeStart), base(2) + 1024, treeY);
  drawRow(canvas, scene.pic(Pic::treeline), base(2) + 1393, 1024, 14, treeY);
  canvas.drawPicture(scene.pic(Pic::treeEnd), base(2) + 15729, treeY);

  canvas.drawPicture(scene.pic(Pic::deepMud), base(5) + 10500, -8169);
  drawBirds(scene);
  drawCrashStars(scene);
}

void drawFrontLayers(const PlayScene& scene) {
  Canvas& canvas = scene.canvas;
  const World& world = scene.world;

  drawRiders(scene);

  // The creature of the level-3 crossing stands in front of the riders; set 2 draws it further left.
  const bool set2 = scene.gfxSet == 2;
  if (world.pieces.dinoPhase == creatureAwake)
    canvas.drawPicture(scene.pic(Pic::broad1), base(3) + (set2 ? 1600 : 1742), 486);
  if (world.pieces.dinoPhase == creatureResting)
    canvas.drawPicture(scene.pic(Pic::broad2), base(3) + (set2 ? 1601 : 1743), 485);

  const int tortoise = scene.pic(Pic::tortoise);
  for (float shift : {0.0f, secondCrossing})
    for (std::size_t i = 0; i < world.tortoiseBob.size(); ++i)
      canvas.drawPicture(tortoise, base(3) + firstTortoiseX + tortoiseLaneStep * float(i) + shift,
                         tortoiseBackY + world.tortoiseBob[i].depth);

  for (float shift : {0.0f, secondCrossing})
    canvas.drawPicture(scene.pic(Pic::water), base(3) + crossingPoolX + shift, crossingPoolY);
  drawFrontObjects(scene);
  canvas.drawPicture(scene.pic(Pic::lava), base(5) + 10500, -7986);
  canvas.drawPicture(scene.pic(Pic::lake), 87442, 648);
}

}  // namespace kivora

#include "game/ground_line.h"
#include "game/set_piece_places.h"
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

// The ground's pictures are laid a picture's width apart: the flat grass and the cave's walls by
// tileStep, the hill's grass on the high ground by bigGrassStep, the pieces overlapping a little.
constexpr float tileStep = 1024, bigGrassStep = 1018;
// Where the grass's top stands: on the flat ground and on the high ground.
constexpr float grassY = 640, highGrassY = -8172;
// The flat grass of levels 1 to 3, and one piece more reaching under the hill's first.
constexpr int flatTiles = 35;
constexpr float lastFlatTileX = 35013;
// The hill's 20 turned pieces, a slope step apart (half a pixel up per pixel along, as the rider
// climbs), the first from level 4's start; the piece that joins it to the flat.
constexpr int slopePieces = 20;
constexpr float slopeStepX = 908, slopeStepY = slopeStepX / 2;
constexpr float uphillFirstX = 1024, uphillFirstY = 2 * slopeStepY;
constexpr float hillFootPieceX = 1221, hillFootPieceY = 643;
// The hilltop's first piece, from level 4's start; the high ground's row of 12 from level 5's.
constexpr float hilltopFirstX = 19191;
constexpr int hilltopPieces = 3, highGroundPieces = 12;
// The downhill's first piece, from level 6's start, down a slope step at a time from the high grass.
constexpr float downhillFirstX = 1020;
// The downhill's foot and the lake's run-up: the joining piece, a grass tile, the two banks, and the
// flat run of 20 tiles after the lake.
constexpr float downhillFootPieceX = 85761, downhillFootPieceY = 621;
constexpr float lakeRunUpTileX = 86226;
constexpr float nearLakeBankX = 87250, farLakeBankX = 87851, lakeBankY = 611;
constexpr float afterLakeTileX = 88051;
constexpr int afterLakeTiles = 20;
// The cave's roof, floor and back wall, 20 tiles each from level 9's start.
constexpr int caveTiles = 20;
constexpr float caveRoofY = 0, caveFloorY = 600, caveBackY = 366;

void drawGround(const PlayScene& scene) {
  Canvas& canvas = scene.canvas;
  const int grass = scene.pic(Pic::grass);
  const int bigGrass = scene.pic(Pic::bigGrass);

  drawRow(canvas, grass, 0, tileStep, flatTiles, grassY);
  canvas.drawPicture(grass, lastFlatTileX, grassY);

  // Uphill.
  for (int i = 0; i < slopePieces; ++i) {
    canvas.setRotation(uphillTurn);
    canvas.drawPicture(bigGrass, base(4) + uphillFirstX + slopeStepX * float(i), uphillFirstY - slopeStepY * float(i));
    canvas.setRotation(0);
  }
  canvas.drawPicture(scene.pic(Pic::changer1), base(4) + hillFootPieceX, hillFootPieceY);

  // Hilltop.
  drawRow(canvas, bigGrass, base(4) + hilltopFirstX, bigGrassStep, hilltopPieces, highGrassY);
  drawRow(canvas, bigGrass, base(5), bigGrassStep, highGroundPieces, highGrassY);
  canvas.drawPicture(bigGrass, base(6), highGrassY);

  // Downhill.
  for (int i = 0; i < slopePieces; ++i) {
    canvas.setRotation(downhillTurn);
    canvas.drawPicture(bigGrass, base(6) + downhillFirstX + slopeStepX * float(i), highGrassY + slopeStepY * float(i));
    canvas.setRotation(0);
  }

  // Lake shore and the flat run after it.
  canvas.drawPicture(scene.pic(Pic::changer2), downhillFootPieceX, downhillFootPieceY);
  canvas.drawPicture(grass, lakeRunUpTileX, grassY);
  canvas.drawPicture(scene.pic(Pic::lakeside1), nearLakeBankX, lakeBankY);
  canvas.drawPicture(scene.pic(Pic::lakeside2), farLakeBankX, lakeBankY);
  canvas.drawPicture(grass, afterLakeTileX, grassY);
  drawRow(canvas, grass, afterLakeTileX + tileStep, tileStep, afterLakeTiles, grassY);

  // Cave walls.
  const int caveUp = scene.pic(Pic::caveUp), caveDown = scene.pic(Pic::caveDown);
  for (int i = 0; i < caveTiles; ++i) {
    const float x = base(9) + tileStep * float(i);
    canvas.drawPicture(caveUp, x, caveRoofY);
    canvas.drawPicture(caveDown, x, caveFloorY);
  }
  canvas.drawPicture(scene.pic(Pic::gate), finishGateX, finishGateY);
}

// Level 2's wood: its start, the treeline's 14 pieces, its end, from the level's start; two views
// show it lower.
constexpr float treeStartX = 1024, treelineX = 1393;
constexpr int treelinePieces = 14;
constexpr float treeEndX = treelineX + tileStep * treelinePieces;
constexpr float treeYOneView = 0, treeYTwoViews = 64;

// The mud pit's pictures on the high ground: the deep mud behind the riders, the lava before them,
// both starting 70 pixels before the pit the rider sinks in.
constexpr float mudPitPictureX = mudPitFromX - 70;
constexpr float deepMudY = -8169, lavaY = -7986;
// The lake's water, in front of the riders.
constexpr float lakeWaterX = 87442, lakeWaterY = 648;
// The first crossing's creature in front of the riders, from level 3's start, by picture set (set
// 2's picture is drawn further left); resting, it sits a pixel right and up.
constexpr float frontCreatureX[] = {1742, 1600};
constexpr float frontCreatureY = 486;

}  // namespace

void drawBackLayers(const PlayScene& scene, const Player* viewPlayer) {
  Canvas& canvas = scene.canvas;
  const World& world = scene.world;

  if (viewPlayer) drawSkyScenery(scene, *viewPlayer);
  drawRow(canvas, scene.pic(Pic::caveBack), base(9), tileStep, caveTiles, caveBackY);
  drawTrees(scene);
  // The creature of the level-8 crossing stands behind the riders.
  if (world.pieces.dinoPhase == creatureAwake) canvas.drawPicture(scene.pic(Pic::dino2), base(3) + backCreatureX + secondCrossing, backCreatureY);
  if (world.pieces.dinoPhase == creatureResting) canvas.drawPicture(scene.pic(Pic::dino1), base(3) + backCreatureX + secondCrossing, backCreatureY);
  drawThorns(scene);
  drawGround(scene);
  for (float shift : {0.0f, secondCrossing})
    canvas.drawPicture(scene.pic(Pic::mud), base(3) + crossingPoolX + shift, crossingPoolY);
  drawNearObjects(scene);

  const float treeY = scene.playerCount == 2 ? treeYTwoViews : treeYOneView;
  canvas.drawPicture(scene.pic(Pic::treeStart), base(2) + treeStartX, treeY);
  drawRow(canvas, scene.pic(Pic::treeline), base(2) + treelineX, tileStep, treelinePieces, treeY);
  canvas.drawPicture(scene.pic(Pic::treeEnd), base(2) + treeEndX, treeY);

  canvas.drawPicture(scene.pic(Pic::deepMud), mudPitPictureX, deepMudY);
  drawBirds(scene);
  drawCrashStars(scene);
}

void drawFrontLayers(const PlayScene& scene) {
  Canvas& canvas = scene.canvas;
  const World& world = scene.world;

  drawRiders(scene);

  const float creatureX = base(3) + frontCreatureX[scene.gfxSet == 2 ? 1 : 0];
  if (world.pieces.dinoPhase == creatureAwake)
    canvas.drawPicture(scene.pic(Pic::broad1), creatureX, frontCreatureY);
  if (world.pieces.dinoPhase == creatureResting)
    canvas.drawPicture(scene.pic(Pic::broad2), creatureX + 1, frontCreatureY - 1);

  const int tortoise = scene.pic(Pic::tortoise);
  for (float shift : {0.0f, secondCrossing})
    for (std::size_t i = 0; i < world.tortoiseBob.size(); ++i)
      canvas.drawPicture(tortoise, base(3) + firstTortoiseX + tortoiseLaneStep * float(i) + shift,
                         tortoiseBackY + world.tortoiseBob[i].depth);

  for (float shift : {0.0f, secondCrossing})
    canvas.drawPicture(scene.pic(Pic::water), base(3) + crossingPoolX + shift, crossingPoolY);
  drawFrontObjects(scene);
  canvas.drawPicture(scene.pic(Pic::lava), mudPitPictureX, lavaY);
  canvas.drawPicture(scene.pic(Pic::lake), lakeWaterX, lakeWaterY);
}

}  // namespace kivora

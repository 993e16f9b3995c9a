#include "game/collisions.h"

#include "frame/game.h"

namespace kivora {

namespace {

struct Box {
  int x, y, w, h;
};

// Corners are worked out in floats and cut toward zero before the test. A
// corner far outside the world (a damaged level file) is held to a range an
// int can take; nothing can meet it there anyway.
int corner(float v) {
  constexpr float far = 1e9f;
  return int(v < -far ? -far : (v > far ? far : v));
}

Box box(float x, float y, int w, int h) { return Box{corner(x), corner(y), w, h}; }

bool overlap(const Box& a, const Box& b) { return boxesOverlap(a.x, a.y, a.w, a.h, b.x, b.y, b.w, b.h); }

Box fromArray(const std::array<int, 4>& a) { return Box{a[0], a[1], a[2], a[3]}; }

void hit(Game& game, Player& p) {
  game.play(Snd::fall);
  p.crashState = crashThrown;
  p.jumpState = poseRolling;
}

void testObject(Game& game, Player& p, const WorldObject& o) {
  const bool jumping = p.jumpState == poseJumping;
  const bool crouching = p.jumpState == poseCrouching;
  const Box wheel = box(p.x - 56, p.y + 58, 64, 64);

  if ((o.kind == kindRock || o.kind == kindFlatRock) && !jumping) {
    Box rock = p.stage == stageHill       ? box(o.x - 14, o.y - 14, 16, 16)
               : p.stage == stageDownhill ? box(o.x, o.y, 8, 8)
                                          : box(o.x - 14, o.y - 14, 20, 28);
    if (overlap(wheel, rock)) hit(game, p);
  }
  if (o.kind == kindRollingRock && !jumping && o.fade == 0 && p.stage == stageHill) {
    if (overlap(wheel, box(o.x - 20, o.y - 20, 20, 20))) hit(game, p);
  }
  if (o.kind == kindTree && !crouching) {
    if (overlap(box(p.x - 16, p.y - 85, 68, 38), box(o.x + 64, o.y - 64, 26, 84))) hit(game, p);
  }
  if (o.kind == kindLog && !jumping) {
    if (overlap(wheel, box(o.x - 16, o.y - 6, 8, 23))) hit(game, p);
  }
  // The thorns hang and stand at fixed heights, whatever their y.
  if (o.kind == kindThornUp && !crouching) {
    if (overlap(box(p.x - 16, p.y - 85, 64, 64), box(o.x - 6, 396, 12, 40))) hit(game, p);
  }
  if (o.kind == kindThornDown && !jumping) {
    if (overlap(wheel, box(o.x - 10, 600, 14, 40))) hit(game, p);
  }
  // Only boulders inside this rider's view count.
  if (o.kind == kindBoulder && o.fade == 0 && p.camX < o.x && o.x < p.camX + 1024) {
    const Box boulder = box(o.x - 18, o.y - 16, 33, 35);
    if (overlap(fromArray(game.world.boulderBoxA), boulder)) hit(game, p);
    if (overlap(fromArray(game.world.boulderBoxB), boulder)) hit(game, p);
  }
}

}  // namespace

void testCollisions(Game& game, Player& p) {
  for (const WorldObject& o : game.world.worldObjects) {
    if (p.crashState != crashRiding) break;
    testObject(game, p, o);
  }
}

}  // namespace kivora

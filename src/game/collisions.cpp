/*
 * Checks one rider against every world object in list order, using the boulder boxes kept on the
 * world for boulders and the shared obstacle test for everything else, and starts the throw-off
 * sequence on a hit.
 */
#include "game/collisions.h"

#include "game/hit_boxes.h"
#include "game/play_context.h"

namespace kivora {

namespace {

void hit(PlayContext& game, Player& p) {
  game.play(Snd::fall);
  p.crash.state = crashThrown;
  p.jumpState = poseRolling;
}

void testObject(PlayContext& game, Player& p, const WorldObject& o) {
  if (o.kind == kindBoulder) {
    // Faded boulders, and those outside the view of this rider's camera, are skipped.
    if (o.fade != 0 || !boulderInView(o.x, p.camera.x)) return;
    // Both boxes are tested, so one boulder can sound twice.
    const Box boulder = boulderBox(o.x, o.y);
    if (boxesMeet(game.world.boulderBoxA, boulder)) hit(game, p);
    if (boxesMeet(game.world.boulderBoxB, boulder)) hit(game, p);
    return;
  }
  if (o.kind == kindRollingRock && o.fade != 0) return;
  // Faded rolling rocks are skipped.
  if (obstacleHitsRider(o.kind, p.stage, p.jumpState, p.x, p.y, o.x, o.y)) hit(game, p);
}

}  // namespace

void testCollisions(PlayContext& game, Player& p) {
  for (const WorldObject& o : game.world.worldObjects) {
    // A hit changes crash.state, so the walk ends after the object that threw the rider.
    if (p.crash.state != crashRiding) break;
    testObject(game, p, o);
  }
}

}  // namespace kivora

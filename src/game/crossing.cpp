// The tortoise crossing of levels 3 and 8: the view stops and the rider hops
// from the near bank over the four tortoises to the far bank.
#include "game/ground_line.h"
#include "game/lives.h"
#include "game/play_context.h"
#include "game/rider_motion.h"
#include "game/stage_sections.h"
#include "game/tortoise_bob.h"

namespace kivora {
namespace {

constexpr float hopStride = 8.15f;

float tortoiseDepth(const World& world, int lane) { return world.tortoiseBob[std::size_t(lane)].depth; }

// The view runs on and the rider is drawn back until it stands 108 pixels
// from the view's edge; then the view locks on the near bank.
void approach(PlayContext& game, Player& p, float l3) {
  bool drawnBack = false;
  if (p.x > p.camX + 108) {
    p.x -= p.step;
    p.controlsLocked = true;
    p.jumpState = poseRolling;
    drawnBack = true;
  }
  if (p.camX + p.step >= l3 + 1024 && !p.camLocked) {
    p.camX = l3 + 1024;
    p.x = l3 + 1132;
    p.speed = 0;
    p.camLocked = true;
  }
  if (!drawnBack) {
    // The controls are locked, so the wheel and its sound are kept going here.
    const float threshold = rollSoundInterval(p.speed);
    p.wheelAngle += wheelTurn(p.speed, false);
    if (p.jumpState == poseRolling || p.jumpState == poseCrouching) p.rollSoundTimer += 1;
    if (float(p.rollSoundTimer) >= threshold) {
      p.rollSoundTimer = 0;
      game.play(Snd::go);
    }
  }
}

void startHop(PlayContext& game, Player& p, HopDirection dir) {
  p.hopping = true;
  p.hopVel = 10;
  p.hopDir = dir;
  game.play(Snd::hop);
}

void advanceHop(Player& p) {
  p.hopFrame += 1;
  p.hopStep = p.hopVel;
  if (!p.hopFalling)
    p.hopVel -= 1;
  else
    p.hopVel += 1;
  if (p.hopFrame == hopFrames / 2) p.hopFalling = true;
  if (p.hopFrame == hopFrames) {
    p.hopFrame = 0;
    p.hopping = false;
    p.hopFalling = false;
    p.y = 549;
    p.lane += p.hopDir == hopForward ? 1 : -1;
  }
  p.x += p.hopDir == hopForward ? hopStride : -hopStride;
  if (!p.hopFalling)
    p.y -= p.hopStep;
  else
    p.y += p.hopStep;
}

// Sunk for 220 frames: a life and a tenth of the current score, then back to the near bank.
void crossingDeath(PlayContext& game, Player& p, float l3) {
  loseLife(game, p, p.score);  // out of lives, the record stays valid until its update ends
  p.crashState = crashRiding;
  p.dying = false;
  p.sinkTimer = 0;
  p.deathTimer = 0;
  p.lane = laneNearBank;
  p.x = l3 + 1132;
  p.y = flatGroundY;
  game.platform.setClearColor(0, 0, 0);
}

void onTortoises(PlayContext& game, Player& p, float l3) {
  World& world = game.world;
  if (p.crashState != crashSunkInCrossing) {
    const auto& in = world.playerInput[std::size_t(p.playerNo)];
    if (in[actionRight] && !p.hopping && p.lane < laneFarBank) startHop(game, p, hopForward);
    if (in[actionLeft] && !p.hopping && p.lane > laneNearBank) startHop(game, p, hopBack);
    if (p.hopping) advanceHop(p);
    if (p.lane >= laneFirstTortoise && p.lane <= laneLastTortoise && !p.hopping)
      p.y = 636 + tortoiseDepth(world, p.lane) - 110;
  }
  const bool standing = p.lane >= laneFirstTortoise && p.lane <= laneLastTortoise && !p.hopping;
  if (standing && p.crashState != crashSunkInCrossing && tortoiseDepth(world, p.lane) >= tortoiseUnsafeDepth) {
    game.play(Snd::sunken);
    p.crashState = crashSunkInCrossing;
  }
  // The fourth tortoise is only safe while the creature beside it rests.
  if (p.lane == laneLastTortoise && !p.hopping && world.pieces.dinoPhase == creatureAwake &&
      p.crashState != crashSunkInCrossing) {
    game.play(Snd::sunken);
    p.crashState = crashSunkInCrossing;
  }
  if (p.crashState == crashSunkInCrossing && !p.dying) {
    p.y += 0.3f;
    p.sinkTimer += 1;
    if (p.sinkTimer == 200) {
      p.sinkTimer = 0;
      p.dying = true;
    }
  }
  if (p.dying) {
    p.sinkTimer += 1;
    if (p.sinkTimer == 20) crossingDeath(game, p, l3);
  }
  if (p.lane == laneFarBank) {
    p.x = p.camX + 900;
    p.score += 1000;
    p.camLocked = false;
    p.speed = 120;
    p.controlsLocked = false;
  }
}

}  // namespace

void runCrossing(PlayContext& game, Player& p) {
  const float l3 = float(levelBase[3] + (p.secondCrossing ? secondCrossingOffset : 0));
  if (!p.camLocked && p.x < l3 + 1200) approach(game, p, l3);
  if (p.camLocked) onTortoises(game, p, l3);
}

}  // namespace kivora

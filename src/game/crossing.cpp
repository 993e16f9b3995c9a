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
constexpr float hopLandY = 549;  // a hop ends at this height, on a tortoise or a bank

// Measured from the level's start: the view locks this far along, the rider
// is drawn back to this far from the view's left edge, and the approach runs
// until the rider passes approachToX.
constexpr float lockedViewX = 1024;
constexpr float nearBankFromView = 108;
constexpr float nearBankX = lockedViewX + nearBankFromView;
constexpr float approachToX = 1200;
// Where the far bank puts the rider, from the view's left edge, and what reaching it scores.
constexpr float farBankFromView = 900;
constexpr float farBankScore = 1000;
// Frames under water before the view goes black, and then until the rider is back.
constexpr int sunkFrames = 200;
constexpr int sunkBlackFrames = 20;
constexpr float sinkPerFrame = 0.3f;
// A rider standing on a tortoise is this far above its back.
constexpr float riderOnTortoise = 110;

float tortoiseDepth(const World& world, int lane) { return world.tortoiseBob[tortoiseOfLane(lane)].depth; }

// The view runs on and the rider is drawn back until it stands nearBankFromView
// from the view's edge; then the view locks on the near bank.
void approach(PlayContext& game, Player& p, float l3) {
  bool drawnBack = false;
  if (p.x > p.camera.x + nearBankFromView) {
    p.x -= p.step;
    p.controlsLocked = true;
    p.jumpState = poseRolling;
    drawnBack = true;
  }
  if (p.camera.x + p.step >= l3 + lockedViewX && !p.camera.locked) {
    p.camera.x = l3 + lockedViewX;
    p.x = l3 + nearBankX;
    p.speed = 0;
    p.camera.locked = true;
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
  p.hop.active = true;
  p.hop.vel = 10;
  p.hop.dir = dir;
  game.play(Snd::hop);
}

void advanceHop(Player& p) {
  p.hop.frame += 1;
  p.hop.step = p.hop.vel;
  if (!p.hop.falling)
    p.hop.vel -= 1;
  else
    p.hop.vel += 1;
  if (p.hop.frame == hopFrames / 2) p.hop.falling = true;
  if (p.hop.frame == hopFrames) {
    p.hop.frame = 0;
    p.hop.active = false;
    p.hop.falling = false;
    p.y = hopLandY;
    p.lane += p.hop.dir == hopForward ? 1 : -1;
  }
  p.x += p.hop.dir == hopForward ? hopStride : -hopStride;
  if (!p.hop.falling)
    p.y -= p.hop.step;
  else
    p.y += p.hop.step;
}

// Sunk for 220 frames: a life and a tenth of the current score, then back to the near bank.
void crossingDeath(PlayContext& game, Player& p, float l3) {
  loseLife(game, p, p.score);  // out of lives, the record stays valid until its update ends
  p.crash = {};
  p.crossingSinkTimer = 0;
  p.lane = laneNearBank;
  p.x = l3 + nearBankX;
  p.y = flatGroundY;
}

void onTortoises(PlayContext& game, Player& p, float l3) {
  World& world = game.world;
  if (p.crash.state != crashSunkInCrossing) {
    const auto& in = world.playerInput[playerIndex(p.playerNo)];
    if (in[Action::right] && !p.hop.active && p.lane < laneFarBank) startHop(game, p, hopForward);
    if (in[Action::left] && !p.hop.active && p.lane > laneNearBank) startHop(game, p, hopBack);
    if (p.hop.active) advanceHop(p);
    if (p.lane >= laneFirstTortoise && p.lane <= laneLastTortoise && !p.hop.active)
      p.y = tortoiseBackY + tortoiseDepth(world, p.lane) - riderOnTortoise;
  }
  const bool standing = p.lane >= laneFirstTortoise && p.lane <= laneLastTortoise && !p.hop.active;
  if (standing && p.crash.state != crashSunkInCrossing && tortoiseDepth(world, p.lane) >= tortoiseUnsafeDepth) {
    game.play(Snd::sunken);
    p.crash.state = crashSunkInCrossing;
  }
  // The fourth tortoise is only safe while the creature beside it rests.
  if (p.lane == laneLastTortoise && !p.hop.active && world.pieces.dinoPhase == creatureAwake &&
      p.crash.state != crashSunkInCrossing) {
    game.play(Snd::sunken);
    p.crash.state = crashSunkInCrossing;
  }
  if (p.crash.state == crashSunkInCrossing && !p.crash.dying) {
    p.y += sinkPerFrame;
    p.crossingSinkTimer += 1;
    if (p.crossingSinkTimer == sunkFrames) {
      p.crossingSinkTimer = 0;
      p.crash.dying = true;
    }
  }
  if (p.crash.dying) {
    p.crossingSinkTimer += 1;
    if (p.crossingSinkTimer == sunkBlackFrames) crossingDeath(game, p, l3);
  }
  if (p.lane == laneFarBank) {
    p.x = p.camera.x + farBankFromView;
    p.score += farBankScore;
    p.camera.locked = false;
    p.speed = 120;
    p.controlsLocked = false;
  }
}

}  // namespace

void runCrossing(PlayContext& game, Player& p) {
  const float l3 = float(levelBase(3) + (p.secondCrossing ? secondCrossingOffset : 0));
  if (!p.camera.locked && p.x < l3 + approachToX) approach(game, p, l3);
  if (p.camera.locked) onTortoises(game, p, l3);
}

}  // namespace kivora

#include "game/crash.h"

#include "game/ground_line.h"
#include "game/lives.h"
#include "game/play_context.h"

namespace kivora {

namespace {

void throwOffWheel(PlayContext& game, Player& p) {
  p.crashState = crashFallen;
  p.looseWheel.x = p.x;
  p.looseWheel.y = p.y + 96;
  p.looseWheel.vel = 24;

  // The stars circle where the rider lands, which is lower on the hill and
  // higher on the way down.
  struct Offset {
    float dx, dy;
  };
  static constexpr Offset flat[3] = {{170, 50}, {140, 66}, {155, 77}};
  static constexpr Offset uphill[3] = {{130, -20}, {100, -4}, {115, 7}};
  static constexpr Offset downhill[3] = {{140, 80}, {110, 96}, {125, 107}};
  const Offset* offsets = p.stage == stageHill ? uphill : (p.stage == stageDownhill ? downhill : flat);
  for (int i = 0; i < 3; ++i) {
    CrashStar& star = game.world.crashStars.append();
    star.x = p.x + offsets[i].dx;
    star.y = p.y + offsets[i].dy;
    star.owner = p.playerNo;
  }
}

}  // namespace

void runCrashTimeline(PlayContext& game, Player& p) {
  if (p.crashState == crashThrown) {
    p.deathTimer += 1;
    if (p.deathTimer >= 20) throwOffWheel(game, p);
  }
  if (p.crashState == crashFallen) {
    p.deathTimer += 1;
    if (p.deathTimer >= 200) p.dying = true;
  }
  if (p.dying) {
    p.deathTimer += 1;
    if (p.deathTimer >= 200) p.fadeOut += 1;
    if (p.deathTimer >= 220) respawnPlayer(game, p);
  }
  if (p.deathTimer >= 230) takeLife(game, p);
}

void respawnPlayer(PlayContext& game, Player& p) {
  const int level = p.shownLevel >= 1 && p.shownLevel <= levelCount ? p.shownLevel : 1;
  p.camX = float(levelBase[std::size_t(level)]);
  p.camY = 0;
  p.x = p.camX + 200;
  p.y = p.camY + flatGroundY;
  if (p.stage == stageHighSection || p.stage == stageDownhill) {
    p.camY = highViewY;
    p.y = highGroundY;
  }
  p.birdCalled = false;
  p.speed = 120;
  p.looseWheel = {};
  p.jumpState = poseRolling;
  p.sinkDepth = 0;
  // A bird ride or a lake flight cut short by the crash ends here: kept, it
  // would carry the new life off with its controls locked.
  p.onBird = false;
  p.bigJump = false;
  p.controlsLocked = false;
  const int owner = p.playerNo;
  game.world.crashStars.removeIf([owner](const CrashStar& s) { return s.owner == owner; });
}

void takeLife(PlayContext& game, Player& p) {
  if (!loseLife(game, p, p.checkpointScore)) return;
  p.crashState = crashRiding;
  p.dying = false;
  p.deathTimer = 0;
  p.fadeOut = 0;
}

void pulseCrashStars(PlayContext& game, const Player& p) {
  game.world.crashStars.visit([&](CrashStar& s) {
    if (s.owner != p.playerNo) return;
    if (!s.shrinking) {
      s.size += 1;
      if (s.size >= 10) s.shrinking = true;
    } else {
      s.size -= 1;
      if (s.size <= 0) s.shrinking = false;
    }
  });
}

void bounceLooseWheel(Player& p) {
  if (p.crashState != crashFallen) return;
  if (!p.looseWheel.falling) {
    p.looseWheel.bob += 1;
    p.looseWheel.vel -= 1;
    if (p.looseWheel.bob >= 24) p.looseWheel.falling = true;
  } else {
    p.looseWheel.bob -= 1;
    p.looseWheel.vel += 1;
    if (p.looseWheel.bob <= -2) p.looseWheel.falling = false;
  }
  p.looseWheel.x += 4;
  // Doubled on the slopes so that the bounces follow the ground.
  if (!p.looseWheel.falling)
    p.looseWheel.y -= p.looseWheel.vel / (p.stage == stageHill ? 1.5f : 3.0f);
  else
    p.looseWheel.y += p.looseWheel.vel / (p.stage == stageDownhill ? 1.5f : 3.0f);
}

}  // namespace kivora

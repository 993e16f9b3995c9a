#include "game/crash.h"

#include "game/ground_line.h"
#include "game/lives.h"
#include "game/play_context.h"

namespace kivora {

namespace {

void throwOffWheel(PlayContext& game, Player& p) {
  p.crash.state = crashFallen;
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
  if (p.crash.state == crashThrown) {
    p.crash.timer += 1;
    if (p.crash.timer >= 20) throwOffWheel(game, p);
  }
  if (p.crash.state == crashFallen) {
    p.crash.timer += 1;
    if (p.crash.timer >= 200) p.crash.dying = true;
  }
  if (p.crash.dying) {
    p.crash.timer += 1;
    if (p.crash.timer >= 200) p.crash.fadeOut += 1;
    if (p.crash.timer >= 220) respawnPlayer(game, p);
  }
  if (p.crash.timer >= 230) takeLife(game, p);
}

void respawnPlayer(PlayContext& game, Player& p) {
  const int level = p.banner.level >= 1 && p.banner.level <= levelCount ? p.banner.level : 1;
  const bool high = p.stage == stageHighSection || p.stage == stageDownhill;
  p.camera = {float(levelBase(level)), high ? highViewY : 0, false};
  p.x = p.camera.x + 200;
  p.y = high ? highGroundY : flatGroundY;
  p.speed = 120;
  p.jumpState = poseRolling;
  p.looseWheel = {};
  p.sink.depth = 0;  // the phase stays as the sinking left it: the next one sets it
  // A bird ride or a lake flight cut short by the crash ends here: kept, it
  // would carry the new life off with its controls locked. The flight's speed
  // and phase stay as they were: the next launch sets them.
  p.birdCalled = false;
  p.onBird = false;
  p.flight.active = false;
  p.controlsLocked = false;
  const int owner = p.playerNo;
  game.world.crashStars.removeIf([owner](const CrashStar& s) { return s.owner == owner; });
}

void takeLife(PlayContext& game, Player& p) {
  if (loseLife(game, p, p.checkpointScore)) p.crash = {};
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
  if (p.crash.state != crashFallen) return;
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

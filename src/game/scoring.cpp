/*
 * Per-rider scoring and level progress: distance points each moving frame, the banner's fade-in,
 * hold and fade-out through its phase counter, and the level change that restarts that banner and
 * sets the checkpoint.
 */
#include "game/scoring.h"

#include <cmath>

#include "game/play_context.h"

namespace kivora {

void addDistanceScore(Player& p) {
  // At speed 120 a frame is worth 1 point; at 220, about 4.55.
  if (p.speed > 0) p.score += std::pow(p.speed / 120.0f, 2.5f);
}

void updateLevelBanner(PlayContext& game, Player& p) {
  if (p.banner.phase <= bannerHidden) return;
  if (p.banner.phase == bannerFadingIn) {
    p.banner.alpha += 5;
    if (p.banner.alpha >= 100) {
      p.banner.phase = bannerHeld;
      game.play(Snd::level);
    }
  }
  // Each frame in the hold moves the phase up by one until it reaches fading out.
  if (p.banner.phase > bannerFadingIn && p.banner.phase < bannerFadingOut) p.banner.phase += 1;
  if (p.banner.phase == bannerFadingOut) {
    p.banner.alpha -= 5;
    if (p.banner.alpha <= 0) p.banner.phase = bannerHidden;
  }
}

namespace {

float base(int level) { return float(levelBase(level)); }

}  // namespace

void changeLevel(Player& p) {
  int shown = 0;
  if (p.stage == stageCrossing && p.secondCrossing) {
    if (p.lane == laneFarBank) {
      // The far bank of the second crossing leads straight into the cave.
      shown = 9;
      p.camera.x = base(9);
      p.x = p.camera.x + 200;
    }
  } else {
    for (const LevelChange& change : levelChanges) {
      // The first change of this stage whose entry point the view has reached wins.
      if (change.from != p.stage || p.camera.x < float(change.enteredAt)) continue;
      shown = change.level;
      if (change.sets == LevelEntrySets::nearBank) p.lane = laneNearBank;
      if (change.sets == LevelEntrySets::secondCrossing) {
        // Level 8 is the crossing again, further along.
        p.secondCrossing = true;
        p.lane = laneNearBank;
      }
      break;
    }
  }
  // No level reached: nothing changes.
  if (shown == 0) return;
  p.stage = stageOfLevel(shown);
  p.banner.level = shown;
  p.checkpointScore = p.score;
  p.banner.alpha = 0;
  p.banner.phase = bannerFadingIn;
}

}  // namespace kivora

#include "game/scoring.h"

#include <cmath>

#include "game/play_context.h"

namespace kivora {

void addDistanceScore(Player& p) {
  if (p.speed > 0) p.score += std::pow(p.speed / 120.0f, 2.5f);
}

void updateLevelBanner(PlayContext& game, Player& p) {
  if (p.bannerPhase <= bannerHidden) return;
  if (p.bannerPhase == bannerFadingIn) {
    p.bannerAlpha += 5;
    if (p.bannerAlpha >= 100) {
      p.bannerPhase = bannerHeld;
      game.play(Snd::level);
    }
  }
  if (p.bannerPhase > bannerFadingIn && p.bannerPhase < bannerFadingOut) p.bannerPhase += 1;
  if (p.bannerPhase == bannerFadingOut) {
    p.bannerAlpha -= 5;
    if (p.bannerAlpha <= 0) p.bannerPhase = bannerHidden;
  }
}

namespace {

float base(int level) { return float(levelBase[std::size_t(level)]); }

}  // namespace

void changeLevel(Player& p) {
  int shown = 0;
  if (p.stage == stageCrossing && p.secondCrossing) {
    if (p.lane == laneFarBank) {
      // The far bank of the second crossing leads straight into the cave.
      shown = 9;
      p.camX = base(9);
      p.x = p.camX + 200;
    }
  } else {
    for (const LevelChange& change : levelChanges) {
      if (change.from != p.stage || p.camX < float(change.enteredAt)) continue;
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
  if (shown == 0) return;
  p.stage = stageOfLevel(shown);
  p.shownLevel = shown;
  p.checkpointScore = p.score;
  p.bannerAlpha = 0;
  p.bannerPhase = bannerFadingIn;
}

}  // namespace kivora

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
  switch (p.stage) {
    case stageLevel1:
      if (p.camX >= base(2)) shown = 2;
      break;
    case stageLevel2:
      if (p.camX >= base(3)) shown = 3;
      break;
    case stageCrossing:
      if (!p.secondCrossing && p.camX >= base(3) + 2048) {
        shown = 4;
        p.lane = laneNearBank;
      } else if (p.secondCrossing && p.lane == laneFarBank) {
        // The far bank of the second crossing leads straight into the cave.
        shown = 9;
        p.camX = base(9);
        p.x = p.camX + 200;
      }
      break;
    case stageHill:
      if (p.camX >= base(4) + 20209) shown = 5;
      break;
    case stageHighSection:
      if (p.camX >= base(5) + 12216) shown = 6;
      break;
    case stageDownhill:
      if (p.camX >= base(7)) shown = 7;
      break;
    case stageBoulderField:
      // Level 8 is the crossing again, further along.
      if (p.camX >= base(8)) {
        shown = 8;
        p.secondCrossing = true;
        p.lane = laneNearBank;
      }
      break;
    default:
      break;
  }
  if (shown == 0) return;
  p.stage = stageOfLevel(shown);
  p.shownLevel = shown;
  p.checkpointScore = p.score;
  p.bannerAlpha = 0;
  p.bannerPhase = bannerFadingIn;
}

}  // namespace kivora

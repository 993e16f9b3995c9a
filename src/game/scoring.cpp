#include "game/scoring.h"

#include <cmath>

#include "frame/game.h"

namespace kivora {

void addDistanceScore(Player& p) {
  if (p.speed > 0) p.score += std::pow(p.speed / 120.0f, 2.5f);
}

void updateLevelBanner(Game& game, Player& p) {
  if (p.bannerPhase <= 0) return;
  if (p.bannerPhase == 1) {
    p.bannerAlpha += 5;
    if (p.bannerAlpha >= 100) {
      p.bannerPhase = 2;
      game.play(Snd::level);
    }
  }
  if (p.bannerPhase > 1 && p.bannerPhase < 50) p.bannerPhase += 1;
  if (p.bannerPhase == 50) {
    p.bannerAlpha -= 5;
    if (p.bannerAlpha <= 0) p.bannerPhase = 0;
  }
}

namespace {

float base(int level) { return float(levelBase[std::size_t(level)]); }

}  // namespace

void changeLevel(Player& p) {
  int stage = 0;
  int shown = 0;
  switch (p.stage) {
    case 1:
      if (p.camX >= 16384) stage = 2, shown = 2;
      break;
    case 2:
      if (p.camX >= 32768) stage = 3, shown = 3;
      break;
    case 3:
      if (p.secondCrossing == 0 && p.camX >= base(3) + 2048) {
        stage = 4, shown = 4;
        p.lane = 0;
      } else if (p.secondCrossing == 1 && p.lane == 5) {
        // The far bank of the second crossing leads straight into the cave.
        stage = 9, shown = 9;
        p.camX = base(9);
        p.x = p.camX + 200;
      }
      break;
    case 4:
      if (p.camX >= base(4) + 20209) stage = 5, shown = 5;
      break;
    case 5:
      if (p.camX >= base(5) + 12216) stage = 6, shown = 6;
      break;
    case 6:
      if (p.camX >= base(7)) stage = 7, shown = 7;
      break;
    case 7:
      // Level 8 is the crossing again, further along.
      if (p.camX >= 105027) {
        stage = 3, shown = 8;
        p.secondCrossing = 1;
        p.lane = 0;
      }
      break;
    default:
      break;
  }
  if (stage == 0) return;
  p.stage = stage;
  p.shownLevel = shown;
  p.checkpointScore = p.score;
  p.bannerAlpha = 0;
  p.bannerPhase = 1;
}

}  // namespace kivora

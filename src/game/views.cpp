#include "game/views.h"

#include <cstdio>

namespace kivora {

HudLines hudLines(const HudReading& reading, int playerNo, bool twoViews) {
  char speedText[32], scoreText[40];
  std::snprintf(speedText, sizeof speedText, "Speed: %d", speedValue(reading.speed));
  std::snprintf(scoreText, sizeof scoreText, "Score: %lld", static_cast<long long>(reading.score + 0.5f));
  // Two views: the top one is player 1's, a view's height higher.
  const float shift = twoViews ? float(384 * (2 - playerNo)) : 0;
  constexpr int left = 2, speedY = 700, scoreY = 716;
  return HudLines{TextLabel{left, speedY - shift, speedText, 0, 255, 0},
                  TextLabel{left, scoreY - shift, scoreText, 0, 255, 0}};
}

int speedValue(float speed) {
  int s = int(10 + (speed - 120) * 0.7f + 0.5f);
  return s < 9 ? 0 : s;
}

void prepareViews(World& world, int playerCount) {
  const int views = playerCount == 2 ? 2 : 1;
  for (int view = 1; view <= views; ++view) {
    if (Player* p = findPlayer(world, view)) {
      world.lastViewX = p->x;
      world.shownHud.lastRead[playerIndex(view)] = readHud(*p);
      // The help shows again once a dying rider is back.
      if (p->crash.dying) p->help = helpAtStart;
    }
    world.viewX[playerIndex(view)] = world.lastViewX;
  }
}

}  // namespace kivora

#include "game/views.h"

#include <cstdio>

#include "game/world.h"

namespace kivora {

namespace {

void setLabel(TextLabel& label, const char* text, float x, float y) {
  label.text.assign(text);  // keeps the label's buffer
  label.x = x;
  label.y = y;
}

// The speed and score lines of the view's rider. Menu labels with the same
// slots are rewritten too; the game's own come later and cover them.
void updateLabels(World& world, const Player& p, int view, bool twoPlayers) {
  char speedText[32], scoreText[40];
  std::snprintf(speedText, sizeof speedText, "Speed: %d", speedValue(p.speed));
  std::snprintf(scoreText, sizeof scoreText, "Score: %lld", static_cast<long long>(p.score + 0.5f));
  const float shift = twoPlayers ? float(384 * (2 - p.playerNo)) : 0;
  const HudLabelSlots slots = hudLabelSlots(view, twoPlayers);
  world.textLabels.visit([&](TextLabel& label) {
    if (label.slot == slots.speed)
      setLabel(label, speedText, 2, 700 - shift);
    else if (label.slot == slots.score)
      setLabel(label, scoreText, 2, 716 - shift);
  });
}

}  // namespace

int speedValue(float speed) {
  int s = int(10 + (speed - 120) * 0.7f + 0.5f);
  return s < 9 ? 0 : s;
}

void prepareViews(World& world, int playerCount) {
  const int views = playerCount == 2 ? 2 : 1;
  for (int view = 1; view <= views; ++view) {
    if (Player* p = findPlayer(world, view)) {
      world.lastViewX = p->x;
      updateLabels(world, *p, view, views == 2);
      // The help shows again once a dying rider is back.
      if (p->crash.dying) p->help = helpAtStart;
    }
    world.viewX[playerIndex(view)] = world.lastViewX;
  }
}

}  // namespace kivora

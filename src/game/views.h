// What the play drawing shows that is kept in the world, brought up to date
// just before it draws (the drawing itself changes nothing): each view's x,
// what its heads-up lines read, and the help of a dying rider.
#pragma once

#include "core/text.h"
#include "game/world.h"

namespace kivora {

// Runs in every frame that draws the play views, paused or not.
void prepareViews(World& world, int playerCount);

// A view's heads-up speed and score lines, in green, in its rider's half of the screen.
struct HudLines {
  TextLabel speed;
  TextLabel score;
};
// The one place the lines are written: the HUD draws them and the state digest hashes them.
HudLines hudLines(const HudReading& reading, int playerNo, bool twoViews);
inline HudReading readHud(const Player& p) { return HudReading{p.speed, p.score}; }
// Speed 120..220 as the heads-up display shows it, 10..80; below 9 it reads 0.
int speedValue(float speed);

}  // namespace kivora

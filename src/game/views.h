// What the play drawing shows that is kept in the world, brought up to date
// just before it draws (the drawing itself changes nothing): each view's x,
// the heads-up display's speed and score lines, and the help of a dying rider.
#pragma once

namespace kivora {

struct World;

// Runs in every frame that draws the play views, paused or not.
void prepareViews(World& world, int playerCount);
// The text-label slots of a view's speed and score lines: 1 and 3 for the one
// view, the view's number and two more for each of two (the numbers are hashed
// in the recordings). Made once here for the game that fills them and the HUD
// that shows them.
struct HudLabelSlots {
  int speed;
  int score;
};
inline HudLabelSlots hudLabelSlots(int view, bool twoViews) {
  return twoViews ? HudLabelSlots{view, view + 2} : HudLabelSlots{1, 3};
}
// Speed 120..220 as the heads-up display shows it, 10..80; below 9 it reads 0.
int speedValue(float speed);

}  // namespace kivora

// What the play drawing shows that is kept in the world, brought up to date
// just before it draws (the drawing itself changes nothing): each view's x,
// the heads-up display's speed and score lines, and the help of a dying rider.
#pragma once

namespace kivora {

struct World;

// Runs in every frame that draws the play views, paused or not.
void prepareViews(World& world, int playerCount);
// Speed 120..220 as the heads-up display shows it, 10..80; below 9 it reads 0.
int speedValue(float speed);

}  // namespace kivora

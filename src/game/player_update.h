// One rider's share of the play step.
#pragma once

namespace kivora {

struct Game;
struct Player;

// Scroll, controls, scoring, the stage's set piece, level changes,
// collisions, the crash timeline and the small per-rider timers, in that order.
void updatePlayer(Game& game, Player& player);

}  // namespace kivora

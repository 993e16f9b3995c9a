// One rider's share of the play step.
#pragma once

namespace kivora {

struct PlayContext;
struct Player;

// Scroll, controls, scoring, the stage's set piece, level changes,
// collisions, the crash timeline and the small per-rider timers, in that order.
void updatePlayer(PlayContext& game, Player& player);

}  // namespace kivora

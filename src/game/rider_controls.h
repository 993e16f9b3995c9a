// The riding controls: moving within the view, speed, jump and crouch.
#pragma once

namespace kivora {

struct Game;
struct Player;

// Only while the rider is riding and its controls are not locked.
void runRiderControls(Game& game, Player& player);

}  // namespace kivora

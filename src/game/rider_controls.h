// The riding controls: moving within the view, speed, jump and crouch.
#pragma once

namespace kivora {

struct PlayContext;
struct Player;

// Only while the rider is riding and its controls are not locked.
void runRiderControls(PlayContext& game, Player& player);

}  // namespace kivora

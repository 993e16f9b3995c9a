// Building a fresh game from the level table and the menu's player count.
#pragma once

namespace kivora {

struct PlayContext;

// Empties the obstacles and players, rebuilds the world, creates the riders
// and their HUD lines, restarts the shared hazards and clears newGame.
void setUpNewGame(PlayContext& game);

}  // namespace kivora

// Building a fresh game from the level table and the menu's player count.
#pragma once

namespace kivora {

struct Game;

// Empties the obstacles and players, rebuilds the world, creates the riders
// and their HUD lines, restarts the shared hazards and clears newGame.
void setUpNewGame(Game& game);

}  // namespace kivora

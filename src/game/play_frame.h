// The play step: one simulation frame of a running game.
#pragma once

namespace kivora {

struct Game;

// Runs once per displayed frame while playing and not paused.
void playStep(Game& game);

}  // namespace kivora

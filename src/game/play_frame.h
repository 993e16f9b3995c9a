// The play step: one simulation frame of a running game.
#pragma once

#include "game/play_context.h"

namespace kivora {

// Runs once per displayed frame while playing and not paused; returns (and
// leaves in game.outcome) how the game went, for the mode machine.
PlayOutcome playStep(PlayContext& game);

}  // namespace kivora

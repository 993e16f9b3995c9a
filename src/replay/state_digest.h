// One number for the state of a running game: the mode machine, the menus with
// the key bindings and the hiscores, every record of the world lists and the
// world's shared state. Two runs that agree on it agree on everything a player
// could see or keep. Recorded runs and their replays compare it.
#pragma once

#include <cstdint>

namespace kivora {

struct Game;

std::uint64_t stateDigest(const Game& game);

}  // namespace kivora

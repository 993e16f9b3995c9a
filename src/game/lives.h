// Losing the last life.
#pragma once

namespace kivora {

struct Game;
struct Player;

// The rider has no lives left: it leaves `players` (still valid until its
// update ends); with one player the game-over sequence starts, with two the
// player is marked out.
void retirePlayer(Game& game, Player& player);

}  // namespace kivora

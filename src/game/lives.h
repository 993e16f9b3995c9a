// Losing the last life.
#pragma once

namespace kivora {

struct PlayContext;
struct Player;
struct World;

// The rider has no lives left: it leaves `players` (still valid until its
// update ends); with one player the step reports the game out of lives, with
// two the player is marked out.
void retirePlayer(PlayContext& game, Player& player);
// Both riders of a two-player game are out: the game-over sequence starts.
bool bothPlayersOut(const World& world);

}  // namespace kivora

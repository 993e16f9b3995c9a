// Losing a life, and the last one.
#pragma once

namespace kivora {

struct PlayContext;
struct Player;

// The one life loss, of a crash and of the crossing alike: the score the rider
// had is noted as its final score, a life goes, and the score becomes nine
// tenths of `cutFrom` (the score at the last level change after a crash, the
// current score in the crossing), kept as the new checkpoint. With no life
// left the rider retires (retirePlayer) and this returns false.
bool loseLife(PlayContext& game, Player& p, float cutFrom);
// The rider has no lives left: it leaves `players` (still valid until its
// update ends); with two players it is marked out. The step reports the game
// out of lives when no rider is left in it.
void retirePlayer(PlayContext& game, Player& player);

}  // namespace kivora

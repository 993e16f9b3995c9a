#include "game/lives.h"

#include "game/play_context.h"

namespace kivora {

void retirePlayer(PlayContext& game, Player& player) {
  int playerNo = player.playerNo;
  game.world.players.remove(player);
  if (game.playerCount == 2) {
    if (playerNo >= 1 && playerNo <= 2) game.world.playerOut[std::size_t(playerNo)] = true;
  } else {
    game.outcome.end = PlayOutcome::End::outOfLives;
  }
}

bool bothPlayersOut(const World& world) { return world.playerOut[1] && world.playerOut[2]; }

}  // namespace kivora

#include "game/lives.h"

#include "app/game.h"

namespace kivora {

void retirePlayer(Game& game, Player& player) {
  int playerNo = player.playerNo;
  game.world.players.remove(player);
  if (game.menu.playerCount == 2) {
    if (playerNo >= 1 && playerNo <= 2) game.world.playerOut[std::size_t(playerNo)] = 1;
  } else {
    game.frame.gameMode = modeGameOver;
    game.frame.sequenceTimer = 200;
  }
}

}  // namespace kivora

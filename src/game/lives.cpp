/*
 * Takes a life: the rounded score is kept as final, the score drops to nine tenths of cutFrom and
 * becomes the checkpoint; going below zero lives retires the rider.
 */
#include "game/lives.h"

#include "game/play_context.h"

namespace kivora {

bool loseLife(PlayContext& game, Player& p, float cutFrom) {
  if (isPlayerNo(p.playerNo)) game.world.finalScore[playerIndex(p.playerNo)] = int(p.score + 0.5f);
  p.lives -= 1;
  p.score = cutFrom * 0.9f;
  if (p.score < 0) p.score = 0;
  p.checkpointScore = p.score;
  if (p.lives < 0) {
    retirePlayer(game, p);
    return false;
  }
  return true;
}

void retirePlayer(PlayContext& game, Player& player) {
  int playerNo = player.playerNo;
  game.world.players.remove(player);
  if (game.playerCount == 2) {
    if (isPlayerNo(playerNo)) game.world.playerOut[playerIndex(playerNo)] = true;
    // With two riders the game ends only once both are out.
    if (!game.world.playerOut[playerIndex(1)] || !game.world.playerOut[playerIndex(2)]) return;
  }
  game.outcome.end = PlayOutcome::End::outOfLives;
}

}  // namespace kivora

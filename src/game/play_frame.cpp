#include "game/play_frame.h"

#include "game/dusk_clock.h"
#include "game/hazards.h"
#include "game/new_game.h"
#include "game/play_context.h"
#include "game/player_update.h"
#include "game/set_pieces.h"

namespace kivora {

namespace {

// Both players' keys are read whatever the player count; left and right
// together cancel out. A pad adds to the keys: the first pad is player 1's,
// the second player 2's, and alone any pad rides for player 1.
void readPlayerKeys(PlayContext& game) {
  World& w = game.world;
  for (std::size_t player = 1; player <= 2; ++player) {
    int padSlot = game.playerCount == 2 ? int(player) : player == 1 ? anyPad : -1;
    for (std::size_t action = 1; action <= 5; ++action) {
      bool held =
          keyHeld(game.input, game.keyBindings[player][action]) || padActionHeld(game.input, padSlot, int(action));
      w.playerInput[player][action] = held;
    }
    if (w.playerInput[player][actionLeft] && w.playerInput[player][actionRight]) {
      w.playerInput[player][actionLeft] = false;
      w.playerInput[player][actionRight] = false;
    }
  }
}

}  // namespace

PlayOutcome playStep(PlayContext& game) {
  game.outcome = PlayOutcome{};
  duskAdvance(game.world);
  if (game.world.newGame) setUpNewGame(game);
  readPlayerKeys(game);

  game.world.players.visit([&](Player& p) { updatePlayer(game, p); });

  updateTortoises(game);
  updateDinoPhase(game);
  updateRollingRocks(game);
  updateBirds(game);
  updateFallingBoulders(game);

  game.outcome.pauseAsked = keyPressed(game.input, keyEscape) || padPressed(game.input, anyPad, padStart);
  return game.outcome;
}

}  // namespace kivora

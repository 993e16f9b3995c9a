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
  for (int playerNo = 1; playerNo <= maxPlayers; ++playerNo) {
    int padSlot = game.playerCount == 2 ? playerNo : playerNo == 1 ? anyPad : -1;
    const PerAction<int>& keys = game.keyBindings[playerIndex(playerNo)];
    PerAction<bool>& in = w.playerInput[playerIndex(playerNo)];
    for (Action action : allActions)
      in[action] = keyHeld(game.input, keys[action]) || padActionHeld(game.input, padSlot, action);
    if (in[Action::left] && in[Action::right]) {
      in[Action::left] = false;
      in[Action::right] = false;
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

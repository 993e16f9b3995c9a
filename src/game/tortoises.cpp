// The four diving tortoises and the creature's rhythm, shared by every rider and both crossings.
#include "game/play_context.h"
#include "game/set_pieces.h"
#include "game/tortoise_bob.h"

namespace kivora {

void updateTortoises(PlayContext& game) {
  for (TortoiseBob& bob : game.world.tortoiseBob) {
    if (stepTortoise(bob)) bob.rate = float(game.randomInt(4, 7));
  }
}

void updateDinoPhase(PlayContext& game) {
  World& world = game.world;
  if (stepCreature(world.pieces.dinoPhase, world.pieces.dinoCounter)) {
    bool anyoneCrossing = false;
    for (const Player& p : world.players)
      if (p.stage == stageCrossing) anyoneCrossing = true;
    if (anyoneCrossing) game.play(Snd::bash);
  }
}

}  // namespace kivora

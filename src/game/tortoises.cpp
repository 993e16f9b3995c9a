// The four diving tortoises and the creature's rhythm, shared by every rider and both crossings.
#include "frame/game.h"
#include "game/set_pieces.h"

namespace kivora {

void updateTortoises(Game& game) {
  for (std::size_t t = 1; t <= 4; ++t) {
    auto& bob = game.world.tortoiseBob[t];  // 1 depth, 2 rate x 20, 3 direction
    const float rate = bob[2] / 20.0f;      // a new rate drawn at the bottom applies from the next frame
    if (bob[3] == 0) {
      bob[1] += rate;
      if (bob[1] >= 22) {
        bob[2] = float(game.platform.randomInt(4, 7));
        bob[3] = 1;
      }
    }
    if (bob[3] == 1) {
      bob[1] -= rate;
      if (bob[1] <= 0) bob[3] = 0;
    }
  }
}

void updateDinoPhase(Game& game) {
  World& world = game.world;
  world.dinoCounter += 1;
  if (world.dinoCounter >= 175 && world.dinoPhase == creatureAwake) {
    world.dinoPhase = creatureResting;
    world.dinoCounter = 0;
  } else if (world.dinoCounter >= 175 && world.dinoPhase == creatureResting) {
    world.dinoPhase = creatureAwake;
    world.dinoCounter = 0;
    bool anyoneCrossing = false;
    for (const Player& p : world.players)
      if (p.stage == stageCrossing) anyoneCrossing = true;
    if (anyoneCrossing) game.play(Snd::bash);
  }
}

}  // namespace kivora

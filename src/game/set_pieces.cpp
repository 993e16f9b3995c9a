#include "game/set_pieces.h"

#include "frame/game.h"

namespace kivora {

// Placeholders until the set pieces land.
void updateTortoises(Game&) {}
void updateDinoPhase(Game&) {}
void updateBirds(Game&) {}
void updateViewShift(Game&, Player&) {}
void runStageSection(Game&, Player&) {}

}  // namespace kivora

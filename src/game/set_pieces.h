// The course's set pieces, called from the play step at fixed places.
#pragma once

namespace kivora {

struct Game;
struct Player;

// Play-frame step 5, shared by all riders, in this order: tortoises, dinoPhase,
// (rolling rocks), birds, (falling boulders).
void updateTortoises(Game& game);
void updateDinoPhase(Game& game);
void updateBirds(Game& game);

// Player-update step 5: the split-screen view shift of the high section.
void updateViewShift(Game& game, Player& player);
// Player-update step 8: the section of the rider's stage (crossing, hill,
// high section, downhill and lake, boulder boxes, finish).
void runStageSection(Game& game, Player& player);

}  // namespace kivora

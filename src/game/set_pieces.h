// The course's set pieces, called from the play step at fixed places.
#pragma once

namespace kivora {

struct PlayContext;
struct Player;

// The shared world, moved once per play frame after every rider's update, in
// this order: tortoises, the creature's phase, (rolling rocks), birds,
// (falling boulders).
void updateTortoises(PlayContext& game);
void updateDinoPhase(PlayContext& game);
void updateBirds(PlayContext& game);

// Every frame of a rider's update, before scoring: the split-screen view
// shift of the high section.
void updateViewShift(PlayContext& game, Player& player);
// After the level banner and before the level change: the section of the
// rider's stage (crossing, hill, high section, downhill and lake, boulder
// boxes, finish).
void runStageSection(PlayContext& game, Player& player);

}  // namespace kivora

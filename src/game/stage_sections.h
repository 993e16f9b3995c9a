// The per-stage sections behind runStageSection, one file each.
#pragma once

namespace kivora {

struct PlayContext;
struct Player;
struct World;

void runCrossing(PlayContext& game, Player& player);            // levels 3 and 8
void runHill(Player& player);                                   // level 4
void runHighSection(PlayContext& game, Player& player);         // level 5: mud pit and the bird
void runDownhill(PlayContext& game, Player& player);            // level 6: downhill, lake banks, lake jump
void setBoulderBoxes(PlayContext& game, const Player& player);  // level 7
void runFinish(PlayContext& game, Player& player);              // level 9
// One frame of the heart's loop in the ending scene, run by the ending sequence before it draws.
void moveHeart(World& world);

// Mud and lake: sinks a rider in crashSinking until y reaches deathY, then
// hands it to the crash timeline at the moment of respawn.
void sinkInMud(Player& player, float deathY);

}  // namespace kivora

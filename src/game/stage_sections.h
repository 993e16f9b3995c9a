// The per-stage sections behind runStageSection, one file each.
#pragma once

namespace kivora {

struct Game;
struct Player;

void runCrossing(Game& game, Player& player);            // levels 3 and 8
void runHill(Player& player);                            // level 4
void runHighSection(Game& game, Player& player);         // level 5: mud pit and the bird
void runDownhill(Game& game, Player& player);            // level 6: downhill, lake banks, lake jump
void setBoulderBoxes(Game& game, const Player& player);  // level 7
void runFinish(Game& game, Player& player);              // level 9

// Mud and lake: sinks a rider in crashSinking until y reaches deathY, then
// hands it to the crash timeline at the moment of respawn.
void sinkInMud(Player& player, float deathY);

}  // namespace kivora

// The per-stage sections behind runStageSection, one file each.
#pragma once

namespace kivora {

struct Game;
struct Player;

void runCrossing(Game& game, Player& player);            // stage 3 (levels 3 and 8)
void runHill(Player& player);                            // stage 4
void runHighSection(Game& game, Player& player);         // stage 5: mud pit and the bird
void runDownhill(Game& game, Player& player);            // stage 6: downhill, lake banks, lake jump
void setBoulderBoxes(Game& game, const Player& player);  // stage 7
void runFinish(Game& game, Player& player);              // stage 9

// Mud and lake: sinks a rider in crashState 11 until y reaches deathY, then
// hands it to the crash timeline at the moment of respawn.
void sinkInMud(Player& player, float deathY);

}  // namespace kivora

// Points for distance, the level banner and the passage from level to level.
#pragma once

namespace kivora {

struct PlayContext;
struct Player;

// Faster riding earns more than proportionally: (speed / 120) ^ 2.5 a frame.
void addDistanceScore(Player& player);
// Fades the banner in, holds it, fades it out; "level.wav" when it is full.
void updateLevelBanner(PlayContext& game, Player& player);
// Moves the rider to the next stage once its view (not the rider) passes the
// level's end; takes the checkpoint and restarts the banner.
void changeLevel(Player& player);

}  // namespace kivora

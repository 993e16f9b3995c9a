// What follows a hit: the fall, the loose wheel and stars, the fade, the
// respawn at the start of the level and the life it costs.
#pragma once

namespace kivora {

struct PlayContext;
struct Player;

// Advances deathTimer through the fall (to 20), the lying (to 200) and the
// dying (fade from 200, respawn from 220, the life is taken at 230).
void runCrashTimeline(PlayContext& game, Player& player);
// Back to the start of the level shown, riding at 120.
void respawnPlayer(PlayContext& game, Player& player);
// Takes one life and falls back to 90 % of the checkpoint; out of lives,
// the rider leaves the game.
void takeLife(PlayContext& game, Player& player);
void pulseCrashStars(PlayContext& game, const Player& player);
void bounceLooseWheel(Player& player);

}  // namespace kivora

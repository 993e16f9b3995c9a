// What the play step works on, handed in by the main loop: the world it
// changes (its random generator too, drawn from through randomInt), this
// frame's input, the menus' settings, and the platform for the sounds. The step reports how the game went; the mode
// machine acts on that.
#pragma once

#include "core/assets.h"
#include "core/input.h"
#include "game/world.h"
#include "platform/platform.h"

namespace kivora {

// What a play step ended in.
struct PlayOutcome {
  enum class End { none, outOfLives, finished };
  // The last end reached in the step: the only rider of a one-player game, or
  // the second of two, ran out of lives, or a rider passed the finish.
  End end = End::none;
  int winner = 0;           // the rider that passed the finish (the last, when both did)
  bool pauseAsked = false;  // Escape or a pad's Start was pressed
};

struct PlayContext {
  Platform& platform;
  const Assets& assets;
  World& world;
  const InputState& input;
  const KeyBindings& keyBindings;
  int playerCount;  // as the main menu set it: 2 plays two riders, anything else one
  PlayOutcome outcome;

  void play(Snd s) { platform.playWave(assets[s]); }
  // The game's one random draw (uniform, both ends included): the world's generator.
  int randomInt(int low, int high) { return world.random.randomInt(low, high); }
};

}  // namespace kivora

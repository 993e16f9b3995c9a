// What the menu frame works on, handed in by the main loop: the menus' own
// state with their text lines, this frame's input, the last game's final scores
// and the platform. The frame reports a started game; the mode machine acts on it.
// The screens' drawing gets a MenuView of the same state, read-only.
#pragma once

#include <array>

#include "core/assets.h"
#include "core/input.h"
#include "menus/menu_state.h"
#include "platform/platform.h"

namespace kivora {

struct MenuView {
  Platform& platform;
  const Assets& assets;
  const MenuState& menu;
  const InputState& input;

  int pic(Pic p) const { return assets[p]; }
};

struct MenuContext {
  Platform& platform;
  const Assets& assets;
  MenuState& menu;
  InputState& input;  // pads move the pointer; a screen change drops the frame's presses
  const std::array<int, maxPlayers>& finalScore;  // by playerIndex, tested by the hiscore screen
  bool startRequested = false;                    // START was clicked: a new game begins

  int pic(Pic p) const { return assets[p]; }
  void play(Snd s) { platform.playWave(assets[s]); }
  MenuView view() const { return MenuView{platform, assets, menu, input}; }
};

}  // namespace kivora

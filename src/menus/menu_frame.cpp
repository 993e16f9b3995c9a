#include "menus/menu_frame.h"

#include "frame/game.h"
#include "frame/main_loop.h"

namespace kivora {

// Placeholder until the menus land: starts a one-player game at once.
void menuFrame(Game& game) {
  if (game.menu.playerCount == 0) game.menu.playerCount = 1;
  if (game.menu.timeOfDay == 0) game.menu.timeOfDay = 1;
  game.frame.gameMode = modePlaying;
  game.world.newGame = 1;
  finishFrame(game);
}

void setDefaultKeyBindings(MenuState& menu) {
  menu.keyBindings[1] = {0, 37, 39, 38, 40, 163};
  menu.keyBindings[2] = {0, 83, 70, 69, 68, 81};
}

void setDefaultHiscores(MenuState& menu) {
  for (int row = 1; row <= 9; ++row) {
    menu.hiscoreTable[std::size_t(row)][1] = "EMPTY";
    menu.hiscoreTable[std::size_t(row)][2] = "0";
  }
}

}  // namespace kivora

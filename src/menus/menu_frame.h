// The menu frame and its three screens: main menu, key configuration, hiscores.
#pragma once

namespace kivora {

struct MenuContext;
struct MenuState;

// One menu frame (run while the game is in the menus): file loading on the first frame,
// screen dispatch, title, pointer. True when the frame is to be presented:
// false in a frame in which the screen changed. START sets
// game.startRequested; EXIT and Escape set menu.exitRequested.
bool menuFrame(MenuContext& game);
void setDefaultKeyBindings(MenuState& menu);
void setDefaultHiscores(MenuState& menu);

}  // namespace kivora

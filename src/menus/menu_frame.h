// The menu frame and its three screens: main menu, key configuration, hiscores.
#pragma once

namespace kivora {

struct Game;
struct MenuState;

// One menu frame (run while gameMode is 0): file loading on the first frame,
// screen dispatch, title, pointer, present unless the screen changed.
void menuFrame(Game& game);
void setDefaultKeyBindings(MenuState& menu);
void setDefaultHiscores(MenuState& menu);

}  // namespace kivora

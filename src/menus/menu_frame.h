// The menu frame and its three screens: main menu, key configuration, hiscores.
#pragma once

namespace kivora {

struct Game;
struct MenuState;

// One menu frame (run while gameMode is 0): file loading on the first frame,
// screen dispatch, title, pointer. True when the frame is to be presented:
// false in a frame in which the screen changed.
bool menuFrame(Game& game);
void setDefaultKeyBindings(MenuState& menu);
void setDefaultHiscores(MenuState& menu);

}  // namespace kivora

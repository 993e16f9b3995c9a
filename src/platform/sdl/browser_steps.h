// The browser build's main loop: the page's animation steps drive the game.
#pragma once

#include <functional>

namespace kivora {

// Returns at once; from then on each animation step that finds a game frame due
// (60 a second, whatever the screen's rate) calls `frame`, which runs one
// displayed frame and says whether the program goes on. When it says no,
// `finish` runs (it closes the game and gives the exit code) and the page is
// told, so it can offer another go instead of a dead canvas.
void runBrowserSteps(std::function<bool()> frame, std::function<int()> finish);

}  // namespace kivora

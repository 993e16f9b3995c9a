// The start-up launcher: pick the back end and the picture set, run or leave.
#pragma once

#include <string>

namespace kivora {

struct Game;

// What the launcher decided so far; the launcher keeps it in FrameState::launchChoice.
enum class LauncherResult { running, run, leave };

// One launcher frame (input, buttons, drawing, present). False when the window was closed.
bool launcherFrame(Game& game);
// One launcher frame and what it decided: go on, run the game (backEnd and
// gfxSet chosen) or leave (the Exit button, Escape, the window closed).
LauncherResult launcherStep(Game& game);
// Loads the launcher pictures and the click sound; false with a message
// naming the file in `error` when one cannot be loaded.
bool loadLauncherAssets(Game& game, std::string& error);

}  // namespace kivora

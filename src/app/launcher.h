// The start-up launcher: pick the back end and the picture set, run or leave.
#pragma once

#include <string>

namespace kivora {

struct Game;

enum class LauncherResult { run, leave, failed };

// Loads the launcher's pictures and runs its frames until the player runs the
// game (backEnd and gfxSet chosen) or leaves. `failed` with a message in `error`
// when a launcher picture or sound cannot be loaded.
LauncherResult runLauncher(Game& game, std::string& error);
// One launcher frame (input, buttons, drawing, present). False when the window was closed.
bool launcherFrame(Game& game);
// Loads the launcher pictures and the click sound.
bool loadLauncherAssets(Game& game, std::string& error);

}  // namespace kivora

// Start-up, the main loop and its mode machine.
#pragma once

#include <string>

namespace kivora {

struct Game;

// Steps after the launcher chose "run": opens the game display, shows the
// loading screen, loads every asset, fills the start-up tables and reads the
// level files. False with a message in `error` when the game cannot start.
bool startGame(Game& game, std::string& error);
// Fills the start-up tables (key bindings, hiscores, key names) without a display.
void fillStartupTables(Game& game);
// One main-loop iteration (one displayed frame). False when the program ends.
bool runFrame(Game& game);
// The play step, and the mode machine acting on how it went (the ending or
// game-over sequence, the pause screen).
void runPlayStep(Game& game);
// The views brought up to date (with the two-player game-over test), the play
// drawing of every view, and the end of its frame, unpresented while paused.
void showPlayFrame(Game& game);

// How a drawing block's frame ends.
struct FrameEnd {
  // False: the frame is drawn on (the FPS overlay too) but neither shown nor
  // cleared; the next block draws over it (a menu frame that changed screen,
  // the play drawing under the pause screen).
  bool present = true;
  // A split-screen play frame: both halves are cleared, each in its own viewport.
  bool twoViews = false;
};
// The one end of every drawing block, the launcher's and the loading screen's
// included: the FPS overlay if on, then present and clear.
void endFrame(Game& game, FrameEnd end = {});

}  // namespace kivora

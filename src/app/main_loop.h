// Start-up, the main loop and its mode machine.
#pragma once

#include <string>

namespace kivora {

struct Game;

// The whole program from the launcher to the end; returns the exit code.
int runProgram(Game& game);
// Steps after the launcher chose "run": opens the game display, loads every
// asset, fills the start-up tables and reads the level files. False with a
// message in `error` when the game cannot start.
bool startGame(Game& game, std::string& error);
// Fills the start-up tables (key bindings, hiscores, key names) without a display.
void fillStartupTables(Game& game);
// One main-loop iteration (one displayed frame). False when the program ends.
bool runFrame(Game& game);
// Frames until the program ends (or, replaying, until the recording does).
void runMainLoop(Game& game);
// The FPS overlay, drawn last before a present when it is switched on.
void drawFpsOverlay(Game& game);
// The tail of a drawing block: the FPS overlay if on, present, clear.
void finishFrame(Game& game);

}  // namespace kivora

// The whole program as a value that runs one displayed frame at a time: the
// launcher, the loading screen, then the main loop. The desktop runs it with
// `while (stepProgram(p)) {}`; a browser calls stepProgram once per animation
// frame, since it may not block.
#pragma once

#include <string>

namespace kivora {

struct Game;

struct Program {
  enum class Stage {
    openLauncher,  // the launcher window is not open yet
    launcher,      // launcher frames until the player runs the game or leaves
    loading,       // the game display opens and the loading screen shows while everything loads
    running,       // main-loop frames
    ended,
  };
  explicit Program(Game& game, Stage first = Stage::openLauncher) : game(game), stage(first) {}
  Game& game;
  Stage stage;
  int exitCode = 0;
  std::string error;   // why the program could not go on
  bool quiet = false;  // leaves the error unprinted (a replay reports it itself)
};

// Runs one displayed frame of whatever the program is doing. False once the
// program has ended, with its exit code in program.exitCode. With a tape the
// main loop also ends when a replay has no frame left.
bool stepProgram(Program& program);

// The whole program from the launcher to the end; returns the exit code.
int runProgram(Game& game);

}  // namespace kivora

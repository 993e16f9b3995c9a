/*
 * Drives the program as a stage machine over Program. stepProgram does one displayed frame of work
 * for the current stage and moves the stage forward from openLauncher through launcher, loading
 * and running to ended. runProgram loops it until it returns false. Failures go through fail,
 * which sets exit code 1; normal ends go through end; with a tape, running frames report each
 * result and stop when the tape wants no more.
 */
#include "app/program.h"

#include <cstdio>

#include "app/game.h"
#include "app/launcher.h"
#include "app/main_loop.h"
#include "replay/run_tape.h"

namespace kivora {

namespace {

// Always returns false, so callers can return fail(...) straight out of stepProgram.
bool fail(Program& program, std::string error) {
  program.error = std::move(error);
  program.exitCode = 1;
  program.stage = Program::Stage::ended;
  if (!program.quiet) std::fprintf(stderr, "kivora: %s\n", program.error.c_str());
  return false;
}

bool end(Program& program, int exitCode) {
  program.exitCode = exitCode;
  program.stage = Program::Stage::ended;
  return false;
}

// Centres the window on the desktop rectangle and puts the pointer at the window's centre.
// launchChoice is reset so each launcher starts undecided.
bool openLauncher(Program& program) {
  Game& game = program.game;
  Platform& platform = game.platform;
  if (!platform.selectBackEnd(1) || !platform.openDisplay(640, 480, 0, -1))
    return fail(program, "cannot open the launcher window: " + platform.lastError());
  platform.setWindowTitle("Kivora - Startup menu");
  Rect desktop = platform.desktopRect();
  platform.moveWindow((desktop.x + desktop.w) / 2 - 320, (desktop.y + desktop.h) / 2 - 240);
  platform.movePointer(320, 240);
  std::string error;
  if (!loadLauncherAssets(game, error)) return fail(program, error);
  game.frame.launchChoice = LauncherResult::running;
  return true;
}

bool runningFrame(Program& program) {
  Game& game = program.game;
  // The tape is tested both before and after the frame. A replay with no frames left plays none,
  // and one whose last frame just played ends now rather than on the next step.
  if (game.tape && !game.tape->wantsFrame()) return end(program, 0);
  bool more = runFrame(game);
  if (game.tape) game.tape->frameDone(frameResult(game));
  if (!more || (game.tape && !game.tape->wantsFrame())) return end(program, 0);
  return true;
}

}  // namespace

bool stepProgram(Program& program) {
  switch (program.stage) {
    case Program::Stage::openLauncher:
      if (!openLauncher(program)) return false;
      program.stage = Program::Stage::launcher;
      // Falls through so the first launcher frame runs in the same step that opened the window.
      [[fallthrough]];
    case Program::Stage::launcher:
      switch (launcherStep(program.game)) {
        case LauncherResult::running:
          return true;
        case LauncherResult::leave:
          return end(program, 0);
        case LauncherResult::run:
          program.stage = Program::Stage::loading;
          return true;
      }
      return true;
    case Program::Stage::loading: {
      std::string error;
      if (!startGame(program.game, error)) return fail(program, error);
      program.stage = Program::Stage::running;
      return true;
    }
    case Program::Stage::running:
      return runningFrame(program);
    case Program::Stage::ended:
      return false;
  }
  return false;
}

int runProgram(Game& game) {
  Program program(game);
  while (stepProgram(program)) {
  }
  return program.exitCode;
}

}  // namespace kivora

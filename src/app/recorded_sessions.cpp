#include "app/recorded_sessions.h"

#include <cstdio>

#include "app/game.h"
#include "app/program.h"
#include "platform/headless/headless_platform.h"
#include "replay/run_tape.h"

namespace kivora {

int recordProgram(Game& game, const std::string& path) {
  RunRecorder recorder;
  game.tape = &recorder;
  int code = runProgram(game);
  game.tape = nullptr;
  if (!recorder.started()) {
    std::fprintf(stderr, "kivora: nothing recorded: the game was not started\n");
    return code;
  }
  std::string error;
  // The destination was checked at start; a disk that filled meanwhile can still fail it.
  if (!writeRecordingFile(path, recorder.run(), error)) {
    std::fprintf(stderr, "kivora: %s\n", error.c_str());
    return code == 0 ? 1 : code;
  }
  return code;
}

ReplayOutcome replayRun(Game& game, const RecordedRun& run) {
  ReplayOutcome outcome;
  outcome.recordedFrames = run.frameCount;
  RunReplayer replayer(run);
  game.tape = &replayer;
  game.platform.files().setThrowaway();
  game.frame.gfxSet = run.gfxSet;
  Program program(game, Program::Stage::loading);
  program.quiet = true;  // the outcome carries the error
  while (stepProgram(program)) {
  }
  outcome.error = program.error;
  game.tape = nullptr;
  outcome.frames = replayer.framesPlayed();
  outcome.score1 = game.world.finalScore[playerIndex(1)];
  outcome.score2 = game.world.finalScore[playerIndex(2)];
  outcome.digest = replayer.lastDigest();
  outcome.firstDifference = replayer.firstDifference();
  outcome.difference = replayer.difference();
  if (outcome.error.empty() && outcome.firstDifference == 0 && outcome.frames < run.frameCount) {
    outcome.firstDifference = outcome.frames;
    outcome.difference = "the game ended there; the recording holds " + std::to_string(run.frameCount) + " frames";
  }
  return outcome;
}

ReplayOutcome replayHeadless(const RecordedRun& run, const std::string& dataRoot) {
  ReplayFolder folder(run, dataRoot);
  if (!folder.ready()) {
    ReplayOutcome outcome;
    outcome.error = folder.error();
    return outcome;
  }
  HeadlessPlatform platform(folder.root(), dataRoot);
  platform.recording = false;
  Game game(platform);
  return replayRun(game, run);
}

}  // namespace kivora

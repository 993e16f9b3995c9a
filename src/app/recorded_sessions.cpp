/*
 * Wires the run tapes into Program. recordProgram runs the normal program with a RunRecorder as
 * game.tape and writes out what it gathered. SteppedReplay starts a Program at the loading stage
 * with a RunReplayer as the tape, and a run of one game is placed at its main menu by startFromRun
 * right after loading. replayRun and replayHeadless loop step() and read the outcome; the headless
 * one runs on a HeadlessPlatform rooted in a ReplayFolder.
 */
#include "app/recorded_sessions.h"

#include <cstdio>

#include "app/game.h"
#include "app/main_loop.h"
#include "app/program.h"
#include "platform/headless/headless_platform.h"
#include "replay/run_tape.h"

namespace kivora {

// The tape pointer is cleared after the run, so game no longer points at this local recorder once
// the function returns.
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
    // A failed write turns a clean exit into 1 but keeps any other exit code.
    return code == 0 ? 1 : code;
  }
  return code;
}

void startFromRun(Game& game, const GameRunStart& start) {
  game.menu.playerCount = start.playerCount;
  game.menu.timeOfDay = start.timeOfDay;
  // Skips the generator past randomDraws draws, the count frameResult took from random.draws(), so
  // the random sequence goes on from where the recorded game left it.
  game.world.random.skip(start.randomDraws);
  game.world.boulderSlots = start.boulderSlots;
  game.world.boulderBoxA = start.boulderBoxA;
  game.world.boulderBoxB = start.boulderBoxB;
  game.world.heartX = start.heartX;
  game.world.heartY = start.heartY;
  game.world.heartAngle = start.heartAngle;
  // Applies the input held before the game, then flushes presses so a key already down does not
  // count as a new press in the first frame.
  applyInput(game.input, start.inputBefore);
  flushPresses(game.input);
}

SteppedReplay::SteppedReplay(Game& game, const RecordedRun& run)
    : game_(game), run_(run), replayer_(run), program_(game, Program::Stage::loading) {
  game.tape = &replayer_;
  // The replay starts at the loading stage with the recorded picture set, so no launcher frames
  // are played.
  game.platform.files().setThrowaway();
  game.frame.gfxSet = run.gfxSet;
  program_.quiet = true;  // the outcome carries the error
}

SteppedReplay::~SteppedReplay() {
  // Detaches only when the tape still points at this replayer.
  if (game_.tape == &replayer_) game_.tape = nullptr;
}

bool SteppedReplay::step() {
  // The stage is read before stepping, since stepProgram moves it to running on a successful load.
  // startFromRun therefore runs exactly once, after startGame has seeded the generator and filled
  // the tables.
  bool loading = program_.stage == Program::Stage::loading;
  bool more = stepProgram(program_);
  // Loaded: a run of one game goes on from the main menu its game started from.
  if (more && loading && run_.game) startFromRun(game_, *run_.game);
  return more;
}

ReplayOutcome SteppedReplay::outcome() const {
  ReplayOutcome outcome;
  outcome.recordedFrames = run_.frameCount;
  outcome.error = program_.error;
  outcome.frames = replayer_.framesPlayed();
  outcome.score1 = game_.world.finalScore[playerIndex(1)];
  outcome.score2 = game_.world.finalScore[playerIndex(2)];
  outcome.digest = replayer_.lastDigest();
  outcome.firstDifference = replayer_.firstDifference();
  outcome.difference = replayer_.difference();
  // A replay that stopped early with no error and no mismatch is reported as a difference where it
  // stopped. For example, 300 of 500 recorded frames gives firstDifference 300, since 0 means
  // none.
  if (outcome.error.empty() && outcome.firstDifference == 0 && outcome.frames < run_.frameCount) {
    outcome.firstDifference = outcome.frames;
    outcome.difference = "the game ended there; the recording holds " + std::to_string(run_.frameCount) + " frames";
  }
  return outcome;
}

ReplayOutcome replayRun(Game& game, const RecordedRun& run) {
  SteppedReplay replay(game, run);
  while (replay.step()) {
  }
  return replay.outcome();
}

ReplayOutcome replayHeadless(const RecordedRun& run, const std::string& dataRoot) {
  ReplayFolder folder(run, dataRoot);
  // A folder that cannot be prepared gives an outcome carrying only its error.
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

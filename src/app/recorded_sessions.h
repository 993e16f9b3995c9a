// The programs behind --record and --replay: a session played and written to a
// file, and a recording played again in the window or headless. Both run the
// program through the same stepping as plain play.
#pragma once

#include <string>

#include "app/program.h"
#include "replay/recorded_runs.h"
#include "replay/run_tape.h"

namespace kivora {

struct Game;

// Plays the whole program, launcher first, and writes the session to `path`.
int recordProgram(Game& game, const std::string& path);
// Replays on `game`, whose platform keeps its files in a ReplayFolder.
ReplayOutcome replayRun(Game& game, const RecordedRun& run);

// The same one displayed frame at a time, for a caller that may not block (the
// browser). A whole session starts at the loading screen; the run of one game
// at the main menu as that game found it.
class SteppedReplay {
 public:
  SteppedReplay(Game& game, const RecordedRun& run);
  ~SteppedReplay();
  SteppedReplay(const SteppedReplay&) = delete;
  SteppedReplay& operator=(const SteppedReplay&) = delete;
  // One displayed frame; false once the replay is over.
  bool step();
  ReplayOutcome outcome() const;

 private:
  Game& game_;
  const RecordedRun& run_;
  RunReplayer replayer_;
  Program program_;
};

// The main menu a run of one game starts from: what the game depended on, from the run's header.
void startFromRun(Game& game, const GameRunStart& start);
// On the headless platform as fast as possible, pictures and sounds from dataRoot\data.
ReplayOutcome replayHeadless(const RecordedRun& run, const std::string& dataRoot);

}  // namespace kivora

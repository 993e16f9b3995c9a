// The programs behind --record and --replay: a session played and written to a
// file, and a recording played again in the window or headless. Both run the
// program through the same stepping as plain play.
#pragma once

#include <string>

#include "replay/recorded_runs.h"

namespace kivora {

struct Game;

// Plays the whole program, launcher first, and writes the session to `path`.
int recordProgram(Game& game, const std::string& path);
// Replays on `game`, whose platform keeps its files in a ReplayFolder.
ReplayOutcome replayRun(Game& game, const RecordedRun& run);
// On the headless platform as fast as possible, pictures and sounds from dataRoot\data.
ReplayOutcome replayHeadless(const RecordedRun& run, const std::string& dataRoot);

}  // namespace kivora

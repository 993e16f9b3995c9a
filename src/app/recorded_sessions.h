// The programs behind --record and --replay: a session played and written to a
// file, and a recording played again in the window or headless. Both run the
// program through the same stepping as plain play.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "replay/recorded_runs.h"

namespace kivora {

struct Game;
class RunTape;

// Plays the whole program, launcher first, and writes the session to `path`.
int recordProgram(Game& game, const std::string& path);
// A tape put around the replaying one, to watch the game frame by frame.
using ReplayWatch = std::function<std::unique_ptr<RunTape>(Game&, RunTape& replay)>;

// Replays on `game`, whose platform keeps its files in a ReplayFolder.
ReplayOutcome replayRun(Game& game, const RecordedRun& run, const ReplayWatch& watch = {});
// On the headless platform as fast as possible, pictures and sounds from dataRoot\data.
ReplayOutcome replayHeadless(const RecordedRun& run, const std::string& dataRoot, const ReplayWatch& watch = {});

}  // namespace kivora

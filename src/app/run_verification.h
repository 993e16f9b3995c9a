// A submitted run judged by the game's own code: replayed headless from the
// recording's bytes, it tells the hiscore entries the replay itself reached,
// never what the file claims.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/time_of_day.h"

namespace kivora {

// A name typed into the hiscore table during the replay.
struct ReachedEntry {
  std::string name;  // Latin-1, as the game keeps it
  int score = 0;
  int playerCount = 1;
  int gfxSet = 1;
  TimeOfDay timeOfDay = TimeOfDay::day;
};

struct RunVerification {
  std::string refusal;  // empty when the run stands
  std::int64_t frames = 0;
  std::uint64_t digest = 0;  // of the state after the last frame
  std::vector<ReachedEntry> entries;
};

// Reads, replays and judges the run; pictures, sounds and levels come from dataRoot\data.
// Refused: a damaged file, a replay that parts from the recording's digests, no entry reached.
RunVerification verifyRun(const std::string& bytes, const std::string& dataRoot);

}  // namespace kivora

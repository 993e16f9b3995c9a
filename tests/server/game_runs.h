// Runs of real games as the server takes them, cut from one session played
// headless as a person would: one-player games, each ended with a name typed
// (RUN1, RUN2, ...), then in the same session a two-player game in the evening
// with both names typed (ONE, TWO 2).
#pragma once

#include <string>
#include <vector>

namespace kivora::test {

struct PlayedRuns {
  std::vector<std::string> onePlayer;  // the run files' bytes
  std::vector<int> onePlayerScores;    // the scores those games ended on
  std::string twoPlayers;
  int twoPlayerScores[2] = {0, 0};
};

// Played once per test program; empty runs when the session went astray (the test says so).
const PlayedRuns& playedRuns();

// The autopilot riding the whole course alone, then AUTO ONE typed: the longest run a game makes;
// and the short game played after it in the same session (AFTER), which starts where the ending left.
struct WholeCourseRuns {
  std::string wholeCourse, after;
};
const WholeCourseRuns& wholeCourseRuns();

}  // namespace kivora::test

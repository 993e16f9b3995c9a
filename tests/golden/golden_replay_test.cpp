// The golden runs: recordings of whole sessions replayed through the game as it
// is now. Any change of behaviour shows here with the first frame whose state
// differs from the recording. After a deliberate change, record them again:
// cmake --build build --target golden_runs
#include <gtest/gtest.h>

#include "app/recorded_sessions.h"
#include "support/test_game.h"

namespace kivora::test {
namespace {

class GoldenRun : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenRun, ReplaysToTheRecordedState) {
  std::string path = std::string(KIVORA_SOURCE_DIR) + "/tests/golden/" + GetParam();
  RecordedRun run;
  std::string error;
  ASSERT_TRUE(readRecordingFile(path, run, error)) << error;
  ReplayOutcome outcome = replayHeadless(run, buildDir());
  ASSERT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.firstDifference, 0) << GetParam() << " differs from its recording at frame "
                                        << outcome.firstDifference << ": " << outcome.difference
                                        << "\n(after a deliberate change: cmake --build build --target golden_runs)";
  EXPECT_EQ(outcome.frames, run.frameCount);
  EXPECT_EQ(outcome.digest, run.finalDigest);
  EXPECT_EQ(outcome.score1, run.finalScore1);
  EXPECT_EQ(outcome.score2, run.finalScore2);
}

INSTANTIATE_TEST_SUITE_P(Recordings, GoldenRun,
                         ::testing::Values("one_player.krec", "two_players.krec", "menus_session.krec"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace kivora::test

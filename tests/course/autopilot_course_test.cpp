// Whole games on the real level files, driven by the autopilot through the
// bound keys only, from the first frame to the hiscore screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/autopilot.h"
#include "support/test_game.h"

namespace kivora::test {
namespace {

struct Outcome {
  bool reachedEnding = false;
  bool gameOver = false;
  int frames = 0;
  int winner = 0;
  std::array<int, 3> livesAtFinish{-1, -1, -1};
  std::array<float, 3> scoreAtFinish{};
  std::string mishaps;  // every crash or sinking, for the failure message
};

// Plays one game to its end; `game` is left on whatever screen follows.
Outcome playCourse(TestGame& t, int players, std::uint32_t seed, float cruise, float cruise2 = 0) {
  t.useRealLevels();
  t.start();
  t.platform.recording = false;
  Game& game = t.game;
  game.menu.playerCount = players;
  game.frame.gameMode = modePlaying;
  game.world.newGame = true;
  t.game.world.random.seed(seed);
  Autopilot pilot(game, t.platform, cruise);
  if (cruise2 > 0) pilot.setCruiseSpeed(2, cruise2);

  Outcome out;
  std::array<CrashState, 3> crashState{};
  for (int frame = 0; frame < 60000; ++frame) {
    pilot.steer();
    t.frames(1);
    ++out.frames;
    for (const Player& p : game.world.players) {
      const std::size_t n = std::size_t(p.playerNo);
      if (p.crash.state != crashRiding && crashState[n] == crashRiding) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "  frame %d: player %d, stage %d, x %.1f, crashState %d, lane %d, lives %d\n",
                      frame, p.playerNo, int(p.stage), double(p.x), int(p.crash.state), p.lane, p.lives);
        out.mishaps += buf;
        for (const WorldObject& o : game.world.worldObjects)
          if (o.x > p.x - 300 && o.x < p.x + 300) {
            std::snprintf(
                buf, sizeof buf,
                "    near: kind %d at (%.1f, %.1f), fade %d; rider y %.1f, pose %d/%d, cooldown %d, speed %.0f\n",
                int(o.kind), double(o.x), double(o.y), o.fade, double(p.y), int(p.jumpState), p.jumpTimer,
                p.jumpCooldown, double(p.speed));
            out.mishaps += buf;
          }
      }
      crashState[n] = p.crash.state;
    }
    if (game.frame.gameMode == modeEnding && !out.reachedEnding) {
      out.reachedEnding = true;
      out.winner = game.frame.winner;
      for (const Player& p : game.world.players) {
        out.livesAtFinish[std::size_t(p.playerNo)] = p.lives;
        out.scoreAtFinish[std::size_t(p.playerNo)] = p.score;
      }
    }
    if (game.frame.gameMode == modeGameOver) out.gameOver = true;
    if (game.frame.gameMode == modeMenus) break;
  }
  return out;
}

TEST(AutopilotCourse, OnePlayerFinishesFromManySeeds) {
  const struct {
    std::uint32_t seed;
    float cruise;
  } runs[] = {{1, 220}, {77, 220}, {2024, 210}, {31337, 220}, {987654321, 205}};
  for (const auto& run : runs) {
    TestGame t;
    Outcome out = playCourse(t, 1, run.seed, run.cruise);
    SCOPED_TRACE("seed " + std::to_string(run.seed));
    ASSERT_TRUE(out.reachedEnding) << "after " << out.frames << " frames; mishaps:\n" << out.mishaps;
    EXPECT_FALSE(out.gameOver);
    EXPECT_EQ(out.winner, 1);
    EXPECT_GE(out.livesAtFinish[1], 0);
    // The crossings, the bird, the lake and the finish pay 14000 on their own.
    EXPECT_GT(out.scoreAtFinish[1], 14000);
    // After the ending: the hiscore screen, waiting to test the final score.
    EXPECT_EQ(t.game.frame.gameMode, modeMenus);
    EXPECT_EQ(t.game.menu.menuScreen, screenHiscores);
    EXPECT_TRUE(t.game.menu.scoreCheckPending);
    EXPECT_EQ(t.game.world.finalScore[playerIndex(1)], int(out.scoreAtFinish[1] + 0.5f));
    std::printf("seed %u at %.0f: %d frames, score %.0f, lives left %d\n%s", run.seed, double(run.cruise), out.frames,
                double(out.scoreAtFinish[1]), out.livesAtFinish[1], out.mishaps.c_str());
  }
}

TEST(AutopilotCourse, TwoPlayersBothDrivenReachTheFinish) {
  TestGame t;
  // Different speeds keep the two riders apart along the course.
  Outcome out = playCourse(t, 2, 4242, 220, 200);
  ASSERT_TRUE(out.reachedEnding) << "after " << out.frames << " frames; mishaps:\n" << out.mishaps;
  EXPECT_FALSE(out.gameOver);
  // Both riders were still in the game when one of them finished.
  EXPECT_GE(out.livesAtFinish[1], 0);
  EXPECT_GE(out.livesAtFinish[2], 0);
  EXPECT_TRUE(out.winner == 1 || out.winner == 2);
  EXPECT_EQ(t.game.frame.gameMode, modeMenus);
  EXPECT_EQ(t.game.menu.menuScreen, screenHiscores);
  EXPECT_TRUE(t.game.menu.scoreCheckPending);
  for (int n = 1; n <= 2; ++n)
    EXPECT_EQ(t.game.world.finalScore[playerIndex(n)], int(out.scoreAtFinish[std::size_t(n)] + 0.5f));
  std::printf("two players: %d frames, winner %d, scores %.0f / %.0f\n%s", out.frames, out.winner,
              double(out.scoreAtFinish[1]), double(out.scoreAtFinish[2]), out.mishaps.c_str());
}

}  // namespace
}  // namespace kivora::test

/*
 * Tests for the finish line on level 9. The first test calls runStageSection directly with a
 * PlayContext, so it sees the outcome the set piece reports before the mode machine acts on it.
 * The second runs whole frames with two riders and checks that the game switches to the ending for
 * both.
 */
#include <gtest/gtest.h>

#include "game/set_pieces.h"
#include "riding_game.h"

namespace kivora {
namespace {

TEST(Finish, PassingTheLineWinsTheGameAndSetsUpTheEnding) {
  // A rider exactly on finishX has not passed the line; half a pixel beyond it has.
  for (float x : {finishX, finishX + 0.5f}) {
    SCOPED_TRACE(x);
    test::RidingGame g;
    Player& p = g.place(1, stageCave, 9, x - 500, 500, 120);
    p.score = 2000;
    p.y = 540;
    PlayContext play = playContext(g.game);
    runStageSection(play, p);
    // The section sets y to 510 whether or not the rider has finished.
    EXPECT_EQ(p.y, 510);
    const bool won = x > finishX;
    EXPECT_EQ(play.outcome.end, won ? PlayOutcome::End::finished : PlayOutcome::End::none);
    EXPECT_EQ(g.game.frame.gameMode, modePlaying) << "the mode machine acts on the outcome, not the set piece";
    // Finishing adds a 10000 bonus.
    EXPECT_EQ(p.score, won ? 12000 : 2000);
    EXPECT_EQ(g.wavesPlayed("ending.wav"), won ? 1 : 0);
    if (!won) continue;
    EXPECT_EQ(play.outcome.winner, 1);
    EXPECT_EQ(g.game.world.heartX, 512);
    EXPECT_EQ(g.game.world.heartY, 600);
    EXPECT_EQ(g.game.world.heartAngle, 90);
  }
}

TEST(Finish, EndsTheGameForBothPlayersAtOnce) {
  for (int finisher : {1, 2}) {
    SCOPED_TRACE(finisher);
    test::RidingGame g(2);
    const int other = 3 - finisher;
    Player& winner = g.place(finisher, stageCave, 9, finishX - 520, 500, 120);
    Player& loser = g.place(other, stageBoulderField, 7, 95000, 400, 150);
    winner.score = 5000;
    // The winner starts 20 pixels short of finishX at 6 pixels a frame, so the fourth frame
    // carries it past. runUntil returns that frame count.
    const int frames = g.runUntil([&] { return g.game.frame.gameMode != modePlaying; }, 10);
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(g.game.frame.gameMode, modeEnding);
    EXPECT_EQ(g.game.frame.winner, finisher);
    // The extra 4 points come from the four frames ridden before the line.
    EXPECT_EQ(winner.score, 5000 + 4 + 10000);
    EXPECT_EQ(g.game.frame.sequenceTimer, 599) << "the ending counts its first frame at once";
    // Nobody moves any more.
    const float loserX = loser.x;
    const float loserScore = loser.score;
    g.t.frames(5);
    EXPECT_EQ(loser.x, loserX);
    EXPECT_EQ(loser.score, loserScore);
  }
}

}  // namespace
}  // namespace kivora

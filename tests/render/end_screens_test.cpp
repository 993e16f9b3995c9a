/*
 * Checks the pause overlay, the game-over screen and the ending sequence by reading back the draw
 * events that the RenderTest fixture records. Each test sets fields on game or world, then either
 * runs whole frames through t.frames or calls a drawing function directly. It then looks up
 * pictures by file name and compares their positions and drawing state.
 */
#include "render/end_screens.h"

#include <cmath>

#include "game/stage_sections.h"
#include "render_fixture.h"

namespace kivora::test {
namespace {

using EndScreensTest = RenderTest;

// pauseFade starts at 0, and the expected alpha is min(frame,16)*5/100. Frame 3 gives 0.15, and
// from frame 16 on it holds at 0.80, so the counter reads 80 after the twenty frames.
TEST_F(EndScreensTest, PauseOverlayThickensFivePercentAFrameTo80) {
  addPlayer(1, 1000);
  game.frame.paused = true;
  game.frame.pauseFade = 0;
  for (int frame = 1; frame <= 20; ++frame) {
    t.platform.clearEvents();
    // presents is a running count, so the difference taken after t.frames(1) measures only this
    // frame's presents.
    int before = t.platform.presents;
    t.frames(1);
    SCOPED_TRACE(frame);
    EXPECT_EQ(t.platform.presents - before, 1) << "only the pause screen presents";
    auto cover = draws("buster.png");
    ASSERT_EQ(cover.size(), 1u);
    EXPECT_FLOAT_EQ(cover[0].state.alpha, std::min(frame, 16) * 5 / 100.0f);
    EXPECT_FLOAT_EQ(cover[0].state.scaleX, 40);
    EXPECT_FLOAT_EQ(cover[0].state.scaleY, 32);
    EXPECT_EQ(cover[0].state.viewport.h, 768);
    auto prompt = draws("m_exitgame.png");
    ASSERT_EQ(prompt.size(), 1u);
    EXPECT_FLOAT_EQ(prompt[0].state.scaleX, 1);
    EXPECT_FLOAT_EQ(prompt[0].state.alpha, 1);
    EXPECT_FLOAT_EQ(prompt[0].x, 512);
    // lake.png belongs to the frozen play scene, so the cover drawn after it proves the overlay
    // lies on top.
    EXPECT_GT(firstIndex("buster.png"), firstIndex("lake.png")) << "over the frozen game";
  }
  EXPECT_EQ(game.frame.pauseFade, 80);
}

TEST_F(EndScreensTest, GameOverScreenForOneAndTwoPlayers) {
  for (int players : {1, 2}) {
    game.menu.playerCount = players;
    // The viewport and origin are left at odd values first, so the checks show that drawGameOver
    // sets its own full 768-row viewport and zero origin.
    t.platform.setViewport(0, 0, 1024, 384);
    t.platform.setOrigin(-5, -6);
    t.platform.clearEvents();
    drawGameOver(game.platform, game.assets, game.menu.playerCount);
    auto tiles = draws("death.png");
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].kind, EventKind::tile);
    EXPECT_EQ(tiles[0].state.viewport.h, 768);
    EXPECT_FLOAT_EQ(tiles[0].state.originX, 0);
    auto over = draws("m_gameover.png");
    if (players == 1) {
      ASSERT_EQ(over.size(), 1u);
      // One player centres the title at y 384. Two players put one title in the middle of each
      // 384-row half (192 and 576) and add the divider at 380.
      EXPECT_FLOAT_EQ(over[0].y, 384);
      EXPECT_TRUE(draws("midbar.png").empty());
    } else {
      ASSERT_EQ(over.size(), 2u);
      EXPECT_FLOAT_EQ(over[0].y, 192);
      EXPECT_FLOAT_EQ(over[1].y, 576);
      EXPECT_FLOAT_EQ(draws("midbar.png").at(0).y, 380);
    }
  }
}

TEST_F(EndScreensTest, HeartLoopsClockwiseAndClosesAfter180Frames) {
  struct Case {
    int frames;
    float x, y;
    float tolerance;
  };
  // Each case restarts the heart at (512,600) with angle 90 and moves it that many frames. After
  // 180 frames it is back at the start within 0.001. After 360 frames, two loops, it is back
  // within 0.002, which allows for float drift.
  const Case cases[] = {{1, 506.00f, 599.79f, 0.01f},
                        {45, 343.13f, 425.13f, 0.01f},
                        {90, 518.00f, 256.26f, 0.01f},
                        {180, 512, 600, 0.001f},
                        {360, 512, 600, 0.002f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    world.heartX = 512;
    world.heartY = 600;
    world.heartAngle = 90;
    for (int i = 0; i < c.frames; ++i) {
      moveHeart(world);
      drawEnding(game.platform, game.assets, game.frame.winner, world);
    }
    EXPECT_NEAR(world.heartX, c.x, c.tolerance);
    EXPECT_NEAR(world.heartY, c.y, c.tolerance);
    auto heart = draws("heart.png");
    EXPECT_FLOAT_EQ(heart.back().x, world.heartX);
  }
  // After the last case's two loops, the angle must still be wrapped into [0,360).
  EXPECT_GE(world.heartAngle, 0);
  EXPECT_LT(world.heartAngle, 360);
}

TEST_F(EndScreensTest, EndingShowsTheWinnersRiderBesideTheChick) {
  for (int winner : {1, 2}) {
    game.frame.winner = winner;
    game.frame.gameMode = modeEnding;
    game.frame.sequenceTimer = 100;
    t.platform.clearEvents();
    t.frames(1);  // a whole frame of the ending sequence, which the main loop ends
    const char* smile = winner == 1 ? "Plr_smile.png" : "Plr2_smile.png";
    const char* leg = winner == 1 ? "severed leg.png" : "severed leg 2.png";
    const char* other = winner == 1 ? "Plr2_smile.png" : "Plr_smile.png";
    // firstIndex must strictly increase along this list, which fixes the painter order of the
    // ending picture.
    const char* order[] = {"caveback.png", "caveup.png", "cavedown.png", "chick.png", smile,
                           "wheel.png",    leg,          "heart.png"};
    int last = -1;
    for (const char* name : order) {
      EXPECT_GT(firstIndex(name), last) << name;
      last = firstIndex(name);
    }
    EXPECT_TRUE(draws(other).empty());
    EXPECT_FLOAT_EQ(draws(smile).at(0).x, 476);
    EXPECT_FLOAT_EQ(draws(smile).at(0).y, 510);
    EXPECT_FLOAT_EQ(draws("wheel.png").at(0).state.rotation, 0);
    // The last recorded event being a clear shows the ending frame does not finish on its own
    // drawing.
    EXPECT_EQ(t.platform.events.back().kind, EventKind::clear);
  }
}

}  // namespace
}  // namespace kivora::test

/*
 * Tests the main loop frame by frame with the TestGame helper. start() brings the game up,
 * frames(n) runs n frames and returns false on the frame that ends the program, and hold, release
 * and tap feed keys. Each test first puts the loop in a state by writing game.frame fields
 * directly, such as the mode, the pause flag or the sequence timer. It then checks the FPS counter
 * and overlay, the quit keys, close requests, pause choices and timed sequences through frame
 * fields, world lists and the platform's present count.
 */
#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/fps_overlay.h"
#include "support/test_game.h"

namespace kivora {
namespace {

using test::TestGame;

TEST(MainLoop, FpsValueIsOneInTheFirstSecondThenCountsTheLastWindow) {
  TestGame t;
  t.start();
  t.game.frame.gameMode = modeGameOver;  // a mode that presents every frame
  // A long timer keeps game over from ending while frames are counted.
  t.game.frame.sequenceTimer = 100000;
  t.frames(1);
  EXPECT_EQ(t.game.frame.fpsValue, 1);
  // After 51 frames, under a second at 60 Hz, the value is still the initial 1.
  t.frames(50);
  EXPECT_EQ(t.game.frame.fpsValue, 1);
  t.frames(100);
  // The headless clock keeps the 60 Hz schedule: a window of just over 1000 ms holds 61 frames.
  EXPECT_GE(t.game.frame.fpsValue, 60);
  EXPECT_LE(t.game.frame.fpsValue, 62);
}

TEST(MainLoop, F1HeldTogglesTheOverlayOnce) {
  TestGame t;
  t.start();
  t.game.frame.gameMode = modeGameOver;
  t.game.frame.sequenceTimer = 100000;
  t.frames(1);  // keys arm once seen up
  t.hold(keyF1);
  // Ten frames with F1 held must toggle the overlay only once.
  t.frames(10);
  EXPECT_TRUE(t.game.frame.showFps);
  t.release(keyF1);
  t.frames(1);
  EXPECT_TRUE(t.game.frame.showFps);
  // A fresh press and release toggles it back off.
  t.tap(keyF1);
  EXPECT_FALSE(t.game.frame.showFps);
}

TEST(MainLoop, FpsOverlayTextStartsAtX1AndLeavesTheColourWhite) {
  TestGame t;
  t.start();
  t.game.frame.showFps = true;
  t.game.frame.fpsValue = 60;
  t.platform.clearEvents();
  // Draws the overlay directly, so the only events recorded are the overlay's own.
  drawFpsOverlay(t.platform, t.game.assets, t.game.frame.fpsValue);
  auto glyphs = t.platform.draws("font.png");
  ASSERT_EQ(glyphs.size(), 7u);  // "FPS: 60"
  EXPECT_EQ(glyphs[0].x, 1);
  EXPECT_EQ(glyphs[0].y, 2);
  // The seventh glyph at x 61 is 1 + 6 × 10, so each glyph advances 10 pixels.
  EXPECT_EQ(glyphs[6].x, 61);
  // The text is tinted green, with g 255 and r 0.
  EXPECT_EQ(glyphs[0].state.g, 255);
  EXPECT_EQ(glyphs[0].state.r, 0);
  auto backing = t.platform.draws("fps.png");
  ASSERT_EQ(backing.size(), 1u);
  EXPECT_FLOAT_EQ(backing[0].state.alpha, 0.66f);
  EXPECT_EQ(backing[0].state.blend, BlendMode::alphaBlend);
  // After the overlay, the colour is white again and the blend mode is back to maskBlend.
  EXPECT_EQ(t.platform.state().r, 255);
  EXPECT_EQ(t.platform.state().b, 255);
  EXPECT_EQ(t.platform.state().blend, BlendMode::maskBlend);
}

struct QuitCase {
  const char* name;
  GameMode gameMode;
  bool paused;
};

class QuitKeys : public ::testing::TestWithParam<QuitCase> {};

// Right Alt with Q keeps running for three frames. Switching to left Alt, with Q still held, ends
// the program in that frame and sets quitRequested.
TEST_P(QuitKeys, LeftAltQEndsFromEveryModeRightAltDoesNot) {
  TestGame t;
  t.start();
  // One frame with no keys held first, so the keys held afterwards are seen as pressed.
  t.frames(1);
  t.game.frame.gameMode = GetParam().gameMode;
  t.game.frame.paused = GetParam().paused;
  // A timer of 1000 keeps game over and ending from finishing during the test.
  t.game.frame.sequenceTimer = 1000;
  t.hold(keyRightAlt);
  t.hold(keyQ);
  EXPECT_TRUE(t.frames(3));
  t.release(keyRightAlt);
  t.hold(keyLeftAlt);
  EXPECT_FALSE(t.frames(1));
  EXPECT_TRUE(t.game.frame.quitRequested);
}

// Each parameter's name becomes the name of its test instance.
INSTANTIATE_TEST_SUITE_P(Modes, QuitKeys,
                         ::testing::Values(QuitCase{"menus", modeMenus, false}, QuitCase{"playing", modePlaying, false},
                                           QuitCase{"paused", modePlaying, true},
                                           QuitCase{"gameOver", modeGameOver, false},
                                           QuitCase{"ending", modeEnding, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainLoop, CloseRequestEndsAfterTheCurrentFrame) {
  TestGame t;
  t.start();
  t.game.frame.gameMode = modeGameOver;
  t.game.frame.sequenceTimer = 1000;
  int before = t.platform.presents;
  t.platform.requestClose();
  EXPECT_FALSE(t.frames(1));
  EXPECT_EQ(t.platform.presents, before + 1);  // the frame still finished
}

// Y leaves for the menus even with N or Escape pressed in the same frame: a
// resume then would run a game with no rider that never ends.
TEST(MainLoop, PauseYQuitsToTheMenusWithEmptyListsAndNoScores) {
  // Y alone, or together with N or Escape in either order.
  const std::vector<std::vector<int>> presses = {
      {keyY}, {keyY, keyN}, {keyN, keyY}, {keyY, keyEscape}, {keyEscape, keyY, keyN}};
  for (const std::vector<int>& keys : presses) {
    SCOPED_TRACE(testing::Message() << keys.size() << " keys, first " << keys[0]);
    TestGame t;
    t.start();
    t.game.frame.gameMode = modePlaying;
    t.game.frame.paused = true;
    // Fills every list and score that leaving must clear, so emptiness afterwards is meaningful.
    t.game.world.players.append().playerNo = 1;
    t.game.world.worldObjects.append();
    t.game.menu.labels.append();
    t.game.world.finalScore = {1234, 567};
    // One frame with no keys held, so the keys held next count as presses.
    t.frames(1);
    int before = t.platform.presents;
    for (int key : keys) t.hold(key);
    t.frames(1);
    EXPECT_EQ(t.platform.presents, before + 1);  // the pause screen is still presented in that frame
    EXPECT_EQ(t.game.frame.gameMode, modeMenus);
    EXPECT_FALSE(t.game.frame.paused);
    EXPECT_TRUE(t.game.menu.escapeLatch);
    EXPECT_FALSE(t.game.menu.labelsBuilt);
    EXPECT_TRUE(t.game.menu.labels.empty());
    EXPECT_TRUE(t.game.world.players.empty());
    EXPECT_TRUE(t.game.world.worldObjects.empty());
    EXPECT_EQ(t.game.world.finalScore[playerIndex(1)], 0);
    EXPECT_EQ(t.game.world.finalScore[playerIndex(2)], 0);
    // The menus run on with the keys still held; Escape does not end the program until let go.
    EXPECT_TRUE(t.frames(30));
    EXPECT_EQ(t.game.frame.gameMode, modeMenus);
    EXPECT_EQ(t.game.menu.menuScreen, screenMainMenu);
    EXPECT_TRUE(t.game.menu.labelsBuilt);
  }
}

class PauseResume : public ::testing::TestWithParam<int> {};

// N or Escape each resume play and stay in the playing mode.
TEST_P(PauseResume, NOrEscapeResumes) {
  TestGame t;
  t.start();
  t.game.frame.gameMode = modePlaying;
  t.game.frame.paused = true;
  t.frames(1);
  t.hold(GetParam());
  t.frames(1);
  EXPECT_FALSE(t.game.frame.paused);
  EXPECT_EQ(t.game.frame.gameMode, modePlaying);
}

INSTANTIATE_TEST_SUITE_P(Keys, PauseResume, ::testing::Values(int(keyN), int(keyEscape)));

struct SequenceCase {
  GameMode mode;
  int frames;
};

class Sequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(Sequences, LastTheirFramesCountingTheFirstThenOpenTheHiscores) {
  TestGame t;
  t.start();
  const SequenceCase c = GetParam();
  t.game.frame.gameMode = c.mode;
  // The timer is set to the sequence's frame count. The frame that runs it out is the one in which
  // the mode changes.
  t.game.frame.sequenceTimer = c.frames;
  Player& p = t.game.world.players.append();
  p.playerNo = 1;
  p.score = 1234.5f;
  int before = t.platform.presents;
  // After one frame fewer than the sequence's length, the mode is unchanged; the next frame
  // switches it.
  t.frames(c.frames - 1);
  EXPECT_EQ(t.game.frame.gameMode, c.mode);
  t.frames(1);
  EXPECT_EQ(t.platform.presents, before + c.frames);  // the last frame is still drawn and presented
  EXPECT_EQ(t.game.frame.gameMode, modeMenus);
  EXPECT_EQ(t.game.menu.menuScreen, screenHiscores);
  EXPECT_TRUE(t.game.menu.scoreCheckPending);
  EXPECT_TRUE(t.game.world.players.empty());
  // Only the ending records the riders' scores, rounded.
  EXPECT_EQ(t.game.world.finalScore[playerIndex(1)], c.mode == modeEnding ? 1235 : 0);
}

INSTANTIATE_TEST_SUITE_P(GameOverAndEnding, Sequences,
                         ::testing::Values(SequenceCase{modeGameOver, 200}, SequenceCase{modeEnding, 600}));

TEST(Startup, MissingPictureFailsWithItsName) {
  TestGame t;
  t.platform.failingAssets = {"tree.png"};
  std::string error;
  EXPECT_FALSE(startGame(t.game, error));
  // The error names the path in set 1's folder, with backslash separators.
  EXPECT_NE(error.find("data\\gfx-1\\tree.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace kivora

/*
 * Tests the launcher screen on a headless test game. The fixture opens a 640x480 display, loads
 * the launcher's assets and clears the recorded events. Most tests then run frames by setting the
 * pointer and mouse button before each launcherFrame call. They check the hover flags, choices and
 * result kept in game.frame, along with the draws, waves and presents the test platform records.
 * The last tests go through runProgram and stepProgram to check how the launcher stage hands over
 * to loading or ends the program.
 */
#include "app/launcher.h"

#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "app/program.h"
#include "support/test_game.h"

namespace kivora {
namespace {

// Shared fixture: once constructed, the launcher is ready for its first frame with an empty event
// log, so every draw a test inspects comes from frames the test itself ran.
struct Launcher {
  test::TestGame t;
  Launcher() {
    std::string error;
    t.platform.openDisplay(640, 480, 0, -1);
    EXPECT_TRUE(loadLauncherAssets(t.game, error)) << error;
    // Clearing here keeps the events from asset loading out of the draws the tests look up.
    t.platform.clearEvents();
  }
  // The pointer and button 1 are set before the frame, so launcherFrame sees them in that same
  // frame. Calling with button false releases the button, which the click tests use to make the
  // next press a new one.
  void frameAt(int x, int y, bool button = false) {
    t.platform.setMouse(x, y);
    t.platform.setMouseButton(1, button);
    launcherFrame(t.game);
  }
  // Returns the most recent draw of the named picture. If it was never drawn, it returns a default
  // Event, so a missing draw fails the field checks instead of indexing an empty list.
  Event lastDraw(const std::string& name) {
    auto d = t.platform.draws(name);
    return d.empty() ? Event{} : d.back();
  }
};

// Hover boxes are 65..575 by top..top+50 with touching edges counting; buttons 1..4 from the top, 0 none.
TEST(Launcher, HoverFollowsTheInclusiveBoxes) {
  struct Case {
    int x, y, button;
  };
  // Each pair of cases sits on both sides of one edge. Horizontally, 64 and 575 are inside while
  // 63 and 576 are outside. Button 1 answers from y 124 to 175 and button 2 from 184 to 235, with
  // 123, 176 and 236 hovering nothing.
  const Case cases[] = {
      {64, 125, 1},  {575, 175, 1}, {63, 150, 0},  {576, 150, 0}, {320, 124, 1}, {320, 123, 0}, {320, 176, 0},
      {320, 184, 2}, {320, 235, 2}, {320, 236, 0}, {320, 284, 3}, {320, 385, 4}, {320, 436, 0},
  };
  Launcher l;
  for (const Case& c : cases) {
    l.frameAt(c.x, c.y);
    // Every button is checked, so a case passes only when exactly the expected button, or none, is
    // hovered.
    for (std::size_t b = 0; b < launcherButtons; ++b)
      EXPECT_EQ(l.t.game.frame.buttonHover[b], int(b) + 1 == c.button ? 1 : 0)
          << "pointer " << c.x << "," << c.y << " button " << b;
  }
}

TEST(Launcher, DrawsButtonsRedOrWhiteAndTheCurrentChoices) {
  Launcher l;
  l.frameAt(320, 210);  // over button 2
  const char* names[] = {"rungame.png", "api1.png", "gfx1.png", "exit.png"};
  // The y positions at which the four button pictures are drawn, all centred on x 320.
  const float ys[] = {150, 210, 310, 410};
  for (int i = 0; i < 4; ++i) {
    const Event& e = l.lastDraw(names[i]);
    EXPECT_EQ(e.x, 320);
    EXPECT_EQ(e.y, ys[i]);
    EXPECT_EQ(e.state.r, 255);
    // Only the hovered button (api1.png, index 1) is white; the other buttons are red, with r 255
    // and g 0.
    EXPECT_EQ(e.state.g, i == 1 ? 255 : 0) << names[i];
  }
  // Cell 0 of api.png and gfx.png shows the first value of each choice, which the fixture starts
  // on.
  EXPECT_EQ(l.lastDraw("api.png").cell, 0);
  EXPECT_EQ(l.lastDraw("api.png").state.g, 255);
  EXPECT_EQ(l.lastDraw("gfx.png").cell, 0);
  EXPECT_EQ(l.lastDraw("gfx.png").y, 350);
  EXPECT_EQ(l.t.platform.state().g, 255) << "colour left white";
  // The background is the first thing drawn in the frame.
  EXPECT_EQ(l.t.platform.events.front().name, "back.png");
}

TEST(Launcher, AHeldClickSwitchesOnceAndOnlyBetweenTwoValues) {
  Launcher l;
  EXPECT_EQ(l.t.game.frame.backEnd, 1);
  EXPECT_EQ(l.t.game.frame.gfxSet, 1);
  // A released frame first, so the following press counts as a new click.
  l.frameAt(320, 210, false);
  // Five frames with the button held still count as a single click: backEnd goes from 1 to 2 only
  // once.
  for (int i = 0; i < 5; ++i) l.frameAt(320, 210, true);
  EXPECT_EQ(l.t.game.frame.backEnd, 2);
  EXPECT_EQ(l.lastDraw("api.png").cell, 1);
  l.frameAt(320, 210, false);
  l.frameAt(320, 210, true);
  EXPECT_EQ(l.t.game.frame.backEnd, 1);
  // Three clicks on the picture-set button go 1 to 2, back to 1, and to 2 again.
  for (int i = 0; i < 3; ++i) {
    l.frameAt(320, 310, false);
    l.frameAt(320, 310, true);
  }
  EXPECT_EQ(l.t.game.frame.gfxSet, 2);
  // One wave per click: two on the back-end button plus three on the picture-set button.
  EXPECT_EQ(l.t.platform.wavesPlayed.size(), 5u);
  EXPECT_EQ(l.t.game.frame.launchChoice, LauncherResult::running);
}

TEST(Launcher, EscapeIsTestedAfterTheButtons) {
  Launcher l;
  l.frameAt(320, 150, false);
  l.t.platform.setKey(keyEscape, true);
  // With Escape held, leave wins over the run click made in the same frame.
  l.frameAt(320, 150, true);  // a click on "run" in the same frame
  EXPECT_EQ(l.t.game.frame.launchChoice, LauncherResult::leave);
}

// Leaving the launcher ends the program with 0, without opening the game display.
TEST(Launcher, LeavingNeverOpensTheGameDisplay) {
  // Both a window close request and a held Escape must leave from the very first launcher frame.
  for (bool close : {true, false}) {
    test::TestGame t;
    if (close)
      t.platform.requestClose();
    else
      t.platform.setKey(keyEscape, true);
    EXPECT_EQ(runProgram(t.game), 0) << (close ? "close" : "escape");
    // The width stays at the launcher's 640, so the game's display was never opened.
    EXPECT_EQ(t.platform.displayWidth, 640);
    EXPECT_FALSE(t.platform.pointerHidden);
  }
}

// A click on a button acts in the frame of the press; that frame is the launcher's last.
// The first step opens the launcher window (the pointer goes to its centre) and shows a frame.
TEST(Launcher, RunAndExitButtonsEndTheLauncher) {
  struct Case {
    int y;
    bool goesOn;
    Program::Stage next;
    LauncherResult choice;
  };
  for (Case c : {Case{150, true, Program::Stage::loading, LauncherResult::run},
                 Case{410, false, Program::Stage::ended, LauncherResult::leave}}) {
    test::TestGame t;
    Program program(t.game);
    // The first step presents one launcher frame.
    ASSERT_TRUE(stepProgram(program));
    EXPECT_EQ(program.stage, Program::Stage::launcher);
    t.platform.setMouse(320, c.y);
    t.platform.setMouseButton(1, true);
    EXPECT_EQ(stepProgram(program), c.goesOn);
    EXPECT_EQ(program.stage, c.next);
    EXPECT_EQ(program.exitCode, 0);
    EXPECT_EQ(t.game.frame.launchChoice, c.choice);
    // Two presents: the first step's frame and the frame of the click, which is the launcher's
    // last.
    EXPECT_EQ(t.platform.presents, 2);
    EXPECT_EQ(t.platform.wavesPlayed, std::vector<std::string>{"bigbutton.wav"});
  }
}

TEST(Launcher, AMissingLauncherPictureIsAFailureNamingIt) {
  // Each file makes the very first step fail. Zero presents shows the failure comes before any
  // frame is shown.
  for (const char* file : {"back.png", "gfx.png", "bigbutton.wav"}) {
    test::TestGame t;
    t.platform.failingAssets = {file};
    Program program(t.game);
    program.quiet = true;
    EXPECT_FALSE(stepProgram(program)) << file;
    EXPECT_NE(program.error.find(file), std::string::npos) << program.error;
    EXPECT_EQ(program.exitCode, 1) << file;
    EXPECT_EQ(t.platform.presents, 0) << file;
  }
}

// Without a mouse: the pad's d-pad walks the pointer down onto the picture-set button and A switches the set.
TEST(Launcher, APadMovesThePointerAndClicks) {
  Launcher l;
  l.frameAt(320, 150);
  l.t.platform.setPad(1, PadState{true, padButtonDown, 0, 0, 0});
  // The pointer starts over the run button at y 150, and the loop runs up to 60 frames of d-pad
  // down until the picture-set button is hovered.
  for (int i = 0; i < 60 && !l.t.game.frame.buttonHover[pictureSetButton]; ++i) launcherFrame(l.t.game);
  ASSERT_TRUE(l.t.game.frame.buttonHover[pictureSetButton]) << "pointer at " << l.t.platform.mouseY();
  // Moving down must not move the pointer sideways.
  EXPECT_EQ(l.t.platform.mouseX(), 320);
  // The new pad state holds A alone, with the d-pad released, so the pointer stays on the button
  // for the click.
  l.t.platform.setPad(1, PadState{true, padButtonA, 0, 0, 0});
  launcherFrame(l.t.game);
  EXPECT_EQ(l.t.game.frame.gfxSet, 2);
  EXPECT_EQ(l.t.game.frame.launchChoice, LauncherResult::running);
}

}  // namespace
}  // namespace kivora

#include "app/program.h"

#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "support/test_game.h"

namespace kivora {
namespace {

// Every step is one displayed frame: a launcher frame, the loading screen, then
// main-loop frames; the step that ends the program says so, and so do all after it.
TEST(Program, EachStepShowsOneFrameUntilTheEnd) {
  test::TestGame t;
  Program program(t.game);

  // After each step: the stage and the presents of the open display. The click's step is the launcher's
  // last frame; the next opens the game display, whose first present is the loading screen.
  struct Step {
    Program::Stage stage;
    int presents;
  };
  const Step steps[] = {{Program::Stage::launcher, 1},
                        {Program::Stage::loading, 2},
                        {Program::Stage::running, 1},
                        {Program::Stage::running, 2},
                        {Program::Stage::running, 3}};
  for (const Step& step : steps) {
    if (step.stage == Program::Stage::loading) {
      t.platform.setMouse(320, 150);  // a click on "run"
      t.platform.setMouseButton(1, true);
    }
    ASSERT_TRUE(stepProgram(program));
    EXPECT_EQ(program.stage, step.stage);
    EXPECT_EQ(t.platform.presents, step.presents);
  }
  EXPECT_EQ(t.platform.displayWidth, 1024);
  EXPECT_EQ(t.game.frame.gameMode, modeMenus);

  t.platform.requestClose();
  int before = t.platform.presents;
  EXPECT_FALSE(stepProgram(program));
  EXPECT_EQ(t.platform.presents, before + 1) << "the last frame is still shown";
  EXPECT_EQ(program.stage, Program::Stage::ended);
  EXPECT_EQ(program.exitCode, 0);
  EXPECT_FALSE(stepProgram(program));
  EXPECT_EQ(t.platform.presents, before + 1);
}

// A game that cannot load ends in the loading step with a non-zero code and the file's name.
TEST(Program, AMissingGamePictureEndsWithAnError) {
  test::TestGame t;
  t.platform.failingAssets = {"rock.png"};
  Program program(t.game, Program::Stage::loading);
  program.quiet = true;
  EXPECT_FALSE(stepProgram(program));
  EXPECT_EQ(program.exitCode, 1);
  EXPECT_NE(program.error.find("rock.png"), std::string::npos) << program.error;
}

// Each mode's frame is presented exactly once, the paused play drawing's not at all
// (the pause screen presents), and a menu frame that changes screen not at all.
TEST(Program, EveryModePresentsOncePerFrame) {
  struct Case {
    const char* name;
    GameMode gameMode;
    bool paused;
  };
  for (Case c :
       {Case{"menus", modeMenus, false}, Case{"playing", modePlaying, false}, Case{"paused", modePlaying, true},
        Case{"game over", modeGameOver, false}, Case{"ending", modeEnding, false}}) {
    SCOPED_TRACE(c.name);
    test::TestGame t;
    t.start();
    t.frames(1);
    t.game.frame.gameMode = c.gameMode;
    t.game.frame.paused = c.paused;
    t.game.frame.sequenceTimer = 1000;
    for (int frame = 0; frame < 3; ++frame) {
      int before = t.platform.presents;
      ASSERT_TRUE(t.frames(1));
      EXPECT_EQ(t.platform.presents, before + 1);
    }
  }
  test::TestGame t;
  t.start();
  t.frames(2);
  int before = t.platform.presents;
  t.click(512, 446);  // KEYS: the frame of the click changes screen
  EXPECT_EQ(t.game.menu.menuScreen, screenKeys);
  EXPECT_EQ(t.platform.presents, before + 1) << "the click's frame is skipped, the next one shown";
}

}  // namespace
}  // namespace kivora

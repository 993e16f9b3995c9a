/*
 * Drives the main menu through whole frames with the shared menu fixture and checks what each
 * frame leaves behind. Most tests build a fresh game, start the menus, then move the pointer,
 * click, or hold and release keys. They read the screen state, the green channel of picture draws
 * (a button's glow), label texts, the sounds played, the count of presented frames, and whether a
 * frame lets the program go on. Hot areas are probed one pixel on each side of every edge.
 */
#include <gtest/gtest.h>

#include "menu_fixture.h"

namespace kivora {
namespace {

using test::TestGame;

struct Point {
  int x, y;
  bool inside;
};

TEST(MainMenu, PictureButtonHotAreasExcludeTheirEdges) {
  // The start button is hot for x 213..811 and y 219..273, so 212, 812, 218 and 274 are the first
  // pixels outside it.
  const Point cases[] = {{212, 246, false}, {213, 246, true}, {811, 246, true}, {812, 246, false},
                         {512, 218, false}, {512, 219, true}, {512, 273, true}, {512, 274, false}};
  for (const Point& c : cases) {
    // Each case gets a new game because the glow builds up over frames and would carry over from
    // one case to the next.
    TestGame t;
    test::startMenus(t);
    t.platform.setMouse(c.x, c.y);
    t.frames(1);
    // One frame over a button raises its glow by one step of 30; off the button it stays 0.
    EXPECT_EQ(test::lastGreen(t, "m_start.png"), c.inside ? 30 : 0) << c.x << "," << c.y;
    // Neighbouring buttons never light from the start button's edges.
    EXPECT_EQ(test::lastGreen(t, "m_hiscores.png"), 0) << c.x << "," << c.y;
  }
}

TEST(MainMenu, ClickOutsideAButtonDoesNothingAndInsideOpensItsScreen) {
  struct Case {
    int x, y;
    MenuScreen screen;
  };
  // Keys button at cy 446: hot for y 419..473.
  const Case cases[] = {{512, 418, screenMainMenu}, {512, 419, screenKeys},     {512, 473, screenKeys},
                        {512, 474, screenMainMenu}, {812, 446, screenMainMenu}, {213, 446, screenKeys},
                        {512, 346, screenHiscores}};
  for (const Case& c : cases) {
    TestGame t;
    test::startMenus(t);
    t.click(c.x, c.y);
    EXPECT_EQ(t.game.menu.menuScreen, c.screen) << c.x << "," << c.y;
  }
}

TEST(MainMenu, GlowRisesThirtyPerFrameToFullAndFallsBack) {
  TestGame t;
  test::startMenus(t);
  t.platform.setMouse(512, 546);
  // The glow climbs 30 per frame and is capped at 255: eight frames reach 240, and the ninth step,
  // 270, is clamped to 255.
  const int rising[] = {30, 60, 90, 120, 150, 180, 210, 240, 255, 255};
  for (int expected : rising) {
    t.frames(1);
    EXPECT_EQ(test::lastGreen(t, "m_exit.png"), expected);
  }
  t.platform.setMouse(0, 0);
  // Once the pointer leaves, the glow falls by 30 per frame from 255.
  const int falling[] = {225, 195, 165};
  for (int expected : falling) {
    t.frames(1);
    EXPECT_EQ(test::lastGreen(t, "m_exit.png"), expected);
  }
}

TEST(MainMenu, OptionHotAreasAndCentring) {
  struct Case {
    int x, y;
    int playersGreen, timeGreen;
  };
  // Players is hot for x 368 and up, time for x 656 and below, and both for y 282..305. The gap at
  // x 512 belongs to neither option.
  const Case cases[] = {{400, 290, 255, 0}, {600, 290, 0, 255}, {512, 290, 0, 0}, {367, 290, 0, 0},
                        {368, 290, 255, 0}, {656, 290, 0, 255}, {657, 290, 0, 0}, {400, 281, 0, 0},
                        {400, 282, 255, 0}, {400, 305, 255, 0}, {400, 306, 0, 0}};
  for (const Case& c : cases) {
    TestGame t;
    test::startMenus(t);
    t.platform.setMouse(c.x, c.y);
    t.frames(1);
    // Options light fully (255) within one frame, unlike the picture buttons' 30 steps. Slot 1
    // group 0 is the players label and slot 2 group 0 the time label.
    EXPECT_EQ(test::findLabel(t.game, 1, 0)->g, c.playersGreen) << c.x << "," << c.y;
    EXPECT_EQ(test::findLabel(t.game, 2, 0)->g, c.timeGreen) << c.x << "," << c.y;
  }
}

// The glyphs of an option label span a range centred on its plate.
TEST(MainMenu, OptionTextsAreCentredOnTheirPlates) {
  TestGame t;
  test::startMenus(t);
  // Each pass ends with a click on time, so the check covers DAY, EVENING and NIGHT, whose texts
  // differ in length.
  for (int clicks = 0; clicks < 3; ++clicks) {
    t.platform.clearEvents();
    t.frames(1);
    std::vector<float> xs;
    for (const auto& e : t.platform.draws("font.png"))
      if (e.y == 289) xs.push_back(e.x);
    const std::string players = test::labelText(t.game, 1, 0), time = test::labelText(t.game, 2, 0);
    ASSERT_EQ(xs.size(), players.size() + time.size());
    // Every glyph is 10 pixels wide. For example, "PLAYERS: 1" spans 371..471, which is centred on
    // 421.
    float playersLeft = xs.front(), playersRight = xs[players.size() - 1] + 10;
    float timeLeft = xs[players.size()], timeRight = xs.back() + 10;
    EXPECT_FLOAT_EQ((playersLeft + playersRight) / 2, 421) << players;
    EXPECT_FLOAT_EQ((timeLeft + timeRight) / 2, 602) << time;
    t.click(600, 290);
  }
}

TEST(MainMenu, PlayersAndTimeCycle) {
  TestGame t;
  test::startMenus(t);
  EXPECT_EQ(test::labelText(t.game, 1, 0), "PLAYERS: 1");
  EXPECT_EQ(test::labelText(t.game, 2, 0), "TIME: DAY");
  const char* players[] = {"PLAYERS: 2", "PLAYERS: 1"};
  for (const char* expected : players) {
    t.click(400, 290);
    EXPECT_EQ(test::labelText(t.game, 1, 0), expected);
  }
  const char* times[] = {"TIME: EVENING", "TIME: NIGHT", "TIME: DAY"};
  for (const char* expected : times) {
    t.click(600, 290);
    EXPECT_EQ(test::labelText(t.game, 2, 0), expected);
  }
  // Each of the five option clicks plays the small button sound once.
  EXPECT_EQ(t.platform.wavesPlayed, std::vector<std::string>(5, "smallbutton.wav"));
}

TEST(MainMenu, EscapeEndsTheProgramFromTheMainMenu) {
  TestGame t;
  test::startMenus(t);
  t.hold(keyEscape);
  // A false return from frames means the program is to end.
  EXPECT_FALSE(t.frames(1));
}

TEST(MainMenu, ExitButtonEndsTheProgram) {
  TestGame t;
  test::startMenus(t);
  t.platform.setMouse(512, 546);
  // Holding the button down for one frame is enough to act.
  t.platform.setMouseButton(1, true);
  EXPECT_FALSE(t.frames(1));
  EXPECT_EQ(t.platform.wavesPlayed, std::vector<std::string>{"bigbutton.wav"});
}

TEST(MainMenu, EscapeHeldWhileComingBackMustBeReleasedFirst) {
  struct Case {
    int x, y;  // button that opens the screen
  };
  for (Case c : {Case{512, 446}, Case{512, 346}}) {
    TestGame t;
    test::startMenus(t);
    t.click(c.x, c.y);
    ASSERT_NE(t.game.menu.menuScreen, screenMainMenu);
    // The escape held on the sub screen takes the menu back but must not also end the program on
    // arrival. Only a release followed by a new press does that.
    t.hold(keyEscape);
    EXPECT_TRUE(t.frames(5));
    EXPECT_EQ(t.game.menu.menuScreen, screenMainMenu);
    t.release(keyEscape);
    EXPECT_TRUE(t.frames(1));
    t.hold(keyEscape);
    EXPECT_FALSE(t.frames(1));
  }
}

TEST(MainMenu, StartButtonStartsAGameWithTheShownOptions) {
  TestGame t;
  test::startMenus(t);
  // One click makes the players option 2 and one makes the time option EVENING; the start press
  // must carry these into play.
  t.click(400, 290);
  t.click(600, 290);
  t.platform.setMouse(512, 246);
  t.platform.setMouseButton(1, true);
  t.frames(1);
  EXPECT_EQ(t.game.frame.gameMode, modePlaying);
  EXPECT_EQ(t.game.menu.playerCount, 2);
  EXPECT_EQ(t.game.menu.timeOfDay, TimeOfDay::evening);
  EXPECT_EQ(t.game.menu.menuScreen, screenMainMenu);
}

TEST(MainMenu, TheClickThatOpensTheKeyScreenDoesNotCaptureAndItsFirstFrameIsNotShown) {
  TestGame t;
  test::startMenus(t);
  int presents = t.platform.presents;
  // (512, 446) is also over the first player-2 row of the key screen.
  t.platform.setMouse(512, 446);
  t.platform.setMouseButton(1, true);
  t.platform.clearEvents();
  t.frames(1);
  EXPECT_EQ(t.game.menu.menuScreen, screenKeys);
  // A capture slot of 0 means no key wait was started, even though the pointer lies over a key
  // row.
  EXPECT_EQ(t.game.menu.captureSlot, 0);
  // The frame that switches screens is not presented and draws no clear.
  EXPECT_EQ(t.platform.presents, presents);
  for (const auto& e : t.platform.events) EXPECT_NE(e.kind, EventKind::clear);
  // The key screen was drawn in that frame all the same.
  EXPECT_FALSE(t.platform.draws("keyplate.png").empty());
  t.platform.setMouseButton(1, false);
  t.frames(1);
  EXPECT_EQ(t.platform.presents, presents + 1);
  // The next frame is presented and shows the key screen's labels.
  EXPECT_EQ(test::labelText(t.game, 6, 2), "S");
}

TEST(MainMenu, ReturningFromASubScreenSkipsOnePresent) {
  TestGame t;
  test::startMenus(t);
  t.click(512, 446);
  t.frames(15);  // past the moment in which a click on the new screen does not act
  int presents = t.platform.presents;
  // This is the DONE button of the key screen.
  t.platform.setMouse(512, 625);
  t.platform.setMouseButton(1, true);
  t.frames(1);
  EXPECT_EQ(t.game.menu.menuScreen, screenMainMenu);
  // The frame that returns to the main menu is not presented either.
  EXPECT_EQ(t.platform.presents, presents);
  t.frames(1);
  EXPECT_EQ(t.platform.presents, presents + 1);
  EXPECT_EQ(test::labelText(t.game, 1, 0), "PLAYERS: 1");
}

}  // namespace
}  // namespace kivora

// The menus with a pad: name entry letter by letter, and a key wait given up.
#include <gtest/gtest.h>

#include "menus/menu_fixture.h"

namespace kivora {
namespace {

using test::TestGame;

// Holds the given pad buttons for one frame and releases them for the next, so each call is a
// single press with no repeat.
void padTap(TestGame& t, unsigned buttons) {
  t.platform.setPad(1, PadState{true, buttons, 0, 0, 0});
  t.frames(1);
  t.platform.setPad(1, PadState{true, 0, 0, 0, 0});
  t.frames(1);
}

TEST(PadMenus, NameEntryTurnsTheLastLetterMovesOnAndCommits) {
  TestGame t;
  test::startMenus(t);
  // The player scored 500 and is asked for a name; the next frame runs the pending score check.
  test::finishGame(t, 1, 500);
  t.frames(1);
  struct Step {
    unsigned button;
    const char* name;
  };
  // Up and down turn the last letter, and down from A wraps to 9. Right appends an A, but only
  // after a letter, and left removes the last letter.
  const Step steps[] = {
      {padButtonRight, ""},  // nothing to move on from
      {padButtonUp, "A"},   {padButtonUp, "B"},     {padButtonRight, "BA"}, {padButtonDown, "B9"},
      {padButtonLeft, "B"}, {padButtonRight, "BA"}, {padButtonDown, "B9"},  {padButtonLeft, "B"},
      {padButtonLeft, ""},  {padButtonLeft, ""},    {padButtonDown, "A"},   {padButtonDown, "9"},
  };
  for (const Step& s : steps) {
    padTap(t, s.button);
    EXPECT_EQ(t.game.menu.nameBuffer, s.name) << "after button " << s.button;
  }
  // Up from the last name character wraps round to the first.
  t.game.menu.nameBuffer = "Z\xC4";
  padTap(t, padButtonUp);
  EXPECT_EQ(t.game.menu.nameBuffer, "Z ");
  // Keys type on after the pad's letters; ten characters at most.
  t.tap(75);
  EXPECT_EQ(t.game.menu.nameBuffer, "Z K");
  // The name stops at ten characters, so the last two of the nine presses add nothing.
  for (int i = 0; i < 9; ++i) padTap(t, padButtonRight);
  EXPECT_EQ(t.game.menu.nameBuffer, "Z KAAAAAAA");
  // Held up repeats.
  t.game.menu.nameBuffer = "A";
  t.platform.setPad(1, PadState{true, padButtonUp, 0, 0, 0});
  // The first step comes on the press, one repeat after padRepeatDelay, and another padRepeatEvery
  // frames later: A, B, C, D.
  t.frames(padRepeatDelay + 1 + padRepeatEvery);
  t.platform.setPad(1, PadState{true, 0, 0, 0, 0});
  t.frames(1);
  EXPECT_EQ(t.game.menu.nameBuffer, "D");
  // A commits the name and ends the entry (row 0) while staying on the hiscore screen.
  padTap(t, padButtonA);
  EXPECT_EQ(t.game.menu.entryRow, 0);
  EXPECT_EQ(t.game.menu.hiscoreTable[0].name, "D");
  EXPECT_EQ(t.game.menu.menuScreen, screenHiscores) << "the commit is not a click on DONE";
}

TEST(PadMenus, StartCommitsEachPlayersName) {
  TestGame t;
  test::startMenus(t);
  test::finishGame(t, 2, 500, 400);
  t.frames(1);
  padTap(t, padButtonUp);
  // Start commits the first player's name and moves the entry to the second player's row.
  padTap(t, padButtonStart);
  EXPECT_EQ(t.game.menu.hiscoreTable[0].name, "A");
  EXPECT_EQ(t.game.menu.askPlayer, 2);
  EXPECT_EQ(t.game.menu.entryRow, 2);
  padTap(t, padButtonUp);
  padTap(t, padButtonUp);
  padTap(t, padButtonStart);
  EXPECT_EQ(t.game.menu.hiscoreTable[1].name, "B");
  EXPECT_EQ(t.game.menu.entryRow, 0);
}

TEST(PadMenus, BGivesUpTheKeyWaitAndAClicksRows) {
  TestGame t;
  test::openKeyScreen(t);
  // With the pointer over the first row, A acts as a click and starts the key wait; B then cancels
  // it and leaves the binding at 37.
  t.platform.setMouse(400, 240);  // the first row
  t.frames(1);
  padTap(t, padButtonA);
  ASSERT_EQ(t.game.menu.captureSlot, 1);
  padTap(t, padButtonB);
  EXPECT_EQ(t.game.menu.captureSlot, 0);
  EXPECT_EQ(t.game.menu.keyBindings[playerIndex(1)][Action::left], 37) << "the binding is kept";
  EXPECT_EQ(t.game.menu.menuScreen, screenKeys);
}

}  // namespace
}  // namespace kivora

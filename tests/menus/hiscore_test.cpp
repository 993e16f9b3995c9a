/*
 * Drives the menus through a test game to check the hiscore table: the score file is read, created
 * or rewritten in the data folder, a final score enters the table, a name is typed and the table
 * is drawn as labels. Each test builds a fresh TestGame, starts the menus, often ends a game with
 * test::finishGame, and then reads the menu state, the recorded draws and the bytes on disk. The
 * file layout these tests pin down is nine 32-bit little-endian name lengths, the nine name bytes,
 * nine score lengths, then the nine score texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "menu_fixture.h"
#include "menus/score_file.h"

namespace kivora {
namespace {

using test::TestGame;

// Takes a pointer to a member so one helper can read either the name or the score text of every
// row, top row first.
std::vector<std::string> column(const Game& game, std::string HiscoreEntry::*field) {
  std::vector<std::string> values;
  for (const HiscoreEntry& row : game.menu.hiscoreTable) values.push_back(row.*field);
  return values;
}

// Row names for test::scoreFileBytes, so only the score column differs from case to case.
const std::vector<std::string> letters = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};

void typeKeys(TestGame& t, std::initializer_list<int> keys) {
  for (int k : keys) t.tap(k);
}

TEST(Hiscores, FirstRunCreatesTheDefaultTableFile) {
  TestGame t;
  test::startMenus(t);
  test::Bytes expected;
  // A value of 5 is the length of "EMPTY", and a value of 1 is the length of "0".
  for (int i = 0; i < 9; ++i) test::appendInt32(expected, 5);
  for (int i = 0; i < 9; ++i) test::appendText(expected, "EMPTY");
  for (int i = 0; i < 9; ++i) test::appendInt32(expected, 1);
  for (int i = 0; i < 9; ++i) test::appendText(expected, "0");
  test::Bytes written = test::readBytes(t.dir.data() / "scores.dat");
  // Worked size: 9 × 4 + 9 × 5 + 9 × 4 + 9 × 1 = 126 bytes.
  EXPECT_EQ(written.size(), 126u);
  EXPECT_EQ(written, expected);

  // Opens the hiscore screen from the main menu; clearing the events first leaves only this
  // frame's draws to count.
  t.click(512, 346);
  t.platform.clearEvents();
  t.frames(1);
  EXPECT_EQ(test::labelText(t.game, 1, 1), "1. EMPTY");
  EXPECT_EQ(test::labelText(t.game, 9, 1), "9. EMPTY");
  EXPECT_EQ(test::labelText(t.game, 9, 2), "0");
  // Two plates for each of the nine rows.
  EXPECT_EQ(t.platform.draws("plate.png").size(), 18u);
}

TEST(Hiscores, AFinalScoreEntersBelowEveryScoreNotSmallerThanIt) {
  struct Case {
    std::vector<std::string> before;
    int score;
    int row;
    std::vector<std::string> after;
  };
  const std::vector<std::string> zeros(9, "0");
  const std::vector<std::string> ladder = {"900", "800", "700", "600", "500", "400", "300", "200", "100"};
  const Case cases[] = {
      {zeros, 1, 1, {"1", "0", "0", "0", "0", "0", "0", "0", "0"}},
      {zeros, 0, 0, zeros},
      {zeros, -40, 0, zeros},
      // Equal to row 3: it goes below, the old row 9 drops out.
      {ladder, 700, 4, {"900", "800", "700", "700", "600", "500", "400", "300", "200"}},
      {ladder, 150, 9, {"900", "800", "700", "600", "500", "400", "300", "200", "150"}},
      {ladder, 100, 0, ladder},
      {ladder, 901, 1, {"901", "900", "800", "700", "600", "500", "400", "300", "200"}},
      // A text that is not a number counts as 0 and stays as it is.
      {{"900", "800", "LOTS", "-5", "0", "0", "0", "0", "0"},
       1,
       3,
       {"900", "800", "1", "LOTS", "-5", "0", "0", "0", "0"}},
  };
  for (const Case& c : cases) {
    TestGame t;
    test::writeBytes(t.dir.data() / "scores.dat", test::scoreFileBytes(letters, c.before));
    test::startMenus(t);
    test::finishGame(t, 1, c.score);
    t.frames(1);
    // An entryRow of 0 means the score did not enter; otherwise it is the 1-based row that now
    // waits for a name.
    EXPECT_EQ(t.game.menu.entryRow, c.row) << c.score;
    EXPECT_EQ(column(t.game, &HiscoreEntry::score), c.after) << c.score;
    for (int row = 1; row <= 9; ++row) EXPECT_EQ(test::labelText(t.game, row, 2), c.after[row - 1]);
    if (c.row > 0) {
      EXPECT_EQ(t.game.menu.hiscoreTable[hiscoreRow(c.row)].name, "");
      EXPECT_EQ(t.platform.draws("newscore1.png").size(), 1u);
      // The highlight plate sits 25 pixels lower for each row below row 1; for example row 4 is
      // drawn at y 310.
      EXPECT_EQ(t.platform.draws("plate-x.png").back().y, 235 + 25 * (c.row - 1));
    } else {
      // With no entry, the plain scores heading is drawn instead of the new-score heading.
      EXPECT_EQ(t.platform.draws("m_scores.png").size(), 1u);
    }
  }
}

TEST(Hiscores, ScoreTextsCompareAsLeadingIntegers) {
  struct Case {
    const char* text;
    int value;
  };
  // Leading spaces and a sign are skipped, digits are read up to the first other character, and
  // the result is clamped to the int range; a space after the sign gives 0.
  const Case cases[] = {{"42", 42},
                        {"  42", 42},
                        {"-7", -7},
                        {"+3", 3},
                        {"12AB", 12},
                        {"ABC", 0},
                        {"", 0},
                        {"- 5", 0},
                        {"007", 7},
                        {"2147483647", INT_MAX},
                        {"99999999999", INT_MAX},
                        {"-99999999999", INT_MIN}};
  for (const Case& c : cases) EXPECT_EQ(scoreTextValue(c.text), c.value) << c.text;
}

TEST(Hiscores, NameEntryTypesHeldKeysOnceAndStopsAtTenCharacters) {
  TestGame t;
  test::startMenus(t);
  test::finishGame(t, 1, 500);
  t.frames(1);
  // Backspace on an empty name does nothing.
  t.tap(keyBackspace);
  EXPECT_EQ(t.game.menu.nameBuffer, "");
  // A key held for 20 frames adds only one letter, because only the press is typed.
  t.hold(65);
  t.frames(20);
  t.release(65);
  t.frames(1);
  EXPECT_EQ(t.game.menu.nameBuffer, "A");
  // The ten characters "A ,-.'09ZB" come from these keys; 67 and 68 add nothing because the name
  // is already ten characters long.
  typeKeys(t, {keySpace, 188, 189, 190, 191, 48, 57, 90, 66, 67, 68});
  EXPECT_EQ(t.game.menu.nameBuffer, "A ,-.'09ZB");
  EXPECT_EQ(test::labelText(t.game, 1, 1), "1. A ,-.'09ZB");
  const TextLabel* typing = test::findLabel(t.game, 1, 1);
  // The row being typed is drawn in white, and other rows keep a red value of 0.
  EXPECT_EQ(typing->r, 255);
  EXPECT_EQ(typing->g, 255);
  EXPECT_EQ(test::findLabel(t.game, 1, 2)->r, 255);
  EXPECT_EQ(test::findLabel(t.game, 2, 1)->r, 0);
  typeKeys(t, {keyBackspace, keyBackspace});
  EXPECT_EQ(t.game.menu.nameBuffer, "A ,-.'09");
  // Keys that have a name but are not allowed in a name.
  typeKeys(t, {186, 187, 219, 220, 226, 112});
  EXPECT_EQ(t.game.menu.nameBuffer, "A ,-.'09");
  t.tap(keyEnter);
  EXPECT_EQ(t.game.menu.entryRow, 0);
  EXPECT_EQ(t.game.menu.hiscoreTable[0].name, "A ,-.'09");
  EXPECT_EQ(test::labelText(t.game, 1, 1), "1. A ,-.'09");
}

TEST(Hiscores, DoneAndEscapeWaitForTheName) {
  TestGame t;
  test::startMenus(t);
  test::finishGame(t, 1, 500);
  t.frames(1);
  // DONE is not lit and does nothing while a name is still being asked for.
  t.click(512, 533);
  EXPECT_EQ(t.game.menu.menuScreen, screenHiscores);
  EXPECT_EQ(test::lastGreen(t, "m_done.png"), 0);
  t.tap(75);
  // Escape commits what was typed and stays on the screen.
  t.hold(keyEscape);
  t.frames(3);
  EXPECT_EQ(t.game.menu.entryRow, 0);
  EXPECT_EQ(t.game.menu.menuScreen, screenHiscores);
  EXPECT_EQ(t.game.menu.hiscoreTable[0].name, "K");
  test::Bytes saved = test::readBytes(t.dir.data() / "scores.dat");
  // The first name length is now 1; the name's byte sits at offset 36, just after the nine
  // lengths.
  EXPECT_EQ(test::Bytes(saved.begin(), saved.begin() + 4), (test::Bytes{1, 0, 0, 0}));
  EXPECT_EQ(saved[36], 'K');
  t.release(keyEscape);
  t.frames(1);
  t.click(512, 533);
  EXPECT_EQ(t.game.menu.menuScreen, screenMainMenu);
}

// DONE double-clicked: the second click lands where the main menu has EXIT, a
// few frames after the screen changed, and the game goes on. A click there a
// quarter of a second later ends it as before.
TEST(Hiscores, TheSecondClickOfADoubleClickOnDoneDoesNotExit) {
  TestGame t;
  test::startMenus(t);
  t.click(512, 346);
  ASSERT_EQ(t.game.menu.menuScreen, screenHiscores);
  t.frames(30);
  t.click(512, 533);  // DONE; on the main menu (512, 533) is inside EXIT
  ASSERT_EQ(t.game.menu.menuScreen, screenMainMenu);
  // A press a frame after the screen changed is ignored even though the pointer is over EXIT, so
  // frames() still returns true.
  t.platform.setMouseButton(1, true);
  EXPECT_TRUE(t.frames(1));
  t.platform.setMouseButton(1, false);
  EXPECT_TRUE(t.frames(15));
  EXPECT_EQ(t.game.menu.menuScreen, screenMainMenu);
  t.platform.setMouseButton(1, true);
  // A later press over EXIT ends the run, which is why frames() returns false.
  EXPECT_FALSE(t.frames(1));
}

TEST(Hiscores, EscapeWithNothingTypedStoresAnEmptyName) {
  TestGame t;
  test::startMenus(t);
  test::finishGame(t, 1, 20);
  t.frames(1);
  t.tap(keyEscape);
  EXPECT_EQ(t.game.menu.entryRow, 0);
  EXPECT_EQ(t.game.menu.hiscoreTable[0].name, "");
  EXPECT_EQ(t.game.menu.hiscoreTable[0].score, "20");
  // The new top row drops the last "EMPTY" name (−5 bytes) and a "0" score, and adds an empty name
  // and "20" (+1 byte).
  EXPECT_EQ(test::readBytes(t.dir.data() / "scores.dat").size(), 126u - 5 + 1);
}

TEST(Hiscores, HeadingPulsesBetween50And255) {
  TestGame t;
  test::startMenus(t);
  test::finishGame(t, 1, 500);
  std::vector<int> pulse;
  for (int i = 0; i < 83; ++i) {
    t.platform.clearEvents();
    t.frames(1);
    pulse.push_back(t.platform.draws("newscore1.png").at(0).state.r);
  }
  // The red value climbs by 5 each frame from 55 to 255 at frame 40, then falls by 5 to 50 at
  // frame 81, and starts climbing again.
  EXPECT_EQ(pulse[0], 55);
  EXPECT_EQ(pulse[40], 255);
  EXPECT_EQ(pulse[41], 250);
  EXPECT_EQ(pulse[81], 50);
  EXPECT_EQ(pulse[82], 55);
  EXPECT_EQ(*std::min_element(pulse.begin(), pulse.end()), 50);
  EXPECT_EQ(*std::max_element(pulse.begin(), pulse.end()), 255);
}

TEST(Hiscores, TwoPlayersBothEnterOneAfterTheOther) {
  TestGame t;
  test::startMenus(t);
  // Player 1 ends on 300 and player 2 on 500; player 1 is asked first, for row 1.
  test::finishGame(t, 2, 300, 500);
  t.frames(1);
  EXPECT_EQ(t.game.menu.askPlayer, 1);
  EXPECT_EQ(t.game.menu.entryRow, 1);
  t.tap(80);
  // Enter is kept held so that the next check below can show player 2 needs a fresh press.
  t.hold(keyEnter);
  t.frames(1);
  // Player 2 is tested next frame against the table that holds player 1's row.
  t.platform.clearEvents();
  t.frames(4);
  EXPECT_EQ(t.game.menu.askPlayer, 2);
  EXPECT_EQ(t.game.menu.entryRow, 1);
  // Player 2's 500 has gone above player 1's 300, so row 1 is empty and waiting, and "P" has moved
  // to row 2.
  EXPECT_EQ(column(t.game, &HiscoreEntry::name),
            (std::vector<std::string>{"", "P", "EMPTY", "EMPTY", "EMPTY", "EMPTY", "EMPTY", "EMPTY", "EMPTY"}));
  EXPECT_FALSE(t.platform.draws("newscore2.png").empty());
  // Enter still held from player 1's commit does not commit player 2's name.
  t.tap(81);
  EXPECT_EQ(t.game.menu.entryRow, 1);
  t.release(keyEnter);
  t.frames(1);
  t.tap(keyEnter);
  EXPECT_EQ(t.game.menu.entryRow, 0);
  EXPECT_EQ(column(t.game, &HiscoreEntry::name)[0], "Q");
  EXPECT_EQ(column(t.game, &HiscoreEntry::score)[0], "500");
  EXPECT_EQ(column(t.game, &HiscoreEntry::score)[1], "300");
  t.frames(3);
  // When both players are done, no further check is pending and nothing else asks for a name.
  EXPECT_FALSE(t.game.menu.scoreCheckPending);
  EXPECT_EQ(t.game.menu.entryRow, 0);
}

TEST(Hiscores, PlayerTwoIsTestedWhenPlayerOneDoesNotEnter) {
  TestGame t;
  test::startMenus(t);
  // Player 1's 0 is not above the default zeros, so that row is skipped and player 2 is tested on
  // the next frame.
  test::finishGame(t, 2, 0, 70);
  t.frames(1);
  EXPECT_EQ(t.game.menu.entryRow, 0);
  t.frames(1);
  EXPECT_EQ(t.game.menu.askPlayer, 2);
  EXPECT_EQ(t.game.menu.entryRow, 1);
  EXPECT_EQ(t.game.menu.hiscoreTable[0].score, "70");
}

TEST(Hiscores, NordicLettersAreSingleLatin1BytesAndReadBack) {
  TestGame first;
  test::startMenus(first);
  test::finishGame(first, 1, 1234);
  first.frames(1);
  // These three keys are stored as the single bytes 0xC5, 0xC4 and 0xD6, so the name length is 3.
  typeKeys(first, {221, 222, 192});
  first.tap(keyEnter);
  test::Bytes saved = test::readBytes(first.dir.data() / "scores.dat");
  EXPECT_EQ(test::Bytes(saved.begin(), saved.begin() + 4), (test::Bytes{3, 0, 0, 0}));
  EXPECT_EQ(test::Bytes(saved.begin() + 36, saved.begin() + 39), (test::Bytes{0xC5, 0xC4, 0xD6}));

  TestGame second;
  test::writeBytes(second.dir.data() / "scores.dat", saved);
  test::startMenus(second);
  EXPECT_EQ(second.game.menu.hiscoreTable[0].name, "\xC5\xC4\xD6");
  EXPECT_EQ(second.game.menu.hiscoreTable[0].score, "1234");
  // Loading the table and writing it back in the second run leaves every byte as it was.
  EXPECT_EQ(test::readBytes(second.dir.data() / "scores.dat"), saved);
}

}  // namespace
}  // namespace kivora

/*
 * Drives the key screen through a test game: rows light under the pointer, a click starts a key
 * capture for one of the ten slots, and DONE or Escape writes keys.dat. Slots 1–5 hold player 1's
 * actions and 6–10 hold player 2's; slot s maps to keyBindings[(s−1)/5].byAction[(s−1)%5].
 * keys.dat is ten 32-bit little-endian codes in slot order, and it is read when the game starts
 * and written only when the player leaves the screen.
 */
#include <gtest/gtest.h>

#include "menu_fixture.h"

namespace kivora {
namespace {

using test::TestGame;

// Pointer positions inside the rows of slots 1..10.
int rowCentreY(int slot) { return slot <= 5 ? 242 + 25 * (slot - 1) : 437 + 25 * (slot - 6); }

// Clicks the row to start capturing it, then parks the pointer at (100, 100), outside the rows' x
// range of 368–656, so no row is lit while waiting.
void startCapture(TestGame& t, int slot) {
  t.click(500, rowCentreY(slot));
  t.platform.setMouse(100, 100);
}

// Builds the file form of a binding set: each code as a 32-bit little-endian value, in slot order.
test::Bytes keyFile(std::initializer_list<std::int32_t> codes) {
  test::Bytes bytes;
  for (std::int32_t c : codes) test::appendInt32(bytes, c);
  return bytes;
}

TEST(KeyScreen, FirstRunCreatesTheDefaultKeyFile) {
  TestGame t;
  test::startMenus(t);
  EXPECT_EQ(test::readBytes(t.dir.data() / "keys.dat"), keyFile({37, 39, 38, 40, 163, 83, 70, 69, 68, 81}));
}

TEST(KeyScreen, RowsLightUnderThePointerAndTheirEdgesBelongToNoRow) {
  struct Case {
    int x, y, slot;
  };
  // A row takes 24 pixels (for example y 231–254 for slot 1) and x 368–656; y 255 and the gap
  // between the player blocks (y 400) belong to no row.
  const Case cases[] = {{500, 230, 0}, {500, 231, 1},  {500, 254, 1}, {500, 255, 0}, {500, 256, 2},
                        {367, 240, 0}, {368, 240, 1},  {656, 240, 1}, {657, 240, 0}, {500, 354, 5},
                        {500, 426, 6}, {500, 549, 10}, {500, 550, 0}, {500, 400, 0}};
  for (const Case& c : cases) {
    TestGame t;
    test::openKeyScreen(t);
    t.platform.setMouse(c.x, c.y);
    t.frames(1);
    EXPECT_EQ(t.game.menu.hoverSlot, c.slot) << c.x << "," << c.y;
    for (int slot = 1; slot <= 10; ++slot)
      for (int group = 1; group <= 2; ++group)
        EXPECT_EQ(test::findLabel(t.game, slot, group)->g, slot == c.slot ? 255 : 0) << slot << "," << group;
  }
}

TEST(KeyScreen, ACapturedKeyBecomesTheBindingOfThatRow) {
  struct Case {
    int slot, key;
    const char* name;
  };
  const Case cases[] = {{3, 74, "J"}, {5, 160, "LEFT SHIFT"}, {7, 165, "ALT GR"}, {10, 13, "ENTER"}, {1, 226, ">"}};
  for (const Case& c : cases) {
    TestGame t;
    test::openKeyScreen(t);
    startCapture(t, c.slot);
    EXPECT_EQ(t.game.menu.captureSlot, c.slot);
    EXPECT_EQ(test::labelText(t.game, c.slot, 2), "PRESS A KEY..");
    const TextLabel* waiting = test::findLabel(t.game, c.slot, 1);
    // A row waiting for a key is drawn in white.
    EXPECT_EQ(waiting->r + waiting->g + waiting->b, 3 * 255);
    t.tap(c.key);
    EXPECT_EQ(t.game.menu.captureSlot, 0);
    // Worked index: slot 7 maps to player block 1, action 1, so player 2's second action.
    EXPECT_EQ(t.game.menu.keyBindings[std::size_t(c.slot - 1) / 5].byAction[std::size_t(c.slot - 1) % 5], c.key);
    EXPECT_EQ(test::labelText(t.game, c.slot, 2), c.name);
  }
}

TEST(KeyScreen, SkippedKeysNeverBind) {
  // Side-neutral Shift, Control, Alt; Pause; Scroll Lock; Num Lock; both Windows keys; the menu key.
  for (int key : {16, 17, 18, 19, 145, 144, 91, 92, 93}) {
    TestGame t;
    test::openKeyScreen(t);
    startCapture(t, 2);
    t.tap(key);
    // A skipped key leaves the capture open and the old binding in place, and the next allowed key
    // still binds.
    EXPECT_EQ(t.game.menu.captureSlot, 2) << key;
    EXPECT_EQ(t.game.menu.keyBindings[playerIndex(1)][Action::right], 39) << key;
    t.tap(75);
    EXPECT_EQ(t.game.menu.keyBindings[playerIndex(1)][Action::right], 75) << key;
  }
}

TEST(KeyScreen, AltGrBindsNothing) {
  TestGame t;
  test::openKeyScreen(t);
  startCapture(t, 4);
  // Left Control together with Right Alt is how AltGr arrives, and while both are down nothing
  // binds, not even a letter pressed during it.
  t.hold(keyLeftControl);
  t.hold(keyRightAlt);
  t.frames(2);
  EXPECT_EQ(t.game.menu.captureSlot, 4);
  t.hold(75);  // pressed while AltGr is still down
  t.frames(1);
  EXPECT_EQ(t.game.menu.captureSlot, 4);
  EXPECT_EQ(t.game.menu.keyBindings[playerIndex(1)][Action::crouch], 40);
  t.release(keyLeftControl);
  t.release(keyRightAlt);
  t.release(75);
  t.frames(1);
  t.tap(keyLeftControl);
  // Once AltGr is released, Left Control on its own binds.
  EXPECT_EQ(t.game.menu.keyBindings[playerIndex(1)][Action::crouch], keyLeftControl);
}

TEST(KeyScreen, EscapeCancelsACaptureWithoutLeavingOrSaving) {
  TestGame t;
  test::openKeyScreen(t);
  test::Bytes before = test::readBytes(t.dir.data() / "keys.dat");
  startCapture(t, 1);
  // While the key is held, only the first press counts: it cancels the capture and does not leave
  // the screen or touch the file.
  t.hold(keyEscape);
  t.frames(3);
  EXPECT_EQ(t.game.menu.captureSlot, 0);
  EXPECT_EQ(t.game.menu.menuScreen, screenKeys);
  EXPECT_EQ(t.game.menu.keyBindings[playerIndex(1)][Action::left], 37);
  EXPECT_EQ(test::labelText(t.game, 1, 2), "ARROW LEFT");
  EXPECT_EQ(test::readBytes(t.dir.data() / "keys.dat"), before);
  // A second press, after a release, leaves.
  t.release(keyEscape);
  t.frames(1);
  t.hold(keyEscape);
  t.frames(1);
  EXPECT_EQ(t.game.menu.menuScreen, screenMainMenu);
}

TEST(KeyScreen, DoneIsDeadDuringACapture) {
  TestGame t;
  test::openKeyScreen(t);
  startCapture(t, 1);
  t.click(512, 625);
  EXPECT_EQ(t.game.menu.menuScreen, screenKeys);
  // DONE is neither lit nor acted on while a capture is open.
  EXPECT_EQ(test::lastGreen(t, "m_done.png"), 0);
}

TEST(KeyScreen, DoneAndEscapeBothSaveTheBindings) {
  for (bool byEscape : {false, true}) {
    TestGame t;
    test::openKeyScreen(t);
    // Player 2 JUMP onto Q, which is also player 2 SPEED TOGGLE: duplicates are allowed.
    startCapture(t, 8);
    t.tap(keyQ);
    startCapture(t, 1);
    t.tap(90);
    if (byEscape) {
      t.tap(keyEscape);
    } else {
      t.click(512, 625);
    }
    EXPECT_EQ(t.game.menu.menuScreen, screenMainMenu);
    // Only slots 1 (90) and 8 (81) changed from the defaults, and slot 8 now has the same code as
    // slot 10.
    EXPECT_EQ(test::readBytes(t.dir.data() / "keys.dat"), keyFile({90, 39, 38, 40, 163, 83, 70, 81, 68, 81}))
        << (byEscape ? "Escape" : "DONE");
  }
}

TEST(KeyScreen, SavedBindingsAreReadBackInTheNextRun) {
  TestGame first;
  test::openKeyScreen(first);
  startCapture(first, 6);
  first.tap(65);
  first.click(512, 625);

  TestGame second;
  test::writeBytes(second.dir.data() / "keys.dat", test::readBytes(first.dir.data() / "keys.dat"));
  test::openKeyScreen(second);
  EXPECT_EQ(second.game.menu.keyBindings[playerIndex(2)][Action::left], 65);
  EXPECT_EQ(test::labelText(second.game, 6, 2), "A");
}

TEST(KeyScreen, ACaptureStartedByAClickCanEndInTheSameFrame) {
  TestGame t;
  test::openKeyScreen(t);
  // The button and the key arrive in one frame, so the click opens the capture and the key closes
  // it within that frame.
  t.platform.setMouse(500, rowCentreY(9));
  t.platform.setMouseButton(1, true);
  t.hold(66);
  t.frames(1);
  EXPECT_EQ(t.game.menu.captureSlot, 0);
  EXPECT_EQ(t.game.menu.keyBindings[playerIndex(2)][Action::crouch], 66);
}

TEST(KeyFile, DamagedKeyFilesLoadWithoutHarm) {
  struct Case {
    const char* what;
    test::Bytes bytes;
    std::array<int, 10> expected;
    std::array<const char*, 10> names;
  };
  const Case cases[] = {
      // Cut inside the second value: the bytes that are there, zeros above them.
      {"short",
       {0x25, 0, 0, 0, 0x27, 0},
       {37, 39, 0, 0, 0, 0, 0, 0, 0, 0},
       {"ARROW LEFT", "ARROW RIGHT", "", "", "", "", "", "", "", ""}},
      {"out of range",
       keyFile({999, -5, 38, 40, 163, 83, 70, 69, 68, 251}),
       {999, -5, 38, 40, 163, 83, 70, 69, 68, 251},
       {"", "", "ARROW UP", "ARROW DOWN", "RIGHT CONTROL", "S", "F", "E", "D", ""}},
      {"empty", {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {"", "", "", "", "", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    TestGame t;
    test::writeBytes(t.dir.data() / "keys.dat", c.bytes);
    test::openKeyScreen(t);
    for (int slot = 1; slot <= 10; ++slot) {
      EXPECT_EQ(t.game.menu.keyBindings[std::size_t(slot - 1) / 5].byAction[std::size_t(slot - 1) % 5],
                c.expected[slot - 1])
          << c.what << " slot " << slot;
      EXPECT_EQ(test::labelText(t.game, slot, 2), c.names[slot - 1]) << c.what << " slot " << slot;
    }
    // Nothing is rewritten until the player leaves the key screen.
    EXPECT_EQ(test::readBytes(t.dir.data() / "keys.dat"), c.bytes) << c.what;
  }
}

TEST(KeyFile, AFailedSaveLeavesTheOldFileAndTheBindingsInMemory) {
  TestGame t;
  test::openKeyScreen(t);
  test::Bytes before = test::readBytes(t.dir.data() / "keys.dat");
  std::vector<std::string> names = test::folderNames(t.dir.data());
  startCapture(t, 1);
  t.tap(88);
  {
    // The limit lasts only for this scope, so the save made by DONE fails part of the way through.
    test::FileSizeLimit full(16);  // the save stops part-way
    t.click(512, 625);
  }
  EXPECT_EQ(t.game.menu.menuScreen, screenMainMenu);
  EXPECT_EQ(t.game.menu.keyBindings[playerIndex(1)][Action::left], 88);
  // The save is written apart and never replaces keys.dat, so the old bytes stay while the new
  // binding stays in memory.
  EXPECT_EQ(test::readBytes(t.dir.data() / "keys.dat"), before);
  EXPECT_EQ(test::folderNames(t.dir.data()), names);  // the half-written file is gone
  // The failed save does not stop the game.
  EXPECT_TRUE(t.frames(5));
}

}  // namespace
}  // namespace kivora

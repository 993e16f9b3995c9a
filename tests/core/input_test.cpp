/*
 * Tests keyboard and mouse state built by pollInput from a headless platform. keyHeld follows what
 * is down at the latest poll, while keyPressed is true only in the poll where a key is seen going
 * down after having been seen up. flushPresses hides current presses, and fillKeyTables fills the
 * key names and the flags for keys allowed in names. Each fixture test gets its own temporary
 * directory and platform.
 */
#include "core/input.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "support/test_game.h"

namespace kivora {
namespace {

struct InputFixture : ::testing::Test {
  test::TempDir dir;
  HeadlessPlatform platform{dir.path.string()};
  InputState input;
  void poll() { pollInput(input, platform); }
};

// A key must be seen up at one poll before a later poll can report it pressed; afterwards, holding
// it gives held without pressed.
TEST_F(InputFixture, HeldKeyIsPressedOnlyInItsFirstFrame) {
  platform.setKey(65, true);
  poll();  // held at the first poll: not armed yet
  EXPECT_TRUE(keyHeld(input, 65));
  EXPECT_FALSE(keyPressed(input, 65));
  platform.setKey(65, false);
  poll();
  platform.setKey(65, true);
  poll();
  EXPECT_TRUE(keyPressed(input, 65));
  poll();
  EXPECT_FALSE(keyPressed(input, 65));
  EXPECT_TRUE(keyHeld(input, 65));
  platform.setKey(65, false);
  poll();
  platform.setKey(65, true);
  poll();
  EXPECT_TRUE(keyPressed(input, 65));
}

// Only the state at poll time counts, so a key down and up between two polls leaves no trace.
TEST_F(InputFixture, PressAndReleaseBetweenPollsIsNotSeen) {
  poll();
  platform.setKey(66, true);
  platform.setKey(66, false);
  poll();
  EXPECT_FALSE(keyHeld(input, 66));
  EXPECT_FALSE(keyPressed(input, 66));
}

// After the flush, the still-held key gives no press in the next poll either, even though it stays
// held.
TEST_F(InputFixture, FlushPressesHidesThePressForThisFrameAndTheNext) {
  poll();
  platform.setKey(27, true);
  platform.setMouseButton(1, true);
  poll();
  ASSERT_TRUE(keyPressed(input, 27));
  ASSERT_TRUE(mousePressed(input, 1));
  flushPresses(input);
  EXPECT_FALSE(keyPressed(input, 27));
  EXPECT_FALSE(mousePressed(input, 1));
  poll();
  EXPECT_FALSE(keyPressed(input, 27));
  EXPECT_TRUE(keyHeld(input, 27));
}

// The allowed column marks the keys accepted while typing a name. Codes with an empty name are
// unnamed.
TEST(KeyTables, NamesAndNameKeys) {
  InputState input;
  fillKeyTables(input);
  struct Case {
    int code;
    const char* name;
    int allowed;
  };
  const Case cases[] = {
      {48, "0", 1},     {57, "9", 1},       {65, "A", 1},        {90, "Z", 1},
      {96, "NUM 0", 0}, {105, "NUM 9", 0},  {112, "F1", 0},      {123, "F12", 0},
      {13, "ENTER", 0}, {32, "SPACE", 1},   {8, "BACKSPACE", 1}, {163, "RIGHT CONTROL", 0},
      {164, "ALT", 0},  {165, "ALT GR", 0}, {186, "\xA8", 0},    {187, "?", 0},
      {188, ",", 1},    {189, "-", 1},      {190, ".", 1},       {191, "'", 1},
      {192, "\xD6", 1}, {219, "^", 0},      {220, "\xBD", 0},    {221, "\xC5", 1},
      {222, "\xC4", 1}, {226, ">", 0},      {1, "", 0},          {10, "", 0},
      {108, "", 0},     {200, "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(input.keyName[std::size_t(c.code)], c.name) << c.code;
    EXPECT_EQ(input.nameKeyAllowed[std::size_t(c.code)], c.allowed) << c.code;
  }
  int named = 0;
  for (const auto& n : input.keyName) named += n.empty() ? 0 : 1;
  // Exactly 104 codes carry a name. Lookups outside the table, high or negative, return an empty
  // name.
  EXPECT_EQ(named, 104);
  EXPECT_EQ(keyNameOf(input, 999), "");
  EXPECT_EQ(keyNameOf(input, -5), "");
}

// Code 0 is reported down yet never reads as held. Codes out of range, including large negatives,
// read as neither held nor pressed.
TEST(KeyTables, CodesOutsideTheTableAreNoKey) {
  test::TempDir dir;
  HeadlessPlatform platform(dir.path.string());
  InputState input;
  platform.setKey(0, true);
  pollInput(input, platform);
  for (int code : {0, -1, 251, 999, -2147483647}) {
    EXPECT_FALSE(keyHeld(input, code)) << code;
    EXPECT_FALSE(keyPressed(input, code)) << code;
  }
}

}  // namespace
}  // namespace kivora

// Pad tables: dead zone, buttons, repeat and the pointer the pads move.
#include <gtest/gtest.h>

#include <optional>

#include "core/input.h"
#include "platform/headless/headless_platform.h"
#include "support/test_game.h"

namespace kivora {
namespace {

// setPad always builds a connected pad with the given buttons, stick position and trigger.
struct PadInput : ::testing::Test {
  test::TempDir dir;
  HeadlessPlatform platform{dir.path.string()};
  InputState input;
  void poll() { pollInput(input, platform); }
  void setPad(int slot, unsigned buttons, int x = 0, int y = 0, int trigger = 0) {
    platform.setPad(slot, PadState{true, buttons, x, y, trigger});
  }
};

// A value equal to stickDeadZone or triggerThreshold does not count; one past it does. Positive
// stick x is right, and positive y is down.
TEST_F(PadInput, StickDeadZoneAndTriggerEdges) {
  struct Case {
    int x, y, trigger;
    bool left, right, up, down, speed;
  };
  const Case cases[] = {
      {0, 0, 0, false, false, false, false, false},
      {stickDeadZone, stickDeadZone, triggerThreshold, false, false, false, false, false},
      {-stickDeadZone, -stickDeadZone, 0, false, false, false, false, false},
      {stickDeadZone + 1, stickDeadZone + 1, triggerThreshold + 1, false, true, false, true, true},
      {-stickDeadZone - 1, -stickDeadZone - 1, 0, true, false, true, false, false},
      {32767, -32768, 32767, false, true, true, false, true},
      {-32768, 32767, 0, true, false, false, true, false},
  };
  for (const Case& c : cases) {
    setPad(1, 0, c.x, c.y, c.trigger);
    poll();
    SCOPED_TRACE(testing::Message() << "stick " << c.x << "," << c.y << " trigger " << c.trigger);
    EXPECT_EQ(padHeld(input, 1, padLeft), c.left);
    EXPECT_EQ(padHeld(input, 1, padRight), c.right);
    EXPECT_EQ(padHeld(input, 1, padUp), c.up);
    EXPECT_EQ(padHeld(input, 1, padDown), c.down);
    EXPECT_EQ(padHeld(input, 1, padSpeed), c.speed);
  }
}

// Each button is pressed alone on slot 2 and must hold exactly its one control. Both shoulders map
// to speed, while up, B and start are no rider action. anyPad sees slot 2's actions, and the empty
// slot 1 sees none.
TEST_F(PadInput, ButtonsMapToControlsAndRiderActions) {
  struct Case {
    unsigned button;
    int control;
    std::optional<Action> action;  // none: not a rider action
  };
  const Case cases[] = {
      {padButtonLeft, padLeft, Action::left},
      {padButtonRight, padRight, Action::right},
      {padButtonA, padA, Action::jump},
      {padButtonDown, padDown, Action::crouch},
      {padButtonLeftShoulder, padSpeed, Action::speed},
      {padButtonRightShoulder, padSpeed, Action::speed},
      {padButtonUp, padUp, std::nullopt},
      {padButtonB, padB, std::nullopt},
      {padButtonStart, padStart, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "control " << c.control);
    setPad(2, c.button);
    poll();
    for (int control = 1; control < padControlCount; ++control)
      EXPECT_EQ(padHeld(input, 2, control), control == c.control) << "control " << control;
    for (Action action : allActions) {
      EXPECT_EQ(padActionHeld(input, 2, action), action == c.action) << "action " << int(action);
      EXPECT_EQ(padActionHeld(input, anyPad, action), action == c.action);
      EXPECT_FALSE(padActionHeld(input, 1, action)) << "slot 1 has no pad";
    }
  }
  // A pad unplugged with its buttons down holds nothing.
  platform.setPad(2, PadState{false, padButtonA, 32767, 0, 32767});
  poll();
  for (int control = 1; control < padControlCount; ++control) EXPECT_FALSE(padHeld(input, anyPad, control));
  // Control 0, negative controls, padControlCount itself and a slot past padSlots all read as not
  // held.
  for (int bad : {-1, 0, padControlCount}) EXPECT_FALSE(padHeld(input, 1, bad));
  EXPECT_FALSE(padHeld(input, padSlots + 1, padA));
}

TEST_F(PadInput, PressesAreEdgesFlushedLikeKeysAndRepeatWhenHeld) {
  // The first poll with nothing down lets the following poll register start and up as fresh
  // presses.
  poll();
  setPad(1, padButtonStart | padButtonUp);
  poll();
  EXPECT_TRUE(padPressed(input, 1, padStart));
  EXPECT_TRUE(padPressed(input, anyPad, padStart));
  flushPresses(input);
  EXPECT_FALSE(padPressed(input, anyPad, padStart));
  EXPECT_FALSE(padRepeated(input, anyPad, padUp));
  // Held: no press, then a repeat after the delay and every few frames after it.
  std::vector<int> repeats;
  // Frame 1 is the press poll, so counting starts at 2. The loop ends just after the third repeat,
  // so exactly three repeat frames are expected.
  for (int frame = 2; frame <= padRepeatDelay + 2 * padRepeatEvery + 1; ++frame) {
    poll();
    EXPECT_FALSE(padPressed(input, 1, padStart));
    if (padRepeated(input, 1, padUp)) repeats.push_back(frame);
  }
  EXPECT_EQ(repeats, (std::vector<int>{padRepeatDelay + 1, padRepeatDelay + 1 + padRepeatEvery,
                                       padRepeatDelay + 1 + 2 * padRepeatEvery}));
}

TEST_F(PadInput, PadsMoveThePointerWithinTheScreenAndAClicks) {
  platform.setMouse(100, 100);
  poll();
  // The pointer is kept within 0..639 by 0..479 for this 640 x 480 screen.
  movePointerWithPads(input, platform, 640, 480);
  EXPECT_EQ(platform.mouseX(), 100) << "no pad, no move";
  EXPECT_FALSE(mousePressed(input, 1));

  // Resting stick inside the dead zone: still.
  setPad(1, 0, stickDeadZone, -stickDeadZone);
  poll();
  movePointerWithPads(input, platform, 640, 480);
  EXPECT_EQ(platform.mouseX(), 100);
  EXPECT_EQ(platform.mouseY(), 100);
  // Full stick right and the second pad's d-pad up add up.
  setPad(1, 0, 32767, 0);
  setPad(2, padButtonUp);
  poll();
  movePointerWithPads(input, platform, 640, 480);
  EXPECT_GT(platform.mouseX(), 100);
  EXPECT_LT(platform.mouseY(), 100);
  // Held long enough, it stops at the edges of the screen.
  for (int i = 0; i < 200; ++i) {
    poll();
    movePointerWithPads(input, platform, 640, 480);
  }
  // After 200 polls the pointer rests at the right edge (width less one) and at the top.
  EXPECT_EQ(platform.mouseX(), 639);
  EXPECT_EQ(platform.mouseY(), 0);

  // The mouse takes over where it is put.
  platform.setPad(2, PadState{});
  setPad(1, padButtonDown);
  // The pointer continues from where the mouse was put. One poll of d-pad down moves it down by
  // more than 0 and at most 12 pixels.
  platform.setMouse(300, 200);
  poll();
  movePointerWithPads(input, platform, 640, 480);
  EXPECT_EQ(platform.mouseX(), 300);
  EXPECT_GT(platform.mouseY(), 200);
  EXPECT_LE(platform.mouseY(), 212);

  // Pressing A gives a left click in the first poll only, while the button stays down.
  setPad(1, padButtonA);
  poll();
  movePointerWithPads(input, platform, 640, 480);
  EXPECT_TRUE(mousePressed(input, 1)) << "A is a left click";
  poll();
  movePointerWithPads(input, platform, 640, 480);
  EXPECT_FALSE(mousePressed(input, 1)) << "once per press";
}

// Name characters are the single-character key names allowed in names: space, digits, letters and
// then the allowed punctuation, in code order.
TEST(PadNames, NameCharactersAreTheTypableOnes) {
  InputState input;
  fillKeyTables(input);
  std::vector<std::string> characters = nameCharacters(input);
  std::string all;
  for (const std::string& c : characters) {
    ASSERT_EQ(c.size(), 1u);
    all += c;
  }
  EXPECT_EQ(all, " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ,-.'\xD6\xC5\xC4");
  EXPECT_EQ(nameTextOfKey(input, keySpace), " ");
  // Backspace is allowed while naming but yields no text of its own.
  EXPECT_EQ(nameTextOfKey(input, keyBackspace), "");
  EXPECT_EQ(nameTextOfKey(input, 186), "") << "named but not allowed";
}

}  // namespace
}  // namespace kivora

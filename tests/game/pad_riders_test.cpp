// Pads and keys together reach the riders as the same actions.
#include <gtest/gtest.h>

#include "game/play_fixture.h"

namespace kivora {
namespace {

// Joins PlayFixture to a gtest Test. pad() puts a connected pad with the given buttons into a
// slot, with its other three fields zeroed, and input() reads the world's action flag for a
// one-based player number.
struct PadRiders : test::PlayFixture, ::testing::Test {
  void pad(int slot, unsigned buttons) { t.platform.setPad(slot, PadState{true, buttons, 0, 0, 0}); }
  bool input(int player, Action action) { return world.playerInput[playerIndex(player)][action]; }
};

// Key and pad states are combined per action, so releasing either source leaves the action held
// while the other still holds it.
TEST_F(PadRiders, KeyboardAndPadAddUpAndNeitherReleaseCancelsTheOther) {
  begin(1);
  t.hold(keyRight);
  pad(1, padButtonRight);
  t.frames(1);
  EXPECT_TRUE(input(1, Action::right));
  t.release(keyRight);
  t.frames(1);
  EXPECT_TRUE(input(1, Action::right)) << "the pad still holds it";
  t.hold(keyRight);
  pad(1, 0);
  t.frames(1);
  EXPECT_TRUE(input(1, Action::right)) << "the key still holds it";
  // Left on one device and right on the other cancel out as two keys do.
  pad(1, padButtonLeft | padButtonA);
  t.frames(1);
  EXPECT_FALSE(input(1, Action::right));
  EXPECT_FALSE(input(1, Action::left));
  // A on the pad still reaches jump, and the rider jumps in that same frame.
  EXPECT_TRUE(input(1, Action::jump));
  EXPECT_EQ(rider().jumpState, poseJumping);
}

// With one player, both slots drive player 1; with two players, each slot drives its own player.
// Down with the right shoulder maps to crouch and speed, and only the driven player's flags are
// set.
TEST_F(PadRiders, EachPadRidesForItsPlayer) {
  struct Case {
    int players, slot;
    int drivenPlayer;  // 0: nobody
  };
  const Case cases[] = {{1, 1, 1}, {1, 2, 1}, {2, 1, 1}, {2, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.players << " players, pad " << c.slot);
    // Each case uses its own fixture, not the TEST_F one, so that every case begins a fresh game
    // with its own player count.
    test::PlayFixture f;
    f.begin(c.players);
    f.t.platform.setPad(c.slot, PadState{true, padButtonDown | padButtonRightShoulder, 0, 0, 0});
    f.t.frames(1);
    for (int player = 1; player <= 2; ++player) {
      int expected = player == c.drivenPlayer ? 1 : 0;
      EXPECT_EQ(f.world.playerInput[playerIndex(player)][Action::crouch], expected) << "player " << player;
      EXPECT_EQ(f.world.playerInput[playerIndex(player)][Action::speed], expected) << "player " << player;
    }
    EXPECT_EQ(f.rider(c.drivenPlayer).jumpState, poseCrouching);
  }
}

// After Start pauses, the pause screen answers A by going to the menus and B or Start by resuming;
// any other button, here up, leaves the game paused.
TEST_F(PadRiders, StartPausesAndThePauseScreenAnswersToTheButtons) {
  struct Case {
    unsigned button;
    bool paused;
    GameMode mode;
  };
  const Case cases[] = {{padButtonA, false, modeMenus},
                        {padButtonB, false, modePlaying},
                        {padButtonStart, false, modePlaying},
                        {padButtonUp, true, modePlaying}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.button);
    test::PlayFixture f;
    f.begin(2);
    f.t.platform.setPad(2, PadState{true, padButtonStart, 0, 0, 0});
    f.t.frames(1);
    // The press that paused does not answer the pause screen in the same frame.
    ASSERT_TRUE(f.game.frame.paused);
    f.t.frames(3);
    ASSERT_TRUE(f.game.frame.paused);
    // Pad 2 lets go of Start for a frame before pad 1 presses, so each case's button is a fresh
    // press, and a pause made by pad 2 is answered by pad 1.
    f.t.platform.setPad(2, PadState{true, 0, 0, 0, 0});
    f.t.frames(1);
    f.t.platform.setPad(1, PadState{true, c.button, 0, 0, 0});
    f.t.frames(1);
    EXPECT_EQ(f.game.frame.paused, c.paused);
    EXPECT_EQ(f.game.frame.gameMode, c.mode);
  }
}

}  // namespace
}  // namespace kivora

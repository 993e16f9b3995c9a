/*
 * Checks that Q with left Alt ends the frame loop, while Q with right Alt keeps frames running.
 */
#include <gtest/gtest.h>

#include "frame/main_loop.h"
#include "support/test_game.h"

namespace kivora {
namespace {

TEST(MainLoop, LeftAltQEndsTheProgramRightAltDoesNot) {
  test::TestGame t;
  t.start();
  t.hold(keyRightAlt);
  t.hold(keyQ);
  EXPECT_TRUE(t.frames(3));
  t.release(keyRightAlt);
  t.hold(keyLeftAlt);
  EXPECT_FALSE(t.frames(1));
}

}  // namespace
}  // namespace kivora

/*
 * Tests for the lake on the level-6 downhill. They cover which jumps launch the flight, the
 * flight's arc and landing, and sinking followed by the high-ground respawn. The last case checks
 * that a rider who has already flown once can fly again after losing a life elsewhere. beforeLake
 * puts the rider on the low ground before the lake at a chosen x and speed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "riding_game.h"

namespace kivora {
namespace {

constexpr float l6 = float(levelBase(6));

// A rider on the low ground before the lake, 300 pixels into its view.
Player& beforeLake(test::RidingGame& g, float x, float speed) {
  // The view is put 300 behind the rider, at the low-ground heights of 0 for the view and 540 for
  // the rider.
  Player& p = g.place(1, stageDownhill, 6, x - 300, 300, speed);
  p.camera.y = 0;
  p.y = 540;
  return p;
}

TEST(Lake, OnlyAJumpBegunInTheLaunchZoneAboveSpeed200Flies) {
  struct Case {
    const char* what;
    float x;  // before the frame's scroll
    float speed;
    bool jump;
    bool flies;
  };
  // A jump must start inside the zone, somewhere after 87300 and before 87490 (before the scroll),
  // at a speed strictly above 200. A jump begun before the zone does not launch even while over
  // it.
  for (Case c : {Case{"in the zone at 210", 87400, 210, true, true}, Case{"in the zone at 201", 87480, 201, true, true},
                 Case{"in the zone at 200", 87400, 200, true, false},
                 Case{"begun before the zone, in the air over it", 87300, 210, true, false},
                 Case{"rolling", 87400, 220, false, false}, Case{"begun past the zone", 87490, 220, true, false}}) {
    SCOPED_TRACE(c.what);
    test::RidingGame g;
    Player& p = beforeLake(g, c.x, c.speed);
    if (c.jump) g.t.hold(keyUp);
    g.t.frames(1);
    g.t.release(keyUp);
    // Every case ends within 60 frames in either a flight or a sinking.
    g.runUntil([&] { return p.flight.active || p.crash.state == crashSinking; }, 60);
    EXPECT_EQ(p.flight.active, c.flies);
    EXPECT_EQ(p.crash.state, c.flies ? crashRiding : crashSinking);
    EXPECT_EQ(g.wavesPlayed("success.wav"), c.flies ? 1 : 0);
    EXPECT_EQ(g.wavesPlayed("deepsink.wav"), c.flies ? 0 : 1);
  }
}

TEST(Lake, TheJumpFlies47FramesAndLandsOnTheFarBank) {
  test::RidingGame g;
  Player& p = beforeLake(g, 87400, 210);
  p.score = 100;
  g.t.hold(keyUp);
  g.t.frames(1);
  g.t.release(keyUp);
  ASSERT_TRUE(p.flight.active);
  // The take-off pays the same 1000 + (speed/120)^2.5 bonus as a bird release, here with speed
  // 210.
  EXPECT_NEAR(p.score, 100 + 1000 + std::pow(210 / 120.0f, 2.5f), 0.01f);
  EXPECT_EQ(p.x, 87420);
  float highest = p.y;
  for (int frame = 2; frame <= 46; ++frame) {
    g.t.frames(1);
    highest = std::min(highest, p.y);
    EXPECT_TRUE(p.flight.active) << frame;
    EXPECT_TRUE(p.controlsLocked);
    // During the flight the speed is held at 220 and the controls stay locked.
    EXPECT_EQ(p.speed, 220);
    EXPECT_EQ(p.crash.state, crashRiding);
  }
  // The arc peaks 138 pixels above the take-off height of 510.
  EXPECT_EQ(highest, 510 - 138);
  g.t.frames(1);
  EXPECT_FALSE(p.flight.active);
  EXPECT_EQ(p.flight.phase, flightLanded);
  // Landing comes on frame 47, at x 87944.
  EXPECT_EQ(p.x, 87944);
  EXPECT_EQ(p.y, 510 - 138 + 150);  // it comes down further than it rose
  EXPECT_FALSE(p.controlsLocked);
  // On along the far bank, dry.
  g.t.frames(30);
  EXPECT_EQ(p.crash.state, crashRiding);
  EXPECT_EQ(p.y, 540);
}

TEST(Lake, SinkingEndsInARespawnOnTheHighGroundAndANewLaunchWorks) {
  test::RidingGame g;
  Player& p = beforeLake(g, 87400, 210);
  p.lives = 2;
  // Rolling on at 210 without jumping leads into the water.
  g.runUntil([&] { return p.crash.state == crashSinking; }, 30);
  ASSERT_EQ(p.crash.state, crashSinking);
  const int respawn = g.runUntil([&] { return p.x < l6 + 1000; }, 400);
  ASSERT_GT(respawn, 80);
  // The lake respawn puts the rider on the level-6 high ground, not back on the low ground.
  EXPECT_EQ(p.camera.x, l6);
  EXPECT_EQ(p.camera.y, -8505);
  EXPECT_EQ(p.y, -8265);
  EXPECT_EQ(p.lives, 2);
  g.t.frames(9);
  EXPECT_EQ(p.lives, 1);
  EXPECT_EQ(p.crash.state, crashRiding);

  // Flown once, then knocked off later in the level: the next attempt flies again.
  Player& q = beforeLake(g, 87400, 210);
  g.t.hold(keyUp);
  g.t.frames(1);
  g.t.release(keyUp);
  g.t.frames(50);
  // Three frames after the landing frame, at 11 pixels a frame, the rider is 44 past the landing
  // point.
  ASSERT_EQ(q.x, 87944 + 4 * 11);
  // Forcing a throw costs this rider its last life.
  q.crash.state = crashThrown;
  g.runUntil([&] { return q.crash.state == crashRiding; }, 300);
  EXPECT_EQ(q.lives, 0);
  beforeLake(g, 87400, 210);
  g.t.hold(keyUp);
  g.t.frames(1);
  // The fresh launch flies again and plays success.wav for the second time.
  EXPECT_TRUE(q.flight.active);
  EXPECT_EQ(g.wavesPlayed("success.wav"), 2);
}

}  // namespace
}  // namespace kivora

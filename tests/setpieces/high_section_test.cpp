/*
 * Tests for the high ground of levels 4 to 6: catching and riding the bird over the mud pit, bird
 * spawning, sinking in the mud and the restart, and the hill and downhill mapping of rider and
 * view heights. Further tests cover the view shift and the boulder-field hit boxes. onPlateau and
 * birdAt build the level-5 plateau state that the bird and mud tests share.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "riding_game.h"

namespace kivora {
namespace {

constexpr float l4 = float(levelBase(4));
constexpr float l5 = float(levelBase(5));
constexpr float l6 = float(levelBase(6));

// A rider on the plateau of level 5, its bird already called.
Player& onPlateau(test::RidingGame& g, float x, float speed, int playerNo = 1) {
  // The view is put 400 behind the rider. The y values are the plateau heights that the hill test
  // shows the ground settles at.
  Player& p = g.place(playerNo, stageHighSection, 5, x - 400, 400, speed);
  p.camera.y = -8505;
  p.y = -8265;
  // Setting birdCalled stops the game from spawning its own bird, so only the birds a test appends
  // exist. Clearing it, as the spawn test does, brings one.
  p.birdCalled = true;
  return p;
}

Bird& birdAt(test::RidingGame& g, float x, int owner = 1) {
  Bird& bird = g.game.world.birds.append();
  bird.x = x;
  // -8454 is the height a spawned bird glides down to.
  bird.y = -8454;
  bird.owner = owner;
  return bird;
}

TEST(Bird, CaughtOnlyByAJumpCloseToItPastTheGrabLine) {
  struct Case {
    const char* what;
    float riderX;  // where the rider is when the grab is tested
    float gap;     // rider x minus (bird x + 40)
    int key;       // 0: none held
    int caught;
  };
  const float grab = l5 + 10450;
  // At 31 pixels either side the bird is caught and at 32 it is not. Rolling or crouching never
  // catches, and a jump on l5+10400 is not yet past the grab line.
  for (Case c : {Case{"jump right under it", grab, 0, keyUp, 1}, Case{"jump 31 past", grab, 31, keyUp, 1},
                 Case{"jump 31 short", grab, -31, keyUp, 1}, Case{"jump 32 past", grab, 32, keyUp, 0},
                 Case{"rolling", grab, 0, 0, 0}, Case{"crouching", grab, 0, keyDown, 0},
                 Case{"jump on the grab line", l5 + 10400, 0, keyUp, 0}}) {
    SCOPED_TRACE(c.what);
    test::RidingGame g;
    // At speed 170 a frame's scroll is 8.5 pixels (speed/20), so the rider reaches riderX during
    // the tested frame.
    Player& p = onPlateau(g, c.riderX - 8.5f, 170);
    Bird& bird = birdAt(g, c.riderX - c.gap - 40);
    if (c.key) g.t.hold(c.key);
    g.t.frames(1);
    EXPECT_EQ(p.onBird, c.caught);
    EXPECT_EQ(g.wavesPlayed("success.wav"), c.caught);
    if (c.caught) {
      EXPECT_TRUE(bird.used);
      // A caught rider hangs 30 pixels right of the bird's x and 158 below its y.
      EXPECT_EQ(p.x, c.riderX - c.gap - 40 + 30);
      EXPECT_EQ(p.y, -8454 + 158);
      EXPECT_EQ(p.jumpState, poseRolling);
      EXPECT_TRUE(p.controlsLocked);
    }
  }
}

TEST(Bird, CarriesItsRiderOverTheMudAndLetsGoWithABonus) {
  test::RidingGame g;
  Player& p = onPlateau(g, l5 + 10450 - 8.5f, 170);
  birdAt(g, l5 + 10450 - 40);
  g.t.hold(keyUp);
  g.t.frames(1);
  g.t.release(keyUp);
  ASSERT_TRUE(p.onBird);
  float score = p.score;
  int frames = 0;
  // score keeps the value from before the final frame, so the difference measured afterwards is
  // the release bonus alone. The 200-frame cap guards the loop.
  while (p.onBird && frames++ < 200) {
    score = p.score;
    g.t.frames(1);
    EXPECT_EQ(p.crash.state, crashRiding);
  }
  ASSERT_FALSE(p.onBird);
  EXPECT_GT(p.x, l5 + 11500);
  // The release bonus is 1000 + (speed/120)^2.5, here with speed 170.
  EXPECT_NEAR(p.score - score, 1000 + std::pow(170 / 120.0f, 2.5f), 0.01f);
  EXPECT_EQ(p.y, -8265);
  EXPECT_FALSE(p.controlsLocked);
  EXPECT_EQ(p.speed, 170);
  // The used bird cannot be caught again; it climbs away and is gone.
  g.t.hold(keyUp);
  g.t.frames(2);
  g.t.release(keyUp);
  EXPECT_FALSE(p.onBird);
  g.runUntil([&] { return g.game.world.birds.empty(); }, 400);
  EXPECT_TRUE(g.game.world.birds.empty());
}

TEST(Bird, EachRiderGetsOneBirdPerLifeThatGlidesDownBehindIt) {
  test::RidingGame g(2);
  Player& one = onPlateau(g, l5 + 200, 120, 1);
  Player& two = onPlateau(g, l5 + 500, 120, 2);
  one.birdCalled = false;
  two.birdCalled = false;
  g.t.frames(1);
  ASSERT_EQ(g.game.world.birds.size(), 2u);
  int owner = 1;
  for (const Bird& bird : g.game.world.birds) {
    EXPECT_EQ(bird.owner, owner++);
    // Each bird appears 200 pixels behind the level base, moved one 8.5-pixel step in the spawning
    // frame.
    EXPECT_EQ(bird.x, l5 - 200 + 8.5f);
    EXPECT_EQ(bird.y, -9000 + 2);
  }
  g.t.frames(300);
  EXPECT_EQ(g.game.world.birds.size(), 2u) << "no second bird in the same life";
  for (const Bird& bird : g.game.world.birds) {
    EXPECT_EQ(bird.y, -8454);
    // After 300 more frames (301 steps of 8.5 in all) both birds have glided down to -8454.
    EXPECT_EQ(bird.x, l5 - 200 + 301 * 8.5f);
  }
}

TEST(MudPit, ARiderWithoutItsBirdSinksAndStartsLevelFiveAgain) {
  for (int key : {0, int(keyUp)}) {
    SCOPED_TRACE(key == keyUp ? "jumping in" : "rolling in");
    test::RidingGame g;
    Player& p = onPlateau(g, l5 + 10560, 120);
    p.lives = 4;
    p.score = 900;
    p.checkpointScore = 500;
    if (key) g.t.hold(key);
    // Jumping or rolling in from l5+10560 without a bird, the rider reaches the mud and starts
    // sinking within 10 frames.
    g.runUntil([&] { return p.crash.state == crashSinking; }, 10);
    g.t.release(key);
    ASSERT_EQ(p.crash.state, crashSinking);
    EXPECT_EQ(p.sink.phase, sinkWheelGoesUnder);
    EXPECT_EQ(g.wavesPlayed("deepsink.wav"), 1);
    g.t.frames(1);
    EXPECT_EQ(p.speed, 0);
    g.t.frames(78);  // 80 frames of 3 pixels into the mud
    EXPECT_EQ(p.sink.depth, 240);
    EXPECT_EQ(p.sink.phase, sinkRiderGoesUnder);
    EXPECT_EQ(p.y, -8265);
    // Down 3 pixels a frame to -7932, then straight back to the start of the level.
    const int respawn = g.runUntil([&] { return p.x < l5 + 1000; }, 200);
    // From there it takes 111 frames until the rider reappears at the level start, with the view
    // at l5 and the rider 200 into it.
    EXPECT_EQ(respawn, 111);
    EXPECT_EQ(p.camera.x, l5);
    EXPECT_EQ(p.x, l5 + 200);
    EXPECT_EQ(p.camera.y, -8505);
    EXPECT_EQ(p.y, -8265);
    EXPECT_EQ(p.sink.depth, 0);
    EXPECT_EQ(p.lives, 4);
    g.t.frames(9);
    // The life is taken 9 frames after the respawn, not when the rider sinks.
    EXPECT_EQ(p.lives, 3);
    // 450 is half of the 900 score, not the 500 checkpoint.
    EXPECT_EQ(p.score, 450);
    EXPECT_EQ(p.crash.state, crashRiding);
    // A new bird for the new life.
    g.t.frames(1);
    ASSERT_EQ(g.game.world.birds.size(), 1u);
    EXPECT_EQ(g.game.world.birds.begin()->owner, 1);
  }
}

TEST(Ground, HillAndDownhillCarryRiderAndViewToThePlateauAndBack) {
  struct Case {
    Stage stage;
    float camX, x;
    // Each case sets the view and rider x and lists the heights the section must produce in that
    // frame.
    float camY, y;  // expected after setting them in one frame (positions are after the frame's scroll)
  };
  // Speed 120: everything moves 6 pixels in the frame before the section runs.
  for (Case c :
       {Case{stageHill, l4 + 1274, l4 + 1594, 0, 540}, Case{stageHill, l4 + 2274, l4 + 2394, -500, 540 - 400},
        Case{stageHill, l4 + 18400, l4 + 19300, -8505, -8265}, Case{stageHill, l4 + 18194, l4 + 19094, -8460, -8210},
        Case{stageDownhill, l6 + 1894, l6 + 2042, -8505 + 500, -8265 + 500},
        Case{stageDownhill, 85200, 85600, 0, -8265 + (85606 - (l6 + 1048)) / 2},
        Case{stageDownhill, 85500, 86000, 0, 540}}) {
    SCOPED_TRACE(testing::Message() << "stage " << int(c.stage) << " camX " << c.camX);
    test::RidingGame g;
    Player& p = g.place(1, c.stage, int(c.stage), c.camX, c.x - c.camX, 120);
    // A height of 7 is one the section must overwrite. The two lines below keep the ground values
    // for the cases that expect them unchanged.
    p.camera.y = 7;
    p.y = 7;
    if (c.camY == 0 && c.stage == stageHill) p.camera.y = 0;
    if (c.stage == stageHill && c.x < l4 + 1600) p.y = 540;
    g.t.frames(1);
    EXPECT_FLOAT_EQ(p.camera.y, c.camY);
    EXPECT_FLOAT_EQ(p.y, c.y);
  }
}

TEST(ViewShift, GrowsOnTheHighGroundAndShrinksAfter) {
  test::RidingGame g;
  Player& p = onPlateau(g, l5 + 3000, 120);
  g.t.frames(78);
  // viewShift grows by 3 a frame on the plateau, reaching 234 after 78 frames, and stops growing
  // at 237.
  EXPECT_EQ(p.viewShift, 234);
  g.t.frames(5);
  EXPECT_EQ(p.viewShift, 237);
  p.camera.x = l6 + 100;
  p.x = p.camera.x + 400;
  p.stage = stageDownhill;
  p.banner.level = 6;
  g.t.frames(1);
  // On the downhill it shrinks by 3 a frame until it reaches 0.
  EXPECT_EQ(p.viewShift, 234);
  g.t.frames(100);
  EXPECT_EQ(p.viewShift, 0);
}

TEST(BoulderField, RiderBoxesFollowThePose) {
  struct Case {
    int key;
    Box a, b;
  };
  // Rider at x 90006.5, y 540 after the frame's scroll.
  for (Case c :
       {Case{0, {89946, 520, 80, 140}, {89988, 455, 72, 42}}, Case{keyUp, {89946, 496, 70, 120}, {89988, 446, 72, 30}},
        Case{keyDown, {89946, 520, 80, 140}, {89988, 470, 60, 42}}}) {
    SCOPED_TRACE(c.key);
    test::RidingGame g;
    // With a 6-pixel scroll the rider is at 90006.5. The boxes' fixed x of 89946 and 89988 show
    // their left edges following that position.
    Player& p = g.place(1, stageBoulderField, 7, 89600, 400.5f, 120);
    p.y = 540;
    if (c.key) g.t.hold(c.key);
    g.t.frames(1);
    EXPECT_EQ(g.game.world.boulderBoxA, c.a);
    EXPECT_EQ(g.game.world.boulderBoxB, c.b);
  }
}

}  // namespace
}  // namespace kivora

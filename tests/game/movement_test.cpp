/*
 * Drives single-rider play through PlayFixture, which starts a game, runs whole frames of the real
 * loop, and then checks the rider's fields: view offset, speed steps, jump and crouch timing,
 * wheel and rolling sound, distance score and the level banner. Each test, and each table case,
 * builds its own fixture and calls begin() before touching the rider. It then sets fields directly
 * and advances with frames(). Expected numbers come from frame counts; for example, the view
 * offset moves 6 a frame, so 200 + 6 * 116 = 896.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "play_fixture.h"

namespace kivora {
namespace {

using test::PlayFixture;

// The rider's place in its view after holding keys for a while.
TEST(RiderMovement, KeysMoveTheRiderWithinTheViewAndChangeTheSpeed) {
  // One table row gives the keys held from the start, the rider's offset in the view before and
  // after `frames` frames, and the expected speed; startSpeed defaults to 120, and only the last
  // row overrides it.
  struct Case {
    const char* name;
    std::vector<int> keys;
    float startOffset;  // x - camX before the keys
    int frames;
    float offset;  // x - camX afterwards
    float speed;
    float startSpeed = 120;
  } cases[] = {
      {"right pushes 6 a frame", {keyRight}, 200, 116, 896, 120},
      {"right stops at 900", {keyRight}, 200, 117, 900, 120},
      {"right held on at 900", {keyRight}, 200, 200, 900, 120},
      {"left keeps the world place", {keyLeft}, 900, 50, 600, 120},
      {"left stops at 200", {keyLeft}, 900, 200, 200, 120},
      {"left and right cancel", {keyLeft, keyRight}, 500, 60, 500, 120},
      {"speed toggle with right", {keyRightControl, keyRight}, 200, 297, 200, 219},
      {"speed reaches 220", {keyRightControl, keyRight}, 200, 298, 200, 220},
      {"speed stays at 220", {keyRightControl, keyRight}, 200, 400, 200, 220},
      {"speed toggle with left cannot go below 120", {keyRightControl, keyLeft}, 200, 30, 200, 120},
      {"speed toggle with both does nothing", {keyRightControl, keyLeft, keyRight}, 200, 60, 200, 220, 220},
  };
  // A fresh fixture per row keeps the speed phase, position and held keys from carrying over
  // between rows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayFixture f;
    f.begin();
    Player& p = f.rider();
    // With speedTick at 0, a speed step lands on the first frame and on every third frame after
    // it: 298 frames give steps at 1, 4, ..., 298, which is 100 steps from 120 to 220, while 297
    // frames give 99 steps, ending at 219.
    p.speedTick = 0;
    p.speed = c.startSpeed;
    // The position is set relative to the current camera, so only the offset in the table matters,
    // not the world x.
    p.x = p.camera.x + c.startOffset;
    for (int key : c.keys) f.t.hold(key);
    // Lets the left rows check that the offset falls because the view moves past the rider, while
    // the rider's world x stays put.
    float worldX = p.x;
    f.t.frames(c.frames);
    // x and camX take the same float steps but round apart a little.
    EXPECT_NEAR(p.x - p.camera.x, c.offset, 0.01f);
    EXPECT_FLOAT_EQ(p.speed, c.speed);
    // Only single-key left rows that end above the 200 floor check world x; once the offset clamps
    // at 200, the rider has to move with the view.
    if (c.keys.size() == 1 && c.keys[0] == keyLeft && c.offset > 200) {
      EXPECT_FLOAT_EQ(p.x, worldX);
    }
  }
}

// From 220 with the toggle and left, steps land on frames 1, 4, ..., 28, which is ten steps down
// to 210; left here changes only the speed, so the offset stays at 200.
TEST(RiderMovement, SpeedComesDownOneStepEveryThreeFrames) {
  PlayFixture f;
  f.begin();
  Player& p = f.rider();
  p.speed = 220;
  p.speedTick = 0;
  f.t.hold(keyRightControl);
  f.t.hold(keyLeft);
  f.t.frames(30);
  EXPECT_FLOAT_EQ(p.speed, 210);
  EXPECT_FLOAT_EQ(p.x - p.camera.x, 200);
}

// Held jump: 35 frames in the air at speed 120, 5 on the ground, and again.
TEST(RiderMovement, HeldJumpChainsWithAFiveFrameCooldown) {
  PlayFixture f;
  f.begin();
  Player& p = f.rider();
  // Drops the sounds of the first frame so that only jumps made in the sampled frames are counted.
  f.forgetSounds();
  f.t.hold(keyUp);
  std::vector<Pose> states;
  // Samples jumpState after every frame; 120 frames are exactly three cycles of 35 airborne frames
  // and 5 cooldown frames, hence three jump.wav plays.
  for (int i = 0; i < 120; ++i) {
    f.t.frames(1);
    states.push_back(p.jumpState);
  }
  std::vector<Pose> expected;
  for (int jump = 0; jump < 3; ++jump) {
    expected.insert(expected.end(), 35, poseJumping);
    expected.insert(expected.end(), 5, poseRolling);
  }
  EXPECT_EQ(states, expected);
  EXPECT_EQ(f.played("jump.wav"), 3);
}

TEST(RiderMovement, JumpDurationShortensWithSpeed) {
  PlayFixture f;
  f.begin();
  Player& p = f.rider();
  p.speed = 220;  // 6 / 11 * 35 + 0.5 = 19.59 frames
  f.t.hold(keyUp);
  int airborne = 0;
  // Runs until the first frame after landing; the 40-frame bound caps a jump that never ends.
  for (int i = 0; i < 40 && (airborne == 0 || p.jumpState == poseJumping); ++i) {
    f.t.frames(1);
    airborne += p.jumpState == poseJumping;
  }
  EXPECT_EQ(airborne, 19);
}

TEST(RiderMovement, JumpPressedDuringTheCooldownIsNotRemembered) {
  PlayFixture f;
  f.begin();
  Player& p = f.rider();
  f.t.hold(keyUp);
  f.t.frames(35);
  f.t.release(keyUp);
  f.t.frames(1);  // landed: cooldown
  ASSERT_EQ(p.jumpState, poseRolling);
  ASSERT_GT(p.jumpCooldown, 0);
  // The tap falls inside the cooldown; ten frames later the rider still rolls, so the press was
  // not kept for later.
  f.t.tap(keyUp);
  f.t.frames(10);
  EXPECT_EQ(p.jumpState, poseRolling);
  // Once the cooldown is over a press starts a jump at once.
  f.t.hold(keyUp);
  f.t.frames(1);
  EXPECT_EQ(p.jumpState, poseJumping);
  EXPECT_EQ(p.jumpTimer, 1);
}

// Down stays held the whole time: frames 1 to 35 are the jump, 36 to 40 the cooldown, 41 to 75 the
// crouch (35 frames, as long as a jump), and 76 is rolling again, even though down is still held.
TEST(RiderMovement, JumpWinsOverCrouchAndCrouchLastsAsLong) {
  PlayFixture f;
  f.begin();
  Player& p = f.rider();
  f.t.hold(keyUp);
  f.t.hold(keyDown);
  f.t.frames(1);
  EXPECT_EQ(p.jumpState, poseJumping);
  f.t.release(keyUp);
  f.t.frames(34);
  EXPECT_EQ(p.jumpState, poseJumping);
  f.t.frames(5);
  EXPECT_EQ(p.jumpState, poseRolling);
  f.t.frames(1);
  EXPECT_EQ(p.jumpState, poseCrouching);
  f.t.frames(34);
  EXPECT_EQ(p.jumpState, poseCrouching);
  f.t.frames(1);
  EXPECT_EQ(p.jumpState, poseRolling);
}

// The wheel and the rolling sound stop in the air and go on while crouching;
// pushing forward spins the wheel twice as fast.
TEST(RiderMovement, WheelAndRollingSoundByPose) {
  // A key of -1 means no key is held; the two per-frame values are the expected changes of
  // wheelAngle and rollSoundTimer.
  struct Case {
    const char* name;
    int key;
    float wheelPerFrame;
    int rollPerFrame;
  } cases[] = {
      {"rolling", -1, 6, 1},
      {"pushing forward", keyRight, 12, 1},
      {"jumping", keyUp, 0, 0},
      {"crouching", keyDown, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayFixture f;
    f.begin();
    Player& p = f.rider();
    if (c.key >= 0) f.t.hold(c.key);
    // One frame first puts the chosen pose in effect before the baselines are taken.
    f.t.frames(1);
    float wheel = p.wheelAngle;
    int roll = p.rollSoundTimer;
    f.t.frames(10);
    EXPECT_FLOAT_EQ(p.wheelAngle - wheel, 10 * c.wheelPerFrame);
    EXPECT_EQ(p.rollSoundTimer - roll, 10 * c.rollPerFrame);
  }
}

// At speed 120, 90 frames give three go.wav plays, one per 30 frames.
TEST(RiderMovement, RollingSoundEveryThirtyFramesAt120) {
  PlayFixture f;
  f.begin();
  f.forgetSounds();
  f.t.frames(90);
  EXPECT_EQ(f.played("go.wav"), 3);
}

// The perFrame values equal (speed / 120) raised to 2.5; for example, (220 / 120) ^ 2.5 ≈ 4.5508,
// so at 1.83 times the speed the score grows 4.55 times as fast.
TEST(Scoring, DistanceScoreGrowsFasterThanSpeed) {
  struct Case {
    float speed;
    float perFrame;
  } cases[] = {{120, 1.0f}, {220, 4.5508f}, {170, 2.3886f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    PlayFixture f;
    f.begin();
    Player& p = f.rider();
    p.speed = c.speed;
    p.score = 0;
    f.t.frames(100);
    EXPECT_NEAR(p.score, 100 * c.perFrame, 0.05f);
  }
}

// begin() has already run one frame, so the score is 1 before the loop and 500 after 499 more; the
// exact float compare holds only if each frame adds exactly 1.0.
TEST(Scoring, ExactlyOnePointAFrameAt120) {
  PlayFixture f;
  f.begin();
  EXPECT_EQ(f.rider().score, 1.0f);
  f.t.frames(499);
  EXPECT_EQ(f.rider().score, 500.0f);
}

// The banner rises 5 a frame from the first frame of the game, holds at full
// opacity while its phase counts 2 to 49, then sinks 5 a frame.
TEST(Scoring, LevelBannerFadesInHoldsAndFadesOut) {
  PlayFixture f;
  // Sounds are forgotten before begin(), so the level.wav of the first frame is counted.
  f.forgetSounds();
  f.begin();
  Player& p = f.rider();
  // The first sample is taken after begin()'s frame, which is why the expected list starts at 5
  // rather than 0.
  std::vector<int> alpha{p.banner.alpha};
  // Samples until the phase reaches bannerHidden, with 200 as a cap: 20 rising values 5..100, 46
  // more at 100, then 20 falling values 95..0, giving 86 samples.
  while (p.banner.phase > bannerHidden && alpha.size() < 200) {
    f.t.frames(1);
    alpha.push_back(p.banner.alpha);
  }
  std::vector<int> expected;
  for (int a = 5; a <= 100; a += 5) expected.push_back(a);
  expected.insert(expected.end(), 46, 100);
  for (int a = 95; a >= 0; a -= 5) expected.push_back(a);
  EXPECT_EQ(alpha, expected);
  EXPECT_EQ(f.played("level.wav"), 1);
}

}  // namespace
}  // namespace kivora

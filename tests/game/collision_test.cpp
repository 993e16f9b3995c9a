/*
 * Drives one-frame collision checks through a test fixture: each case starts play, parks a rider,
 * places objects and runs frames, then reads the rider's crash state and how often fall.wav
 * played. A table pairs every obstacle kind with poses, stages and fading. Other tests cover list
 * order, boulders against two set rider boxes and the view's edges, and how long a lying boulder
 * stays harmful before it fades and goes. Every case builds its own fixture, so no state carries
 * between cases.
 */
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace kivora {
namespace {

using test::PlayFixture;

// Each obstacle against the pose that passes it and the poses that do not.
TEST(Collisions, EachKindHitsOrIsPassedByPose) {
  // One collision case: a hit must throw the rider and play fall.wav once in the single frame run.
  struct Case {
    const char* name;
    ObjectKind kind;
    float dx;  // object x from the rider's x
    float oy;  // object y; < 1000 absolute, otherwise rider y + (oy - 1000)
    Pose pose;
    Stage stage;
    float riderY;
    // A nonzero fade is written onto the placed object; the fading rolling rock then misses.
    int fade;
    bool hit;
  } cases[] = {
      {"rock rolled into", kindRock, 0, 646, poseRolling, stageLevel1, 540, 0, true},
      {"rock jumped", kindRock, 0, 646, poseJumping, stageLevel1, 540, 0, false},
      {"rock crouched into", kindRock, 0, 646, poseCrouching, stageLevel1, 540, 0, true},
      {"flat rock rolled into", kindFlatRock, 0, 657, poseRolling, stageLevel1, 540, 0, true},
      {"flat rock jumped", kindFlatRock, 0, 657, poseJumping, stageLevel1, 540, 0, false},
      {"rock ahead, flat ground box", kindRock, 14, 646, poseRolling, stageLevel1, 540, 0, true},
      {"rock ahead, uphill box", kindRock, 14, 646, poseRolling, stageHill, 540, 0, true},
      {"rock ahead, downhill box", kindRock, 14, 646, poseRolling, stageDownhill, 540, 0, false},
      {"rock behind, downhill box", kindRock, -20, 646, poseRolling, stageDownhill, 540, 0, true},
      {"tree rolled into", kindTree, -60, 456, poseRolling, stageLevel1, 540, 0, true},
      {"tree jumped into", kindTree, -60, 456, poseJumping, stageLevel1, 540, 0, true},
      {"tree crouched under", kindTree, -60, 456, poseCrouching, stageLevel1, 540, 0, false},
      {"log rolled into", kindLog, 0, 652, poseRolling, stageLevel1, 540, 0, true},
      {"log jumped", kindLog, 0, 652, poseJumping, stageLevel1, 540, 0, false},
      {"hanging thorn above flat ground", kindThornUp, 10, 0, poseRolling, stageLevel1, 540, 0, false},
      {"hanging thorn in the cave", kindThornUp, 10, 0, poseRolling, stageCave, 510, 0, true},
      {"hanging thorn in the cave, jumping", kindThornUp, 10, 0, poseJumping, stageCave, 510, 0, true},
      {"hanging thorn in the cave, crouching", kindThornUp, 10, 0, poseCrouching, stageCave, 510, 0, false},
      {"ground thorn rolled into", kindThornDown, 0, 0, poseRolling, stageLevel1, 540, 0, true},
      {"ground thorn jumped", kindThornDown, 0, 0, poseJumping, stageLevel1, 540, 0, false},
      {"rolling rock on the hill", kindRollingRock, 0, 1070, poseRolling, stageHill, 540, 0, true},
      {"rolling rock jumped", kindRollingRock, 0, 1070, poseJumping, stageHill, 540, 0, false},
      {"fading rolling rock", kindRollingRock, 0, 1070, poseRolling, stageHill, 540, 1, false},
      {"rolling rock off the hill", kindRollingRock, 0, 1070, poseRolling, stageLevel1, 540, 0, false},
      {"kind 7 does nothing", kindRow7, 0, 646, poseRolling, stageLevel1, 540, 0, false},
      {"kind 10 does nothing", kindRow10, 0, 646, poseRolling, stageLevel1, 540, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayFixture f;
    f.begin();
    // Hill, downhill and cave cases park the rider 500 pixels into levels 4, 6 and 9; every other
    // stage uses x 1000.
    const float x = c.stage == stageHill       ? levelBase(4) + 500.0f
                    : c.stage == stageDownhill ? levelBase(6) + 500.0f
                    : c.stage == stageCave     ? levelBase(9) + 500.0f
                                               : 1000.0f;
    Player& p = f.parkRider(x, c.riderY, c.stage);
    p.banner.level = int(c.stage);
    p.jumpState = c.pose;
    // Jumping and crouching get a running timer of 1, rolling gets 0.
    p.jumpTimer = c.pose == poseRolling ? 0 : 1;
    // Example: the rolling rock's oy 1070 is relative, giving y 540 + 70 = 610; a rock's 646 is
    // taken as it stands.
    WorldObject& o = f.place(c.kind, x + c.dx, c.oy >= 1000 ? c.riderY + (c.oy - 1000) : c.oy);
    o.fade = c.fade;
    // Sounds from begin() are dropped so fall.wav is counted for this one frame only.
    f.forgetSounds();
    f.t.frames(1);
    EXPECT_EQ(p.crash.state, c.hit ? crashThrown : crashRiding);
    EXPECT_EQ(f.played("fall.wav"), c.hit ? 1 : 0);
    // A hit puts the rider back in the rolling pose whatever pose he had.
    if (c.hit) {
      EXPECT_EQ(p.jumpState, poseRolling);
    }
  }
}

// Rock, log and ground thorn all lie under the rider; one thrown state and a single fall sound
// show that only the first hit counts.
TEST(Collisions, OnlyTheFirstObjectHitInListOrderCounts) {
  PlayFixture f;
  f.begin();
  Player& p = f.parkRider(1000);
  f.place(kindRock, 1000, 646);
  f.place(kindLog, 1000, 652);
  f.place(kindThornDown, 1000, 0);
  f.forgetSounds();
  f.t.frames(1);
  EXPECT_EQ(p.crash.state, crashThrown);
  EXPECT_EQ(f.played("fall.wav"), 1);
}

// A boulder is tested against both rider boxes, and only inside the rider's view.
TEST(Collisions, BoulderAgainstBothBoxesInsideTheView) {
  // oxFromCam is measured from the camera's left edge; falls is the number of fall sounds
  // expected.
  struct Case {
    const char* name;
    float oxFromCam;
    float oy;
    int falls;
  } cases[] = {
      {"in both boxes", 800, 510, 2},
      {"in the lower box only", 800, 590, 1},
      {"in neither box", 800, 300, 0},
      {"at the view's left edge", 0, 510, 0},
      {"at the view's right edge", 1024, 510, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayFixture f;
    f.begin();
    Player& p = f.parkRider(1000);
    // Boxes are written straight into the world, so the test does not depend on how the rider's
    // pose sets them.
    const float ox = p.camera.x + c.oxFromCam;
    // The rolling pose's boxes, as if the rider stood at ox.
    f.world.boulderBoxA = {int(ox - 60), 540 - 20, 80, 140};
    f.world.boulderBoxB = {int(ox - 18), 540 - 85, 72, 42};
    WorldObject& b = f.place(kindBoulder, ox, c.oy);
    // A zero fall speed keeps the boulder at the y it was placed at.
    b.fallSpeed = 0;
    f.forgetSounds();
    f.t.frames(1);
    // In both boxes the boulder plays the sound twice, once per box.
    EXPECT_EQ(f.played("fall.wav"), c.falls);
    EXPECT_EQ(p.crash.state, c.falls > 0 ? crashThrown : crashRiding);
  }
}

// A boulder that has lain 119 frames still hits; at 120 it starts to fade
// and is harmless; 20 frames of fading later it is gone.
TEST(Collisions, LyingBoulderHitsUntilItFades) {
  for (int lain : {119, 120}) {
    SCOPED_TRACE(lain);
    PlayFixture f;
    f.begin();
    Player& p = f.parkRider(1000);
    f.world.boulderBoxA = {940, 520, 80, 140};
    f.world.boulderBoxB = {0, 0, 0, 0};
    // Placed at x 50000, far from the rider, the boulder lies on the ground counting rest; box B
    // is emptied so only A can meet it.
    WorldObject& b = f.place(kindBoulder, 50000, 644);
    b.fallSpeed = 8;
    f.t.frames(lain);
    EXPECT_EQ(b.rest, lain);
    b.x = 1000;  // roll it under the rider
    f.t.frames(1);
    EXPECT_EQ(p.crash.state, lain < 120 ? crashThrown : crashRiding);
  }
}

TEST(Collisions, FadedBoulderIsRemoved) {
  PlayFixture f;
  f.begin();
  f.place(kindBoulder, 50000, 644).fallSpeed = 8;
  // Matching on x too leaves out boulders the field drops by itself.
  auto count = [&] {
    int n = 0;
    for (const WorldObject& o : f.world.worldObjects) n += o.kind == kindBoulder && o.x == 50000;
    return n;
  };
  // Placed on the ground, the boulder is still listed after 138 frames of lying and fading, and
  // gone in frame 139.
  f.t.frames(138);
  EXPECT_EQ(count(), 1);
  f.t.frames(1);
  EXPECT_EQ(count(), 0);
}

}  // namespace
}  // namespace kivora

/*
 * Tests for the tortoise crossing on levels 3 and 8, all run through test::RidingGame. Each test
 * places a rider with g.place(player, stage, level, view x, offset into the view, speed). It sets
 * tortoise depths with g.tortoise and the creature's phase and counter in world.pieces. Then it
 * steps frames with keys held and checks the rider's lane, position, crash state, score, view and
 * sounds. lockedOnNearBank gives most tests the same start: the view is locked, the rider is
 * stopped on the near bank, and it must hop lane to lane with Right.
 */
#include <gtest/gtest.h>

#include "riding_game.h"

namespace kivora {
namespace {

// Levels 3 and 8 both hold a crossing. A base other than l3 marks the second one, which leads on
// to the cave.
constexpr float l3 = float(levelBase(3));
constexpr float l8 = float(levelBase(8));

// A rider standing on the near bank with the view locked, tortoises still at
// the surface and the creature resting for the next 175 frames.
Player& lockedOnNearBank(test::RidingGame& g, int playerNo = 1, float base = l3) {
  // The view is put at base+1024 and the rider 108 into it at speed 0. These are the positions
  // that the approach test shows the crossing locks at.
  Player& p = g.place(playerNo, stageCrossing, base == l3 ? 3 : 8, base + 1024, 108, 0);
  p.secondCrossing = base != l3;
  p.camera.locked = true;
  p.controlsLocked = true;
  p.lane = laneNearBank;
  p.y = 540;
  for (int lane = laneFirstTortoise; lane <= laneLastTortoise; ++lane) g.tortoise(lane, 0);
  g.game.world.pieces.dinoPhase = creatureResting;
  g.game.world.pieces.dinoCounter = 0;
  return p;
}

TEST(Crossing, ApproachDrawsTheRiderBackAndLocksTheViewAtAnySpeed) {
  struct Case {
    float speed;
    float ahead;
  };
  // Speeds 120 to 220 and offsets from 200 to 900 show that the lock always ends at the same
  // place, however the rider arrives.
  for (Case c : {Case{120, 200}, Case{120, 900}, Case{163, 517}, Case{220, 900}, Case{220, 200}}) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", rider " << c.ahead << " into the view");
    test::RidingGame g;
    Player& p = g.place(1, stageCrossing, 3, l3, c.ahead, c.speed);
    // While it is further than 108 pixels into the view, the rider holds its
    // world position and the view catches up; the gap never grows.
    float gap = p.x - p.camera.x;
    int frames = 0;
    // The 400-frame cap means an approach that never locks fails at the ASSERT instead of looping
    // forever.
    while (!p.camera.locked && frames++ < 400) {
      const float x = p.x;
      g.t.frames(1);
      // The frame that locks the view also snaps the rider to the bank, so the per-frame checks
      // stop before it.
      if (p.camera.locked) break;
      EXPECT_LE(p.x - p.camera.x, gap);
      // While the rider is more than 108 plus one frame's step into the view, its world x must not
      // change: only the view moves.
      if (x - p.camera.x > 108 + p.step) {
        EXPECT_EQ(p.x, x);
      }
      gap = p.x - p.camera.x;
    }
    ASSERT_TRUE(p.camera.locked);
    EXPECT_EQ(p.camera.x, l3 + 1024);
    EXPECT_EQ(p.x, l3 + 1132);
    EXPECT_EQ(p.speed, 0);
    EXPECT_TRUE(p.controlsLocked);
    EXPECT_EQ(p.jumpState, poseRolling);
    const float score = p.score;
    // 120 idle frames on the locked bank must leave both the score and the view unchanged.
    g.t.frames(120);
    EXPECT_EQ(p.score, score) << "nothing is earned on the tortoises";
    EXPECT_EQ(p.camera.x, l3 + 1024);
  }
}

TEST(Crossing, AJumpIsCancelledByTheApproach) {
  test::RidingGame g;
  // The rider starts 60 pixels before level 3 at speed 120, which is 6 pixels a frame. The jump
  // frame plus 12 more frames cover 78 pixels and carry it past the boundary while still airborne.
  Player& p = g.place(1, stageLevel2, 2, l3 - 60, 700, 120);
  p.stage = stageLevel2;
  g.t.hold(keyUp);
  g.t.frames(1);
  ASSERT_EQ(p.jumpState, poseJumping);
  g.t.frames(12);  // into level 3 while still in the air
  EXPECT_EQ(p.stage, stageCrossing);
  EXPECT_EQ(p.jumpState, poseRolling);
  EXPECT_TRUE(p.controlsLocked);
}

TEST(Crossing, HopsGoBetweenLanesAndNotPastTheBanks) {
  struct Case {
    int lane;
    int key;
    int laneAfterHop;  // -1: no hop starts
  };
  // The near bank (lane 0) blocks a hop to the left. Lane 4 hops right onto the far bank, lane 5.
  for (Case c :
       {Case{0, keyRight, 1}, Case{0, keyLeft, -1}, Case{2, keyLeft, 1}, Case{4, keyRight, 5}, Case{3, keyRight, 4}}) {
    SCOPED_TRACE(testing::Message() << "lane " << c.lane << " key " << c.key);
    test::RidingGame g;
    Player& p = lockedOnNearBank(g);
    p.lane = c.lane;
    // Lanes are 163 pixels apart, counted from the near-bank x of l3+1132.
    p.x = l3 + 1132 + 163.0f * float(c.lane);
    const float startX = p.x;
    g.t.hold(c.key);
    g.t.frames(1);
    // One held frame is enough to start a hop. Releasing the key stops a second hop from chaining
    // on.
    g.t.release(c.key);
    if (c.laneAfterHop < 0) {
      EXPECT_FALSE(p.hop.active);
      EXPECT_EQ(p.x, startX);
      EXPECT_EQ(g.wavesPlayed("hop.wav"), 0);
      continue;
    }
    EXPECT_TRUE(p.hop.active);
    EXPECT_EQ(g.wavesPlayed("hop.wav"), 1);
    // Counting the starting frame, the hop is still active after 19 frames and ends on the 20th.
    g.t.frames(18);
    EXPECT_TRUE(p.hop.active) << "a hop lasts 20 frames";
    g.t.frames(1);
    EXPECT_FALSE(p.hop.active);
    EXPECT_EQ(p.lane, c.laneAfterHop);
    // Landing on the far bank unlocks the crossing and moves the rider on, so the lane-position
    // checks do not apply there.
    if (c.laneAfterHop == 5) continue;  // the far bank moves the rider on
    EXPECT_NEAR(p.x, startX + (c.laneAfterHop - c.lane) * 163.0f, 0.05f);
    // A rider stands at 540 on the near bank and at 526 on a tortoise that is at depth 0.
    EXPECT_EQ(p.y, c.laneAfterHop == 0 ? 540.0f : 526.0f);
  }
}

TEST(Crossing, AHopRisesAndComesBackDown) {
  test::RidingGame g;
  Player& p = lockedOnNearBank(g);
  g.t.hold(keyRight);
  float highest = p.y;
  for (int i = 0; i < 20; ++i) {
    g.t.frames(1);
    highest = std::min(highest, p.y);
  }
  // The hop's peak is 54 pixels above the bank height of 540.
  EXPECT_EQ(highest, 540 - 54);
  EXPECT_EQ(p.lane, laneFirstTortoise);
  // Holding on hops again as soon as the last hop ended.
  g.t.frames(20);
  EXPECT_EQ(p.lane, 2);
}

TEST(Crossing, FarBankPaysAndLetsTheViewGo) {
  for (float base : {l3, l8}) {
    SCOPED_TRACE(base);
    test::RidingGame g;
    Player& p = lockedOnNearBank(g, 1, base);
    p.score = 300;
    g.t.hold(keyRight);
    // Holding Right chains hops of 20 frames each. The fourth hop lands on lane 4 by frame 80, and
    // the fifth hop lands on the far bank on frame 100, so after 99 frames no bonus has been paid
    // yet.
    g.t.frames(99);
    ASSERT_EQ(p.lane, laneLastTortoise);
    EXPECT_EQ(p.score, 300);
    g.t.frames(1);
    g.t.release(keyRight);
    // Landing on the far bank pays 1000, taking the score from 300 to 1300, and restores control
    // at speed 120.
    EXPECT_EQ(p.score, 1300);
    EXPECT_FALSE(p.camera.locked);
    EXPECT_FALSE(p.controlsLocked);
    EXPECT_EQ(p.speed, 120);
    EXPECT_EQ(p.crash.state, crashRiding);
    if (base == l3) {
      EXPECT_EQ(p.x, p.camera.x + 900);
      EXPECT_EQ(p.stage, stageCrossing);
      // The first crossing hands over to the hill by riding on: within 200 frames the view passes
      // l3+2048.
      g.runUntil([&] { return p.stage == stageHill; }, 200);
      EXPECT_EQ(p.stage, stageHill);
      EXPECT_EQ(p.lane, laneNearBank);
      EXPECT_GE(p.camera.x, l3 + 2048);
    } else {
      // The second crossing leads straight into the cave.
      EXPECT_EQ(p.stage, stageCave);
      // The second crossing moves the rider at once to level 9, with the view at its base and the
      // rider 200 into it.
      EXPECT_EQ(p.banner.level, 9);
      EXPECT_EQ(p.camera.x, float(levelBase(9)));
      EXPECT_EQ(p.x, float(levelBase(9)) + 200);
    }
  }
}

TEST(Crossing, ATortoiseDivingToFourteenSinksAStandingRiderOnly) {
  test::RidingGame g;
  Player& p = lockedOnNearBank(g);
  p.lane = laneFirstTortoise;
  p.x = l3 + 1132 + 163;
  // The rate argument sets the dive speed: 4 gives 0.2 per frame and 8 gives 0.4, so 13.9 passes
  // 14 during the next frame.
  g.tortoise(1, 13.9f, 4);  // 0.2 deeper per frame
  g.t.frames(1);
  EXPECT_EQ(p.crash.state, crashRiding);
  // The standing rider's y is the lane height 526 (636-110) plus the tortoise depth, here still
  // read as 13.9.
  EXPECT_EQ(p.y, 636 + 13.9f - 110);
  g.t.frames(1);
  EXPECT_EQ(p.crash.state, crashSunkInCrossing);
  EXPECT_EQ(g.wavesPlayed("sunken.wav"), 1);

  // In the air over deep water nothing happens until the landing.
  test::RidingGame h;
  Player& q = lockedOnNearBank(h);
  q.lane = laneFirstTortoise;
  h.tortoise(1, 20);
  h.tortoise(2, 20);
  h.t.hold(keyRight);
  h.t.frames(1);
  h.t.release(keyRight);
  // A 163-pixel hop over 20 frames moves 8.15 pixels a frame, so this puts the rider one frame's
  // step past lane 1.
  q.x = l3 + 1132 + 163 + 8.15f;
  h.t.frames(18);
  EXPECT_TRUE(q.hop.active);
  EXPECT_EQ(q.crash.state, crashRiding);
  h.t.frames(1);
  EXPECT_EQ(q.lane, 2);
  // The rider was over water at depth 20 during the whole hop, yet it sinks only on landing.
  EXPECT_EQ(q.crash.state, crashSunkInCrossing);
}

TEST(Crossing, TheFourthTortoiseIsSafeOnlyWhileTheCreatureRests) {
  for (CreaturePhase phase : {creatureAwake, creatureResting}) {
    SCOPED_TRACE(int(phase));
    test::RidingGame g;
    Player& p = lockedOnNearBank(g);
    p.lane = laneLastTortoise;
    // Lane 4 sits at 4×163 past the near bank.
    p.x = l3 + 1132 + 4 * 163;
    g.game.world.pieces.dinoPhase = phase;
    g.t.frames(1);
    EXPECT_EQ(p.crash.state, phase == creatureAwake ? crashSunkInCrossing : crashRiding);
  }
}

TEST(Crossing, CreatureAlternatesEvery175FramesAndRoarsAtCrossingRiders) {
  for (Stage stage : {stageLevel1, stageCrossing}) {
    SCOPED_TRACE(int(stage));
    // The counter starts at 1 because building the game already counted one frame. 1 + 174 frames
    // reaches 175, the frame the phase flips.
    test::RidingGame g;  // the building frame counted 1
    Player& p = g.rider();
    // The crossing case reuses the same player 1 rider. Only in that case should waking the
    // creature play bash.wav.
    if (stage == stageCrossing) lockedOnNearBank(g);
    g.game.world.pieces.dinoPhase = creatureAwake;
    g.game.world.pieces.dinoCounter = 1;
    p.stage = stage;
    g.t.frames(173);
    EXPECT_EQ(g.game.world.pieces.dinoPhase, creatureAwake);
    g.t.frames(1);
    EXPECT_EQ(g.game.world.pieces.dinoPhase, creatureResting);
    g.t.frames(174);
    EXPECT_EQ(g.game.world.pieces.dinoPhase, creatureResting);
    // After 175 resting frames no roar has played yet; the roar plays on the frame the creature
    // wakes.
    EXPECT_EQ(g.wavesPlayed("bash.wav"), 0);
    g.t.frames(1);
    EXPECT_EQ(g.game.world.pieces.dinoPhase, creatureAwake);
    EXPECT_EQ(g.wavesPlayed("bash.wav"), stage == stageCrossing ? 1 : 0);
  }
}

TEST(Crossing, TortoisesDiveToTwentyTwoAndSurfaceAtANewRate) {
  test::RidingGame g;
  // Lane 1 is diving at 0.4 a frame from 21.8, so this frame takes it past 22.
  g.tortoise(1, 21.8f, 8);  // 0.4 per frame
  // The fourth argument starts lane 2 rising from 0.1 at 0.2 a frame, so this frame takes it to
  // the surface and it turns to diving.
  g.tortoise(2, 0.1f, 4, true);
  g.t.frames(1);
  auto& one = g.game.world.tortoiseBob[tortoiseOfLane(1)];
  // Crossing 22 turns it round in the same frame, still at the old rate.
  EXPECT_FLOAT_EQ(one.depth, 21.8f);
  EXPECT_TRUE(one.rising);
  // After the turn, a new rate between 4 and 7 is drawn.
  EXPECT_GE(one.rate, 4);
  EXPECT_LE(one.rate, 7);
  auto& two = g.game.world.tortoiseBob[tortoiseOfLane(2)];
  EXPECT_LE(two.depth, 0);
  EXPECT_FALSE(two.rising);
}

// Each case gives the crossing's level base, the lives left before sinking, and the number of
// players in the game.
struct SinkCase {
  float base;
  int lives;
  int playerCount;
};

TEST(Crossing, SinkingCostsALifeAndATenthOfTheScore) {
  for (SinkCase c : {SinkCase{l3, 3, 1}, SinkCase{l8, 3, 1}, SinkCase{l3, 0, 1}, SinkCase{l3, 0, 2}}) {
    SCOPED_TRACE(testing::Message() << "base " << c.base << " lives " << c.lives << " players " << c.playerCount);
    test::RidingGame g(c.playerCount);
    Player& p = lockedOnNearBank(g, 1, c.base);
    p.lane = laneLastTortoise;
    p.x = c.base + 1132 + 4 * 163;
    p.y = 526;
    p.score = 5000;
    p.checkpointScore = 1000;
    p.lives = c.lives;
    g.game.world.pieces.dinoPhase = creatureAwake;
    // Holding the counter far below 175 keeps the creature awake for the whole test.
    g.game.world.pieces.dinoCounter = -10000;  // keep the creature awake
    g.t.frames(200);
    EXPECT_EQ(p.crash.state, crashSunkInCrossing);
    EXPECT_TRUE(p.crash.dying);
    // The sunk rider drops 0.3 pixels a frame, so after 200 frames it is at 526 + 60 = 586.
    EXPECT_NEAR(p.y, 526 + 200 * 0.3f, 0.01f);
    // For 18 more frames the rider stays sunk and the score is untouched. The next frame settles
    // the lost life.
    g.t.frames(18);
    EXPECT_EQ(p.crash.state, crashSunkInCrossing);
    EXPECT_EQ(p.score, 5000);
    if (c.lives == 0) {
      g.t.frames(1);
      // With no lives left the player is removed and the score it had is recorded. The game ends
      // only when nobody else is still playing.
      EXPECT_EQ(findPlayer(g.game.world, 1), nullptr);
      EXPECT_EQ(g.game.world.finalScore[playerIndex(1)], 5000);
      if (c.playerCount == 1) {
        EXPECT_EQ(g.game.frame.gameMode, modeGameOver);
      } else {
        EXPECT_TRUE(g.game.world.playerOut[playerIndex(1)]);
        EXPECT_EQ(g.game.frame.gameMode, modePlaying);
      }
      continue;
    }
    g.t.frames(1);
    EXPECT_EQ(p.lives, c.lives - 1);
    // Losing the life cuts the score by a tenth, from 5000 to 4500. That becomes the new
    // checkpoint score, while finalScore keeps 5000.
    EXPECT_EQ(p.score, 5000 * 0.9f);
    EXPECT_EQ(p.checkpointScore, p.score);
    EXPECT_EQ(g.game.world.finalScore[playerIndex(1)], 5000);
    EXPECT_EQ(p.crash.state, crashRiding);
    EXPECT_FALSE(p.crash.dying);
    EXPECT_EQ(p.crash.timer, 0);
    EXPECT_EQ(p.crossingSinkTimer, 0);
    EXPECT_EQ(p.lane, laneNearBank);
    EXPECT_EQ(p.x, c.base + 1132);
    EXPECT_EQ(p.y, 540);
    // Back on the near bank, the view still waiting.
    EXPECT_TRUE(p.camera.locked);
    EXPECT_EQ(p.camera.x, c.base + 1024);
    g.t.hold(keyRight);
    g.t.frames(1);
    // Back on the near bank the rider can hop again at once, without waiting for the view.
    EXPECT_TRUE(p.hop.active);
  }
}

TEST(Crossing, TwoRidersShareTheTortoisesButHopAlone) {
  test::RidingGame g(2);
  Player& one = lockedOnNearBank(g, 1);
  Player& two = lockedOnNearBank(g, 2);
  g.t.hold(keyRight);
  g.t.frames(10);
  // The 10 frames before player 2's key is held are half of a 20-frame hop.
  g.t.hold('F');  // player 2 sets off half a hop later
  g.t.frames(10);
  g.t.release(keyRight);
  g.t.release('F');
  // After 20 frames player 1 has landed on lane 1, while player 2 is still mid-hop from the bank.
  EXPECT_EQ(one.lane, laneFirstTortoise);
  EXPECT_FALSE(one.hop.active);
  EXPECT_EQ(two.lane, laneNearBank);
  EXPECT_TRUE(two.hop.active);
  // Tortoise 1 dives: the rider on it sinks at once, the other when it lands.
  g.tortoise(1, 14);
  g.t.frames(1);
  EXPECT_EQ(one.crash.state, crashSunkInCrossing);
  EXPECT_EQ(two.crash.state, crashRiding);
  // Player 2's hop ends 10 frames after the tortoise change, and its landing on the dived tortoise
  // sinks it.
  g.t.frames(9);
  EXPECT_EQ(two.lane, laneFirstTortoise);
  EXPECT_EQ(two.crash.state, crashSunkInCrossing);
}

}  // namespace
}  // namespace kivora

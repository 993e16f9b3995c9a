#include <gtest/gtest.h>

#include <vector>

#include "play_fixture.h"

namespace kivora {
namespace {

using test::PlayFixture;

// Level changes follow the view: the rider is already past the boundary a
// frame earlier, but only the view's crossing counts.
TEST(Progression, LevelChangesWhenTheViewPassesTheBoundary) {
  struct Case {
    const char* name;
    Stage stage;
    bool secondCrossing;
    float boundary;
    Stage newStage;
    int newShown, lane;  // the far bank before; only the crossings' exits reset it
  } cases[] = {
      {"1 to 2", stageLevel1, false, 16384, stageLevel2, 2, laneFarBank},
      {"2 to 3", stageLevel2, false, 32768, stageCrossing, 3, laneFarBank},
      {"first crossing to the hill", stageCrossing, false, levelBase(3) + 2048.0f, stageHill, 4, laneNearBank},
      {"hill to the high ground", stageHill, false, levelBase(4) + 20209.0f, stageHighSection, 5, laneFarBank},
      {"high ground to the downhill", stageHighSection, false, levelBase(5) + 12216.0f, stageDownhill, 6, laneFarBank},
      {"downhill to the boulders", stageDownhill, false, float(levelBase(7)), stageBoulderField, 7, laneFarBank},
      {"boulders to the second crossing", stageBoulderField, false, 105027, stageCrossing, 8, laneNearBank},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayFixture f;
    f.begin();
    Player& p = f.rider();
    p.stage = c.stage;
    p.banner.level = int(c.stage);  // each stage here is its level's own
    p.secondCrossing = c.secondCrossing;
    p.lane = laneFarBank;
    p.camera.x = c.boundary - 9;
    p.x = p.camera.x + 900;
    p.score = 1234;
    f.t.frames(1);  // the view ends 3 short of the boundary
    EXPECT_EQ(p.stage, c.stage);
    const float score = p.score;
    f.t.frames(1);
    EXPECT_EQ(p.stage, c.newStage);
    EXPECT_EQ(p.banner.level, c.newShown);
    EXPECT_EQ(p.lane, c.lane);
    EXPECT_EQ(p.secondCrossing, c.newShown == 8);
    EXPECT_NEAR(p.checkpointScore, score + 1, 0.1f);
    EXPECT_EQ(p.banner.phase, bannerFadingIn);
    EXPECT_EQ(p.banner.alpha, 0);
  }
}

// The far bank of the second crossing leads straight to the cave; the first
// crossing's far bank waits for the view.
TEST(Progression, FarBankOfTheSecondCrossingGoesToTheCave) {
  for (bool second : {false, true}) {
    SCOPED_TRACE(second);
    PlayFixture f;
    f.begin();
    Player& p = f.rider();
    const int level = second ? 8 : 3;
    p.stage = stageCrossing;
    p.banner.level = level;
    p.secondCrossing = second;
    p.lane = laneFarBank;
    p.camera.x = levelBase(level) + 1500.0f;
    p.x = p.camera.x + 200;
    f.t.frames(1);
    EXPECT_EQ(p.stage, second ? stageCave : stageCrossing);
    EXPECT_EQ(p.banner.level, second ? 9 : 3);
    if (second) {
      EXPECT_FLOAT_EQ(p.camera.x, levelBase(9));
      EXPECT_FLOAT_EQ(p.x, levelBase(9) + 200.0f);
    }
  }
}

TEST(NewGame, RidersLabelsAndSharedStateStartFresh) {
  PlayFixture f;
  f.t.start();
  f.t.platform.recording = false;
  f.world.finalScore = {5, 6};
  f.world.playerOut = {true, true};
  f.world.pieces.rockEventTimer = 99;
  f.world.pieces.rockPending = true;
  f.world.pieces.dinoCounter = 50;
  f.world.boulderSlots[3].countdown = 77;
  f.place(kindRock, 5000, 646);
  f.game.menu.playerCount = 2;
  f.game.frame.gameMode = modePlaying;
  f.world.newGame = true;
  f.t.frames(1);

  EXPECT_FALSE(f.world.newGame);
  ASSERT_EQ(f.world.players.size(), 2u);
  int n = 1;
  for (const Player& p : f.world.players) {
    EXPECT_EQ(p.playerNo, n++);
    EXPECT_FLOAT_EQ(p.x, 206);  // already one frame on
    EXPECT_FLOAT_EQ(p.y, 540);
    EXPECT_EQ(p.lives, 5);
    EXPECT_FLOAT_EQ(p.speed, 120);
    EXPECT_EQ(p.stage, stageLevel1);
    EXPECT_EQ(p.banner.level, 1);
    EXPECT_EQ(p.help.showTimer, 149);
  }
  // Both views' heads-up lines set up and read by the frame's view update.
  EXPECT_EQ(f.world.shownHud.views, 2);
  for (int playerNo : {1, 2}) {
    ASSERT_TRUE(f.world.shownHud.lastRead[playerIndex(playerNo)].has_value());
    EXPECT_FLOAT_EQ(f.world.shownHud.lastRead[playerIndex(playerNo)]->speed, 120);
  }

  EXPECT_EQ(f.world.finalScore[playerIndex(1)] + f.world.finalScore[playerIndex(2)], 0);
  EXPECT_FALSE(f.world.playerOut[playerIndex(1)] || f.world.playerOut[playerIndex(2)]);
  EXPECT_FALSE(f.world.pieces.rockPending);
  EXPECT_TRUE(f.world.pieces.rockEventTimer == 0 || f.world.pieces.rockEventTimer == 400)
      << f.world.pieces.rockEventTimer;
  EXPECT_EQ(f.world.pieces.dinoCounter, 1);
  EXPECT_EQ(f.world.boulderSlots[3].countdown, 76);  // kept across games
  for (const WorldObject& o : f.world.worldObjects) EXPECT_NE(o.kind, kindRock);
}

TEST(NewGame, TortoiseRatesAreTheFirstDrawsInOrder) {
  PlayFixture f;
  f.t.start();
  f.t.platform.recording = false;
  f.world.random.seed(1234);
  RandomDraw replay;
  replay.seed(1234);
  f.game.menu.playerCount = 1;
  f.game.frame.gameMode = modePlaying;
  f.world.newGame = true;
  f.t.frames(1);
  for (std::size_t t = 0; t < f.world.tortoiseBob.size(); ++t) {
    const int rate = replay.randomInt(2, 8);
    EXPECT_EQ(f.world.tortoiseBob[t].rate, float(rate));
    EXPECT_FALSE(f.world.tortoiseBob[t].rising);
  }
}

TEST(PlayFrame, EscapePausesAndTheWorldStandsStill) {
  PlayFixture f;
  f.begin();
  Player& p = f.rider();
  f.t.hold(keyEscape);
  f.t.frames(1);
  EXPECT_TRUE(f.game.frame.paused);
  const float x = p.x;
  f.t.release(keyEscape);
  f.t.frames(5);
  EXPECT_FLOAT_EQ(p.x, x);
}

// Both players' keys are read whatever the player count.
TEST(PlayFrame, BothKeySetsAreReadAndLeftRightCancel) {
  PlayFixture f;
  f.begin(1);
  f.t.hold(70);  // player 2 MOVE RIGHT
  f.t.hold(69);  // player 2 JUMP
  f.t.hold(keyLeft);
  f.t.hold(keyRight);
  f.t.frames(1);
  EXPECT_TRUE(f.world.playerInput[playerIndex(2)][Action::right]);
  EXPECT_TRUE(f.world.playerInput[playerIndex(2)][Action::jump]);
  EXPECT_FALSE(f.world.playerInput[playerIndex(1)][Action::left]);
  EXPECT_FALSE(f.world.playerInput[playerIndex(1)][Action::right]);
  EXPECT_EQ(f.world.players.size(), 1u);
}

// Each rider answers only to its own keys.
TEST(PlayFrame, EachRiderHasItsOwnKeys) {
  PlayFixture f;
  f.begin(2);
  f.t.hold(70);  // player 2 MOVE RIGHT
  f.t.hold(keyUp);
  f.t.frames(10);
  EXPECT_FLOAT_EQ(f.rider(1).x - f.rider(1).camera.x, 200);
  EXPECT_EQ(f.rider(1).jumpState, poseJumping);
  EXPECT_FLOAT_EQ(f.rider(2).x - f.rider(2).camera.x, 260);
  EXPECT_EQ(f.rider(2).jumpState, poseRolling);
}

// The help shows for the game's first frames, hides for 3000, and shows again
// for 149 (the frame that ends the wait already counts one shown frame).
TEST(PlayFrame, HelpTimerShowsThenHides) {
  PlayFixture f;
  f.begin();
  Player& p = f.rider();
  std::vector<int> shownFrom;
  bool was = true;
  for (int frame = 2; frame <= 7000; ++frame) {
    f.t.frames(1);
    const bool shown = p.help.timer == 0;
    if (shown && !was) shownFrom.push_back(frame);
    if (!shown && was) shownFrom.push_back(-frame);
    was = shown;
  }
  EXPECT_EQ(shownFrom, (std::vector<int>{-150, 3150, -3299, 6299, -6448}));
}

}  // namespace
}  // namespace kivora

#include "game/crash.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/views.h"
#include "play_fixture.h"

namespace kivora {
namespace {

using test::PlayFixture;

// Runs frames until the rider crashes; returns the frames it took (or -1).
int rideUntilCrash(PlayFixture& f, Player& p, int limit = 500) {
  for (int i = 1; i <= limit; ++i) {
    f.t.frames(1);
    if (p.crash.state != crashRiding) return i;
  }
  return -1;
}

int starsOf(const World& w, int owner) {
  int n = 0;
  for (const CrashStar& s : w.crashStars) n += s.owner == owner;
  return n;
}

// Fall for 20 frames, lie until deathTimer 200 (two steps a frame once dying),
// respawn from 220 and lose the life at 230: 213 frames after the hit.
TEST(Crash, TimelineFromHitToTheLifeTaken) {
  PlayFixture f;
  f.begin();
  Player& p = f.rider();
  f.place(kindRock, p.x + 40, 646);
  ASSERT_GT(rideUntilCrash(f, p), 0);
  EXPECT_EQ(p.crash.timer, 1);
  const float hitX = p.x;

  f.t.frames(1);
  EXPECT_FLOAT_EQ(p.speed, 0);
  const float stopX = p.x;
  f.t.frames(17);
  EXPECT_EQ(p.crash.state, crashThrown);
  EXPECT_EQ(starsOf(f.world, 1), 0);

  f.t.frames(1);  // frame 19 after the hit: thrown off
  EXPECT_EQ(p.crash.state, crashFallen);
  EXPECT_EQ(p.crash.timer, 21);
  EXPECT_FLOAT_EQ(p.x, stopX);
  EXPECT_FLOAT_EQ(p.looseWheel.x, stopX + 4);  // already one bounce step
  EXPECT_FLOAT_EQ(p.looseWheel.vel, 23);
  ASSERT_EQ(starsOf(f.world, 1), 3);
  const float starX[3] = {170, 140, 155}, starY[3] = {50, 66, 77};
  int i = 0;
  for (const CrashStar& s : f.world.crashStars) {
    EXPECT_FLOAT_EQ(s.x, p.x + starX[i]);
    EXPECT_FLOAT_EQ(s.y, p.y + starY[i]);
    EXPECT_FLOAT_EQ(s.size, 1);
    ++i;
  }
  f.t.frames(9);
  EXPECT_FLOAT_EQ(f.world.crashStars.begin()->size, 10);
  f.t.frames(1);
  EXPECT_FLOAT_EQ(f.world.crashStars.begin()->size, 9);

  f.t.frames(198 - 29);  // frame 198: dying
  EXPECT_TRUE(p.crash.dying);
  EXPECT_EQ(p.crash.timer, 201);
  EXPECT_EQ(p.crash.fadeOut, 1);
  EXPECT_GT(p.x, hitX);

  f.t.frames(10);  // frame 208: respawned at the start of the level
  EXPECT_EQ(p.crash.timer, 221);
  EXPECT_FLOAT_EQ(p.camera.x, 0);
  EXPECT_FLOAT_EQ(p.x, 200);
  EXPECT_FLOAT_EQ(p.y, 540);
  EXPECT_EQ(starsOf(f.world, 1), 0);
  EXPECT_EQ(p.lives, 5);

  f.t.frames(4);
  EXPECT_EQ(p.lives, 5);
  f.t.frames(1);  // frame 213: the life is taken
  EXPECT_EQ(p.lives, 4);
  EXPECT_EQ(p.crash.state, crashRiding);
  EXPECT_FALSE(p.crash.dying);
  EXPECT_EQ(p.crash.timer, 0);
  EXPECT_EQ(p.crash.fadeOut, 0);
  EXPECT_FLOAT_EQ(p.speed, 120);
  f.t.frames(1);
  EXPECT_FLOAT_EQ(p.x, 206);
}

// The score falls back to 90 % of the checkpoint; the score reached is kept.
TEST(Crash, DeathCostsTheScoreAboveNinetyPercentOfTheCheckpoint) {
  struct Case {
    float checkpoint, score, after;
    int finalScore;
  } cases[] = {{1000, 1500, 900, 1500}, {0, 800, 0, 800}, {0, 0, 0, 0}, {250, 260.4f, 225, 260}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    PlayFixture f;
    f.begin();
    Player& p = f.rider();
    f.place(kindRock, p.x + 40, 646);
    ASSERT_GT(rideUntilCrash(f, p), 0);
    p.score = c.score;
    p.checkpointScore = c.checkpoint;
    while (p.lives == 5) f.t.frames(1);
    EXPECT_FLOAT_EQ(p.score, c.after);
    EXPECT_FLOAT_EQ(p.checkpointScore, c.after);
    EXPECT_EQ(f.world.finalScore[playerIndex(1)], c.finalScore);
  }
}

TEST(Crash, SixDeathsEndAOnePlayerGame) {
  PlayFixture f;
  f.begin();
  Player* p = &f.rider();
  f.place(kindRock, 400, 646);
  int deaths = 0;
  for (int frame = 0; frame < 2000 && f.game.frame.gameMode == modePlaying; ++frame) {
    int lives = p->lives;
    f.t.frames(1);
    if (f.world.players.empty() || p->lives != lives) ++deaths;
  }
  EXPECT_EQ(deaths, 6);
  EXPECT_EQ(f.game.frame.gameMode, modeGameOver);
  EXPECT_EQ(f.game.frame.sequenceTimer, 199);  // counted down once in the frame it began
  EXPECT_TRUE(f.world.players.empty());
  EXPECT_FALSE(f.world.playerOut[playerIndex(1)]);

  int frames = 1;
  while (f.game.frame.gameMode == modeGameOver && frames < 300) {
    f.t.frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 200);
  EXPECT_TRUE(f.world.players.empty());
  EXPECT_TRUE(f.world.worldObjects.empty());
  EXPECT_TRUE(f.world.birds.empty());
  EXPECT_TRUE(f.world.crashStars.empty());
  EXPECT_EQ(f.world.shownHud.views, 0);
}

TEST(Crash, TwoPlayersOneOutTheOtherRidesOn) {
  PlayFixture f;
  f.begin(2);
  Player& second = f.rider(2);
  second.camera.x = 20000;
  second.x = 20200;
  f.rider(1).lives = 0;
  f.place(kindRock, 400, 646);
  HudReading lastShown;
  while (const Player* one = findPlayer(f.world, 1)) {
    lastShown = readHud(*one);
    f.t.frames(1);
  }
  EXPECT_TRUE(f.world.playerOut[playerIndex(1)]);
  EXPECT_FALSE(f.world.playerOut[playerIndex(2)]);
  EXPECT_EQ(f.game.frame.gameMode, modePlaying);
  ASSERT_EQ(f.world.players.size(), 1u);
  const float x = second.x;
  f.t.frames(10);
  EXPECT_FLOAT_EQ(second.x, x + 60);
  // The view keeps the lines it last showed, from before the frame he left in (the recorded
  // digests hold them), while the other view's follow its rider.
  const std::optional<HudReading>& kept = f.world.shownHud.lastRead[playerIndex(1)];
  ASSERT_TRUE(kept.has_value());
  EXPECT_FLOAT_EQ(kept->speed, lastShown.speed);
  EXPECT_FLOAT_EQ(kept->score, lastShown.score);
  ASSERT_TRUE(f.world.shownHud.lastRead[playerIndex(2)].has_value());
  EXPECT_FLOAT_EQ(f.world.shownHud.lastRead[playerIndex(2)]->score, second.score);

  second.lives = 0;
  f.place(kindRock, second.x + 40, 646);
  while (findPlayer(f.world, 2) != nullptr) f.t.frames(1);
  EXPECT_TRUE(f.world.playerOut[playerIndex(2)]);
  EXPECT_EQ(f.game.frame.gameMode, modeGameOver);
  EXPECT_EQ(f.game.frame.sequenceTimer, 199);  // 200, and the same frame's sequence block counted one
}

// The pause key in the frame the game ends must not hold the game in play.
TEST(Crash, EscapeInTheFrameOfTheLastDeathDoesNotPause) {
  PlayFixture f;
  f.begin();
  Player& p = f.rider();
  p.lives = 0;
  p.crash.state = crashFallen;
  p.crash.dying = true;
  p.crash.timer = 228;  // two steps a frame: the life goes in this frame
  f.t.hold(keyEscape);
  f.t.frames(1);
  EXPECT_EQ(f.game.frame.gameMode, modeGameOver);
  EXPECT_FALSE(f.game.frame.paused);
}

// Back to the start of the level shown: on the high ground in stages 5 and
// 6; the crossing lane is kept, a bird ride, a lake flight or locked controls end.
TEST(Crash, RespawnPlace) {
  struct Case {
    Stage stage;
    int shownLevel;
    float camX, x, y, camY;
  } cases[] = {
      {stageLevel1, 1, 0, 200, 540, 0},
      {stageHill, 4, 34816, 35016, 540, 0},
      {stageHighSection, 5, 55025, 55225, -8265, -8505},
      {stageDownhill, 6, 67241, 67441, -8265, -8505},
      {stageCrossing, 8, 105027, 105227, 540, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.stage));
    PlayFixture f;
    f.begin();
    Player& p = f.rider();
    p.stage = c.stage;
    p.banner.level = c.shownLevel;
    p.speed = 0;
    p.lane = 3;
    p.onBird = true;
    p.flight.active = true;
    p.controlsLocked = true;
    p.birdCalled = true;
    p.sink.depth = 240;
    p.jumpState = poseCrouching;
    PlayContext play = playContext(f.game);
    respawnPlayer(play, p);
    EXPECT_FLOAT_EQ(p.camera.x, c.camX);
    EXPECT_FLOAT_EQ(p.x, c.x);
    EXPECT_FLOAT_EQ(p.y, c.y);
    EXPECT_FLOAT_EQ(p.camera.y, c.camY);
    EXPECT_FLOAT_EQ(p.speed, 120);
    EXPECT_FALSE(p.birdCalled);
    EXPECT_EQ(p.sink.depth, 0);
    EXPECT_EQ(p.jumpState, poseRolling);
    EXPECT_EQ(p.lane, 3);
    // The ride, the flight and the locked controls end with the crash.
    EXPECT_FALSE(p.onBird);
    EXPECT_FALSE(p.flight.active);
    EXPECT_FALSE(p.controlsLocked);
  }
}

// The loose wheel rises 92 pixels on flat ground; the hill doubles its
// rises and the downhill its falls.
TEST(Crash, LooseWheelBouncesWithTheSlope) {
  struct Case {
    Stage stage;
    float rise, fall;
  } cases[] = {{stageLevel1, 92, 325.0f / 3}, {stageHill, 184, 325.0f / 3}, {stageDownhill, 92, 325.0f / 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.stage));
    Player p;
    p.stage = c.stage;
    p.crash.state = crashFallen;
    p.looseWheel.vel = 24;
    float low = 0, high = 0;
    for (int i = 0; i < 24 + 26; ++i) {
      bounceLooseWheel(p);
      low = std::min(low, p.looseWheel.y);
      if (i == 23) high = p.looseWheel.y;
      high = std::max(high, p.looseWheel.y);
    }
    EXPECT_NEAR(-low, c.rise, 1e-3f);
    EXPECT_NEAR(high - low, c.fall, 1e-3f);
    EXPECT_FLOAT_EQ(p.looseWheel.x, 200);
    EXPECT_FALSE(p.looseWheel.falling);
  }
}

}  // namespace
}  // namespace kivora

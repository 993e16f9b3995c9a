#include <gtest/gtest.h>

#include <vector>

#include "play_fixture.h"

namespace kivora {
namespace {

using test::PlayFixture;

std::vector<const WorldObject*> ofKind(const World& w, ObjectKind kind) {
  std::vector<const WorldObject*> out;
  for (const WorldObject& o : w.worldObjects)
    if (o.kind == kind) out.push_back(&o);
  return out;
}

// A released rock starts at the hilltop and rolls down the slope of the hill.
TEST(RollingRocks, ReleasedAtTheHilltopAndRollDownTheSlope) {
  PlayFixture f;
  f.begin();
  int frames = 0;
  while (ofKind(f.world, kindRollingRock).empty() && frames < 2000) {
    f.t.frames(1);
    ++frames;
  }
  auto rocks = ofKind(f.world, kindRollingRock);
  ASSERT_EQ(rocks.size(), 1u);
  const WorldObject& r = *rocks[0];
  EXPECT_GE(r.fallSpeed, 4);
  EXPECT_LE(r.fallSpeed, 6);
  const float s = float(r.fallSpeed);
  EXPECT_FLOAT_EQ(r.x, levelBase(5) - 1064.0f - s);
  EXPECT_FLOAT_EQ(r.y, -8140 + s / 2);
  EXPECT_FLOAT_EQ(r.angle, -3 * s);
  EXPECT_EQ(f.world.pieces.rockEventTimer, 400);
  EXPECT_FALSE(f.world.pieces.rockPending);

  // 100 frames on: down by half of what it went along.
  const float x = r.x, y = r.y;
  f.t.frames(100);
  EXPECT_FLOAT_EQ(r.x, x - 100 * s);
  EXPECT_FLOAT_EQ(r.y, y + 50 * s);
  EXPECT_EQ(f.world.pieces.rockEventTimer, 300);
}

TEST(RollingRocks, HeldBackWhileARiderIsNearTheReleasePoint) {
  PlayFixture f;
  f.begin();
  Player& p = f.parkRider(levelBase(5) - 1000.0f);
  f.world.pieces.rockPending = true;
  f.world.pieces.rockEventTimer = 300;
  f.t.frames(20);
  EXPECT_TRUE(f.world.pieces.rockPending);
  EXPECT_TRUE(ofKind(f.world, kindRollingRock).empty());
  p.x = levelBase(5) - 464.0f;  // the zone's end does not count
  f.t.frames(1);
  EXPECT_FALSE(f.world.pieces.rockPending);
  EXPECT_EQ(ofKind(f.world, kindRollingRock).size(), 1u);
}

TEST(RollingRocks, FadeAtTheFootOfTheHillAndGo) {
  PlayFixture f;
  f.begin();
  f.world.pieces.rockEventTimer = 1000;  // no new rocks
  WorldObject& r = f.place(kindRollingRock, levelBase(4) + 1800.0f + 4, 400);
  r.fallSpeed = 5;
  f.t.frames(1);
  EXPECT_EQ(r.fade, 1);
  f.t.frames(18);
  EXPECT_EQ(r.fade, 19);
  f.t.frames(1);
  EXPECT_TRUE(ofKind(f.world, kindRollingRock).empty());
}

// A slot's drop falls inside its own 1024 pixels, slower with two riders,
// lies on the ground and waits 125 frames before the slot draws again.
TEST(FallingBoulders, DropFromTheirSlotAtThePlayersSpeed) {
  struct Case {
    int slot, players, slowest, fastest;
  } cases[] = {{0, 1, 8, 10}, {6, 2, 5, 7}, {13, 1, 8, 10}};  // the first, the seventh and the last
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    PlayFixture f;
    f.begin(c.players);
    for (BoulderSlot& slot : f.world.boulderSlots) slot = {.countdown = 500};  // quiet for a while
    for (const WorldObject* o : ofKind(f.world, kindBoulder)) f.world.worldObjects.remove(*o);
    auto& slot = f.world.boulderSlots[std::size_t(c.slot)];
    slot = {.countdown = 126, .dropRequest = true};
    f.t.frames(1);
    EXPECT_EQ(slot.countdown, 125);
    EXPECT_FALSE(slot.dropRequest);
    auto boulders = ofKind(f.world, kindBoulder);
    ASSERT_EQ(boulders.size(), 1u);
    const WorldObject& b = *boulders[0];
    EXPECT_GE(b.x, 88400 + 1024 * (c.slot + 1));
    EXPECT_LE(b.x, 89424 + 1024 * (c.slot + 1));
    EXPECT_GE(b.fallSpeed, c.slowest);
    EXPECT_LE(b.fallSpeed, c.fastest);
    EXPECT_FLOAT_EQ(b.y, -100.0f + float(b.fallSpeed));
    f.t.frames(200);
    EXPECT_FLOAT_EQ(b.y, 644);
    EXPECT_GT(b.rest, 0);
  }
}

// With nobody near, the field keeps dropping boulders, each slot at most
// once in 125 frames.
TEST(FallingBoulders, KeepFallingWhereverTheRidersAre) {
  PlayFixture f;
  f.begin();
  int most = 0;
  for (int i = 0; i < 600; ++i) {
    f.t.frames(1);
    int n = int(ofKind(f.world, kindBoulder).size());
    most = std::max(most, n);
    for (const BoulderSlot& slot : f.world.boulderSlots) ASSERT_LE(slot.countdown, 125);
  }
  EXPECT_GT(most, 14);
  // A boulder lives at most 125 (falling) + 120 + 20 frames, one per slot per 125.
  EXPECT_LE(most, 14 * 3);
}

}  // namespace
}  // namespace kivora

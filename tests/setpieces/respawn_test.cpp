// A rider thrown off during a set piece that carries it (the bird ride, the
// lake flight) comes back at the start of its level free to ride: the respawn
// ends the ride, the flight and the locked controls. Shown on edited level
// files, as a player may write them, that put an obstacle in the way.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../../tools/levels/level_source.h"
#include "game/set_piece_places.h"
#include "riding_game.h"

namespace kivora {
namespace {

constexpr float l5 = float(levelBase(5));
constexpr float l6 = float(levelBase(6));

// Writes a level source of tests/setpieces/levels into the game's data folder
// as the level file the generator would make of it.
std::function<void(test::TestGame&)> editedLevel(int level, const std::string& source) {
  return [=](test::TestGame& t) {
    std::ifstream in(std::string(KIVORA_SOURCE_DIR) + "/tests/setpieces/levels/" + source);
    std::stringstream text;
    text << in.rdbuf();
    const course::SourceResult parsed = course::parseLevelSource(text.str(), source);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    std::ofstream(t.dir.data() / ("level" + std::to_string(level) + ".map"), std::ios::binary)
        << course::encodeLevelFile(parsed.rows);
  };
}

// Runs until the crash has cost its life and checks the rider is back at the
// level's start, riding with its controls: it moves when pushed forward.
void expectFreshStart(test::RidingGame& g, Player& p, int level, float groundY) {
  const int lives = p.lives;
  ASSERT_GT(g.runUntil([&] { return p.lives < lives; }, 400), 0);
  EXPECT_EQ(p.crash.state, crashRiding);
  EXPECT_FALSE(p.onBird);
  EXPECT_FALSE(p.flight.active);
  EXPECT_FALSE(p.controlsLocked);
  EXPECT_EQ(p.speed, 120);
  EXPECT_EQ(p.y, groundY);
  const float start = float(levelBase(level)) + 200;
  EXPECT_NEAR(p.x, start, 12 * 6);  // respawned some frames ago, rolling at 120 since
  const float offset = p.x - p.camera.x;
  g.t.hold(keyRight);
  g.t.frames(10);
  g.t.release(keyRight);
  EXPECT_FLOAT_EQ(p.x - p.camera.x, offset + 10 * 6);
  EXPECT_EQ(p.y, groundY);
}

TEST(Respawn, ARiderThrownOffTheBirdStartsTheLevelAgainFreeToRide) {
  test::RidingGame g(1, editedLevel(5, "rock_under_the_bird.txt"));
  const float grab = l5 + 10450;
  Player& p = g.place(1, stageHighSection, 5, grab - 8.5f - 400, 400, 170);
  p.camera.y = -8505;
  p.y = highGroundY;
  p.birdCalled = true;
  Bird& bird = g.game.world.birds.append();
  bird.x = grab - 40;
  bird.y = -8454;
  bird.owner = 1;
  g.t.hold(keyUp);
  g.t.frames(1);
  g.t.release(keyUp);
  ASSERT_TRUE(p.onBird);
  ASSERT_GT(g.runUntil([&] { return p.crash.state != crashRiding; }, 100), 0);
  EXPECT_TRUE(p.onBird);  // thrown off while the bird carries it
  EXPECT_LT(p.x, mudPitToX);
  expectFreshStart(g, p, 5, highGroundY);
  // A new bird comes for the new life, and the rider can ride on to it.
  g.runUntil([&] { return p.birdCalled; }, 10);
  int freshBirds = 0;
  for (const Bird& b : g.game.world.birds) freshBirds += b.owner == 1 && !b.used;
  EXPECT_EQ(freshBirds, 1);
}

TEST(Respawn, ARiderThrownOffInTheLakeFlightStartsTheLevelAgainFreeToRide) {
  test::RidingGame g(1, editedLevel(6, "thorn_under_the_lake_flight.txt"));
  Player& p = g.place(1, stageDownhill, 6, 87400 - 300, 300, 210);
  p.camera.y = 0;
  p.y = lakeBankUpY(87400);
  g.t.hold(keyUp);
  g.t.frames(1);
  g.t.release(keyUp);
  ASSERT_TRUE(p.flight.active);
  ASSERT_GT(g.runUntil([&] { return p.crash.state != crashRiding; }, 60), 0);
  EXPECT_LT(p.x, lakeToX);  // thrown off over the lake
  expectFreshStart(g, p, 6, highGroundY);
}

}  // namespace
}  // namespace kivora

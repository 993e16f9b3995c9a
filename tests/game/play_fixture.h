// A running game on the headless platform, driven through the real main loop.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/test_game.h"

namespace kivora::test {

struct PlayFixture {
  TestGame t;
  Game& game = t.game;
  World& world = t.game.world;

  // Starts a game of `players` riders and runs its first frame (which builds it).
  void begin(int players = 1, std::uint32_t seed = 7) {
    t.start();
    t.platform.recording = false;
    world.random.seed(seed);
    game.menu.playerCount = players;
    game.frame.gameMode = modePlaying;
    world.newGame = true;
    t.frames(1);
  }

  Player& rider(int playerNo = 1) {
    Player* p = findPlayer(world, playerNo);
    if (!p) ADD_FAILURE() << "no player " << playerNo;
    return *p;
  }

  WorldObject& place(ObjectKind kind, float x, float y) { return test::addWorldObject(world, kind, x, y); }

  // Puts the rider at rest in a plain stretch of the world (no scrolling).
  Player& parkRider(float x, float y = 540, Stage stage = stageLevel1, int playerNo = 1) {
    Player& p = rider(playerNo);
    p.stage = stage;
    p.x = x;
    p.y = y;
    p.camera.x = x - 200;
    p.camera.locked = true;
    return p;
  }

  int played(const std::string& wave) const {
    return int(std::count(t.platform.wavesPlayed.begin(), t.platform.wavesPlayed.end(), wave));
  }
  void forgetSounds() { t.platform.wavesPlayed.clear(); }
};

}  // namespace kivora::test

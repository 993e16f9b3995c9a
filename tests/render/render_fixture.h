// A started headless game with a running play scene built by hand, for drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_loop.h"
#include "support/test_game.h"

namespace kivora::test {

class RenderTest : public ::testing::Test {
 protected:
  TestGame t;
  Game& game = t.game;
  World& world = game.world;

  void SetUp() override {
    t.start();
    game.menu.playerCount = 1;
    game.menu.timeOfDay = TimeOfDay::day;
    game.frame.gameMode = modePlaying;
  }

  // A rolling rider on flat ground whose camera follows it.
  Player& addPlayer(int no, float x, float y = 540) {
    Player& p = world.players.append();
    p.playerNo = no;
    p.x = x;
    p.y = y;
    p.camera.x = x - 200;
    p.camera.y = 0;
    p.stage = stageLevel1;
    p.speed = 120;
    p.lives = 5;
    p.help.timer = 100;
    return p;
  }

  WorldObject& addObject(ObjectKind kind, float x, float y) { return test::addWorldObject(world, kind, x, y); }

  // Draws one play frame and keeps only its calls.
  void draw() {
    t.platform.clearEvents();
    showPlayFrame(game);
  }

  std::vector<Event> draws(const std::string& name) const { return t.platform.draws(name); }

  // Position of the first call drawing this picture, or -1.
  int firstIndex(const std::string& name) const {
    const auto& events = t.platform.events;
    for (std::size_t i = 0; i < events.size(); ++i)
      if ((events[i].kind == EventKind::draw || events[i].kind == EventKind::tile) && events[i].name == name)
        return int(i);
    return -1;
  }
};

}  // namespace kivora::test

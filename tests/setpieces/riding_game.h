// A running game for the set-piece tests: built by the menu's request, with
// riders that a test places just before the piece it looks at.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "support/test_game.h"

namespace kivora::test {

struct RidingGame {
  // prepare runs before the game starts, to put files in its data folder.
  explicit RidingGame(int playerCount = 1, const std::function<void(TestGame&)>& prepare = nullptr) {
    if (prepare) prepare(t);
    t.start();
    game.menu.playerCount = playerCount;
    game.frame.gameMode = modePlaying;
    game.world.newGame = true;
    t.frames(1);
  }

  Player& rider(int playerNo = 1) {
    Player* p = findPlayer(game.world, playerNo);
    if (p == nullptr) ADD_FAILURE() << "no player " << playerNo;
    return p ? *p : fallback;
  }

  // Puts a rider on plain ground of a level: the view at camX, the rider
  // `ahead` pixels into it.
  Player& place(int playerNo, Stage stage, int shownLevel, float camX, float ahead, float speed) {
    Player& p = rider(playerNo);
    p.stage = stage;
    p.banner.level = shownLevel;
    p.camera.x = camX;
    p.x = camX + ahead;
    p.speed = speed;
    p.banner.phase = bannerHidden;
    p.banner.alpha = 0;
    return p;
  }

  // The tortoise of a lane stays at this depth (rate 0) unless a test gives it a rate.
  void tortoise(int lane, float depth, float rate = 0, bool rising = false) {
    game.world.tortoiseBob[tortoiseOfLane(lane)] = {depth, rate, rising};
  }

  int wavesPlayed(const std::string& name) const {
    return int(std::count(t.platform.wavesPlayed.begin(), t.platform.wavesPlayed.end(), name));
  }

  // Runs frames until done() holds or the limit passes; returns the frames run.
  template <class Done>
  int runUntil(Done done, int limit) {
    for (int n = 1; n <= limit; ++n) {
      t.frames(1);
      if (done()) return n;
    }
    return -1;
  }

  TestGame t;
  Game& game = t.game;
  Player fallback;
};

}  // namespace kivora::test

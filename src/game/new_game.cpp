#include "game/new_game.h"

#include "game/dusk_clock.h"
#include "game/ground_line.h"
#include "game/level_files.h"
#include "game/play_context.h"

namespace kivora {

namespace {

int ridersInGame(const PlayContext& game) {
  int count = game.playerCount;
  return count < 1 ? 1 : (count > 2 ? 2 : count);
}

}  // namespace

void setUpNewGame(PlayContext& game) {
  World& w = game.world;
  const int riders = ridersInGame(game);

  w.worldObjects.clear();
  w.players.clear();
  buildWorldObjects(w);

  for (int playerNo = 1; playerNo <= riders; ++playerNo) {
    Player& p = w.players.append();
    p.playerNo = playerNo;
    p.camera.x = float(levelBase(1));
    p.x = p.camera.x + 200;
    p.y = flatGroundY;
    p.lives = 5;
    p.speed = 120;
    p.stage = stageLevel1;
    p.banner = {.phase = bannerFadingIn, .level = 1};  // the level 1 banner shows at once
    p.help = helpAtStart;
  }

  duskReset(w);

  w.finalScore = {};
  w.playerOut = {};
  w.pieces = {};

  // The draws come in tortoise order so that a seeded game replays the same.
  for (std::size_t t = 0; t < w.tortoiseBob.size(); ++t) {
    w.tortoiseBob[t].depth = 0;
    w.tortoiseBob[t].rate = float(game.randomInt(2, 8));
    w.tortoiseBob[t].rising = false;
  }

  // The riders' heads-up lines, read by the first view update.
  w.shownHud = ShownHud{.views = riders};

  w.newGame = false;
}

}  // namespace kivora

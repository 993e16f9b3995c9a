#include "app/game.h"

#include "replay/state_digest.h"

namespace kivora {

PlayContext playContext(Game& game) {
  return PlayContext{game.platform, game.assets,          game.world, game.input,
                     game.menu.keyBindings, game.menu.playerCount, {}};
}

MenuContext menuContext(Game& game) {
  return MenuContext{game.platform, game.assets, game.menu, game.input, game.world.textLabels, game.world.finalScore};
}

PlayScene playScene(const Game& game) {
  const FrameState& f = game.frame;
  return PlayScene{game.platform, game.assets, game.world, game.menu.playerCount, game.menu.timeOfDay,
                   f.gfxSet,      f.showFps != 0, f.fpsValue};
}

std::uint64_t stateDigest(const Game& game) {
  StateDigest d;
  const FrameState& f = game.frame;
  d << f.gameMode << f.paused << f.pauseFade << f.sequenceTimer << f.quitRequested << f.showFps << f.winner << f.gfxSet;
  digestMenus(d, game.menu);
  digestWorld(d, game.world);
  return d.value();
}

FrameResult frameResult(const Game& game) {
  return FrameResult{stateDigest(game), game.world.finalScore[1], game.world.finalScore[2]};
}

}  // namespace kivora

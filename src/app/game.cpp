#include "app/game.h"

#include "replay/state_digest.h"

namespace kivora {

PlayContext playContext(Game& game) {
  return PlayContext{game.platform,         game.assets,           game.world, game.input,
                     game.menu.keyBindings, game.menu.playerCount, {}};
}

MenuContext menuContext(Game& game) {
  return MenuContext{game.platform, game.assets, game.menu, game.input, game.world.textLabels, game.world.finalScore};
}

PlayScene playScene(const Game& game) {
  const FrameState& f = game.frame;
  return PlayScene{game.platform,       game.assets, game.world, game.menu.playerCount,
                   game.menu.timeOfDay, f.gfxSet,    f.showFps,  f.fpsValue};
}

DIGEST_FIELDS(FrameState, f, f.gameMode, f.paused, f.pauseFade, f.sequenceTimer, f.quitRequested, f.showFps, f.winner,
              f.gfxSet)
// The frame counter and the FPS value follow the wall clock; the launcher is done before the game begins.
DIGEST_FIELDS_LEFT_OUT(FrameState, f, f.frameCount, f.fpsValue, f.fpsTime, f.launchChoice, f.backEnd, f.buttonHover,
                       f.launcherAssets)
DIGEST_TAKES_EVERY_FIELD(FrameState);

std::uint64_t stateDigest(const Game& game) {
  StateDigest d;
  d << game.frame;
  digestMenus(d, game.menu);
  digestWorld(d, game.world);
  return d.value();
}

FrameResult frameResult(const Game& game) {
  return FrameResult{stateDigest(game), game.world.finalScore[1], game.world.finalScore[2]};
}

}  // namespace kivora

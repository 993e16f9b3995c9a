#include "app/game.h"

#include "replay/state_digest.h"

namespace kivora {

PlayContext playContext(Game& game) {
  return PlayContext{game.platform,         game.assets,           game.world, game.input,
                     game.menu.keyBindings, game.menu.playerCount, {}};
}

MenuContext menuContext(Game& game) {
  return MenuContext{game.platform, game.assets, game.menu, game.input, game.world.finalScore};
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
  digestWorld(d, game.world, game.menu.labels);
  return d.value();
}

namespace {

RunPhase runPhase(const Game& game) {
  const MenuState& menu = game.menu;
  if (game.frame.gameMode != modeMenus) return RunPhase::inGame;
  if (menu.menuScreen == screenMainMenu) return RunPhase::mainMenu;
  if (menu.menuScreen != screenHiscores) return RunPhase::otherMenu;
  if (menu.entryRow > 0) return RunPhase::nameEntry;
  return menu.scoreCheckPending ? RunPhase::scoreCheck : RunPhase::entryDone;
}

// The world and the hiscore table with the name being typed: what one game decides. The
// rest of the menus (buttons' glow, labels) is the session's, and a run's replay builds it anew.
std::uint64_t gameDigest(const Game& game) {
  StateDigest d;
  const MenuState& menu = game.menu;
  d << menu.playerCount << menu.timeOfDay;
  // The table as first hashed here: a row and a column from 0 that held nothing.
  const std::string none;
  d << none << none << none;
  for (const HiscoreEntry& entry : menu.hiscoreTable) d << none << entry.name << entry.score;
  d << menu.scoreCheckPending << menu.askPlayer << menu.entryRow << menu.nameBuffer;
  digestWorld(d, game.world, game.menu.labels);
  return d.value();
}

}  // namespace

FrameResult frameResult(const Game& game) {
  FrameResult r{};
  r.digest = stateDigest(game);
  r.finalScore1 = game.world.finalScore[playerIndex(1)];
  r.finalScore2 = game.world.finalScore[playerIndex(2)];
  r.phase = runPhase(game);
  GameRunStart& next = r.nextGame;
  next.playerCount = game.menu.playerCount;
  next.timeOfDay = game.menu.timeOfDay;
  next.randomDraws = game.world.random.draws();
  next.boulderSlots = game.world.boulderSlots;
  next.boulderBoxA = game.world.boulderBoxA;
  next.boulderBoxB = game.world.boulderBoxB;
  next.heartX = game.world.heartX;
  next.heartY = game.world.heartY;
  next.heartAngle = game.world.heartAngle;
  r.gameDigest = gameDigest(game);
  return r;
}

}  // namespace kivora

#include "app/main_loop.h"

#include <cstdio>

#include "app/game.h"
#include "game/level_files.h"
#include "game/play_frame.h"
#include "game/stage_sections.h"
#include "game/views.h"
#include "menus/menu_frame.h"
#include "render/end_screens.h"
#include "render/fps_overlay.h"
#include "render/play_drawing.h"
#include "replay/run_tape.h"

namespace kivora {

namespace {

void returnToMenus(Game& game) {
  Platform& platform = game.platform;
  game.world.emptyLists();
  game.frame.gameMode = modeMenus;
  // The main menu's labels, left from the START click, go with the game.
  game.menu.labels.clear();
  game.menu.labelsBuilt = false;
  platform.setViewport(0, 0, 1024, 768);
  platform.setOrigin(0, 0);
}

void pauseKeys(Game& game) {
  FrameState& f = game.frame;
  // A pad answers as Y (A), N (B) and Escape (Start).
  const InputState& in = game.input;
  bool leave = keyPressed(in, keyY) || padPressed(in, anyPad, padA);
  bool resume = keyPressed(in, keyN) || padPressed(in, anyPad, padB);
  bool escape = keyPressed(in, keyEscape) || padPressed(in, anyPad, padStart);
  // Leaving wins: N or Escape in the same frame must not resume a game whose
  // lists were just emptied.
  if (leave) {
    game.menu.escapeLatch = true;
    f.paused = false;
    game.world.finalScore = {};
    returnToMenus(game);
    return;
  }
  if (resume || escape) {
    f.paused = false;
    f.gameMode = modePlaying;
  }
}

void endSequence(Game& game, GameMode mode) {
  if (mode == modeEnding) {
    game.world.players.visit([&](Player& p) {
      if (isPlayerNo(p.playerNo)) game.world.finalScore[playerIndex(p.playerNo)] = int(p.score + 0.5f);
    });
  }
  returnToMenus(game);
  game.menu.menuScreen = screenHiscores;
  game.menu.scoreCheckPending = true;
}

// The mode machine acts on what the play step reports. A game that ended in
// this step goes on to its sequence, not to the pause screen: resuming from
// there would bring back an empty game.
void actOnOutcome(Game& game, const PlayOutcome& outcome) {
  FrameState& f = game.frame;
  if (outcome.winner != 0) f.winner = outcome.winner;
  if (outcome.end == PlayOutcome::End::finished) {
    f.gameMode = modeEnding;
    f.sequenceTimer = 600;
  } else if (outcome.end == PlayOutcome::End::outOfLives) {
    f.gameMode = modeGameOver;
    f.sequenceTimer = 200;
  } else if (outcome.pauseAsked) {
    flushPresses(game.input);  // the same press must not also resume the game in this frame
    f.paused = true;
    f.pauseFade = 0;
  }
}

void menuBlock(Game& game) {
  MenuContext menus = menuContext(game);
  bool shown = menuFrame(menus);
  if (menus.startRequested) {
    game.frame.gameMode = modePlaying;
    game.world.newGame = true;
  }
  if (game.menu.exitRequested) return;
  endFrame(game, {.present = shown});
}

void pauseBlock(Game& game) {
  pauseKeys(game);
  if (game.frame.pauseFade < 80) game.frame.pauseFade += 5;
  drawPauseScreen(game.platform, game.assets, game.frame.pauseFade);
  endFrame(game);
}

void sequenceBlock(Game& game) {
  FrameState& f = game.frame;
  const GameMode mode = f.gameMode;
  f.sequenceTimer -= 1;
  if (f.sequenceTimer <= 0) endSequence(game, mode);
  if (mode == modeGameOver) {
    drawGameOver(game.platform, game.assets, game.menu.playerCount);
  } else {
    moveHeart(game.world);
    drawEnding(game.platform, game.assets, f.winner, game.world);
  }
  endFrame(game);
}

}  // namespace

void runPlayStep(Game& game) {
  PlayContext play = playContext(game);
  actOnOutcome(game, playStep(play));
}

void fillStartupTables(Game& game) {
  setDefaultKeyBindings(game.menu);
  setDefaultHiscores(game.menu);
  fillKeyTables(game.input);
}

bool startGame(Game& game, std::string& error) {
  Platform& platform = game.platform;
  platform.setWindowTitle("Kivora");
  if (!platform.selectBackEnd(game.frame.backEnd)) {
    error = "no renderer can be used: " + platform.lastError();
    return false;
  }
  expectAssets(platform, game.frame.gfxSet);
  if (!platform.openDisplay(1024, 768, 32, 60)) {
    error = "cannot open the game display: " + platform.lastError();
    return false;
  }
  platform.setMaskColor(255, 255, 255);
  platform.hidePointer();
  game.world.emptyLists();
  if (!loadLoadingPicture(platform, game.assets, error)) return false;
  platform.drawPicture(game.pic(Pic::loading), 512, 384);
  endFrame(game);
  if (!loadAssets(platform, game.assets, game.frame.gfxSet, error)) return false;
  std::uint32_t seed = platform.clockMs();
  if (game.tape) seed = game.tape->startRun(RunStart{platform, game.frame.gfxSet, seed, stateDigest(game)});
  game.world.random.seed(seed);
  fillStartupTables(game);
  readLevelFiles(platform, game.world);
  game.frame.gameMode = modeMenus;
  game.menu.menuScreen = screenMainMenu;
  return true;
}

void endFrame(Game& game, FrameEnd end) {
  Platform& platform = game.platform;
  if (game.frame.showFps) drawFpsOverlay(platform, game.assets, game.frame.fpsValue);
  if (!end.present) return;
  platform.presentFrame();
  if (end.twoViews) {
    // The divider left the whole screen as the viewport: clear it, then the top view's.
    platform.setClearColor(0, 0, 0);
    platform.clearFrame();
    platform.setViewport(0, 0, 1024, 384);
    platform.setClearColor(0, 0, 0);
  }
  platform.clearFrame();
}

void showPlayFrame(Game& game) {
  prepareViews(game.world, game.menu.playerCount);
  drawPlayFrame(playScene(game));
  // While paused the pause screen draws over the finished views and presents.
  endFrame(game, {.present = !game.frame.paused, .twoViews = game.menu.playerCount == 2});
}

bool runFrame(Game& game) {
  FrameState& f = game.frame;
  Platform& platform = game.platform;

  f.frameCount += 1;
  std::int64_t now = platform.clockMs();
  // fpsTime 0 means never updated, so the first frame shows 1 whatever the clock reads.
  if (f.fpsTime == 0 || std::int64_t(f.fpsTime) < now - 1000) {
    f.fpsValue = f.frameCount;
    f.frameCount = 0;
    f.fpsTime = std::uint32_t(now);
  }

  InputSample sample = sampleInput(platform);
  if (game.tape) game.tape->pass(sample);
  applyInput(game.input, sample);
  if (keyPressed(game.input, keyF1)) f.showFps = !f.showFps;
  if (keyHeld(game.input, keyLeftAlt) && keyHeld(game.input, keyQ)) f.quitRequested = true;

  // Each block tests the mode when it is reached, so a block that changes it
  // hands over to the next within this frame.
  if (f.gameMode == modeMenus) {
    menuBlock(game);
    if (game.menu.exitRequested) return false;
  }
  if (f.gameMode == modePlaying) {
    if (!f.paused) runPlayStep(game);
    showPlayFrame(game);
  }
  if (f.paused) pauseBlock(game);
  if (f.gameMode == modeGameOver || f.gameMode == modeEnding) sequenceBlock(game);
  if (platform.closeRequested()) return false;
  return !f.quitRequested;
}

}  // namespace kivora

#include "app/main_loop.h"

#include <cstdio>

#include "app/game.h"
#include "core/text.h"
#include "replay/run_tape.h"
#include "game/level_files.h"
#include "game/play_frame.h"
#include "menus/menu_frame.h"
#include "render/end_screens.h"
#include "render/play_drawing.h"

namespace kivora {

namespace {

void returnToMenus(Game& game) {
  Platform& platform = game.platform;
  game.world.emptyLists();
  game.frame.gameMode = modeMenus;
  game.menu.labelsBuilt = 0;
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
    game.menu.escapeLatch = 1;
    f.paused = 0;
    game.world.finalScore[1] = game.world.finalScore[2] = 0;
    returnToMenus(game);
    return;
  }
  if (resume || escape) {
    f.paused = 0;
    f.gameMode = modePlaying;
  }
}

void endSequence(Game& game, int mode) {
  if (mode == modeEnding) {
    game.world.players.visit([&](Player& p) {
      if (p.playerNo >= 1 && p.playerNo <= 2) game.world.finalScore[std::size_t(p.playerNo)] = int(p.score + 0.5f);
    });
  }
  returnToMenus(game);
  game.menu.menuScreen = screenHiscores;
  game.menu.scoreCheckPending = 1;
}

}  // namespace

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
  expectAssets(game);
  if (!platform.openDisplay(1024, 768, 32, 60)) {
    error = "cannot open the game display: " + platform.lastError();
    return false;
  }
  platform.setMaskColor(255, 255, 255);
  platform.hidePointer();
  game.world.emptyLists();
  if (!loadLoadingPicture(game, error)) return false;
  platform.drawPicture(game.pic(Pic::loading), 512, 384);
  endFrame(game);
  if (!loadAssets(game, error)) return false;
  std::uint32_t seed = platform.clockMs();
  if (game.tape) seed = game.tape->startRun(game, seed);
  platform.seedRandom(seed);
  fillStartupTables(game);
  readLevelFiles(game);
  game.frame.gameMode = modeMenus;
  game.menu.menuScreen = screenMainMenu;
  return true;
}

void drawFpsOverlay(Game& game) {
  Platform& platform = game.platform;
  platform.setBlend(BlendMode::alphaBlend);
  platform.setAlpha(0.66f);
  platform.drawPicture(game.pic(Pic::fps), 0, 0);
  platform.setAlpha(1);
  platform.setBlend(BlendMode::maskBlend);
  platform.setColor(0, 255, 0);
  drawFontText(platform, game.pic(Pic::font), -10, 2, "FPS: " + std::to_string(game.frame.fpsValue));
  platform.setColor(255, 255, 255);
}

void endFrame(Game& game, FrameEnd end) {
  Platform& platform = game.platform;
  if (game.frame.showFps) drawFpsOverlay(game);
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
  drawPlayFrame(game);
  // While paused the pause screen draws over the finished views and presents.
  endFrame(game, {.present = game.frame.paused == 0, .twoViews = game.menu.playerCount == 2});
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
  if (keyPressed(game.input, keyF1)) f.showFps = 1 - f.showFps;
  if (keyHeld(game.input, keyLeftAlt) && keyHeld(game.input, keyQ)) f.quitRequested = 1;

  if (f.gameMode == modeMenus) {
    bool shown = menuFrame(game);
    if (game.menu.exitRequested) return false;
    endFrame(game, {.present = shown});
  }
  if (f.gameMode == modePlaying) {
    if (!f.paused) playStep(game);
    showPlayFrame(game);
  }
  if (f.paused) {
    pauseKeys(game);
    pauseFrame(game);
    endFrame(game);
  }
  if (f.gameMode == modeGameOver || f.gameMode == modeEnding) {
    int mode = f.gameMode;
    f.sequenceTimer -= 1;
    if (f.sequenceTimer <= 0) endSequence(game, mode);
    if (mode == modeGameOver)
      gameOverFrame(game);
    else
      endingFrame(game);
    endFrame(game);
  }
  if (platform.closeRequested()) return false;
  return f.quitRequested == 0;
}

}  // namespace kivora

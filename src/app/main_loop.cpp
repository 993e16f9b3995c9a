#include "app/main_loop.h"

#include <cstdio>

#include "app/game.h"
#include "app/launcher.h"
#include "replay/run_tape.h"
#include "core/text.h"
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

int runProgram(Game& game) {
  Platform& platform = game.platform;
  if (!platform.selectBackEnd(1) || !platform.openDisplay(640, 480, 0, -1)) {
    std::fprintf(stderr, "kivora: cannot open the launcher window: %s\n", platform.lastError().c_str());
    return 1;
  }
  platform.setWindowTitle("Kivora - Startup menu");
  Rect desktop = platform.desktopRect();
  platform.moveWindow((desktop.x + desktop.w) / 2 - 320, (desktop.y + desktop.h) / 2 - 240);
  platform.movePointer(320, 240);

  std::string error;
  LauncherResult launched = runLauncher(game, error);
  if (launched == LauncherResult::failed) {
    std::fprintf(stderr, "kivora: %s\n", error.c_str());
    return 1;
  }
  if (launched == LauncherResult::leave) return 0;

  if (!startGame(game, error)) {
    std::fprintf(stderr, "kivora: %s\n", error.c_str());
    return 1;
  }
  runMainLoop(game);
  return 0;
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

void finishFrame(Game& game) {
  if (game.frame.showFps) drawFpsOverlay(game);
  game.platform.presentFrame();
  game.platform.clearFrame();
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
    menuFrame(game);
    if (game.menu.exitRequested) return false;
  }
  if (f.gameMode == modePlaying) {
    if (!f.paused) playStep(game);
    drawPlayFrame(game);
  }
  if (f.paused) {
    pauseKeys(game);
    pauseFrame(game);
  }
  if (f.gameMode == modeGameOver || f.gameMode == modeEnding) {
    int mode = f.gameMode;
    f.sequenceTimer -= 1;
    if (f.sequenceTimer <= 0) endSequence(game, mode);
    if (mode == modeGameOver)
      gameOverFrame(game);
    else
      endingFrame(game);
  }
  if (platform.closeRequested()) return false;
  return f.quitRequested == 0;
}

void runMainLoop(Game& game) {
  for (;;) {
    if (game.tape && !game.tape->wantsFrame()) return;
    bool more = runFrame(game);
    if (game.tape) game.tape->frameDone(game);
    if (!more) return;
  }
}

}  // namespace kivora

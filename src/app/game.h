// The whole game in one value: the platform it runs on and every piece of state.
// A test builds a fresh game with `HeadlessPlatform platform(dir); Game game(platform);`.
#pragma once

#include <cstdint>

#include "app/launcher.h"
#include "core/assets.h"
#include "core/input.h"
#include "game/play_context.h"
#include "game/world.h"
#include "menus/menu_context.h"
#include "menus/menu_state.h"
#include "platform/platform.h"
#include "render/play_drawing.h"
#include "replay/run_tape.h"

namespace kivora {

// Top-level modes.
enum class GameMode : int { modeMenus = 0, modePlaying = 1, modeGameOver = 3, modeEnding = 4 };
using enum GameMode;

// The launcher's own pictures and click sound (data\gfx), used before the game display opens.
struct LauncherAssets {
  int back = -1, runGame = -1, api1 = -1, api = -1, gfx1 = -1, gfx = -1, exit = -1, click = -1;
};

// The launcher's buttons, from the top.
enum LauncherButton : std::size_t { launchButton, backEndButton, pictureSetButton, leaveButton, launcherButtons };

struct FrameState {
  GameMode gameMode = modeMenus;
  bool paused = false;
  int pauseFade = 0;
  int sequenceTimer = 0;
  bool quitRequested = false;
  bool showFps = false;
  int frameCount = 0;
  int fpsValue = 0;
  std::uint32_t fpsTime = 0;
  int winner = 0;
  // Launcher.
  LauncherResult launchChoice = LauncherResult::running;
  int backEnd = 1;
  int gfxSet = 1;
  std::array<bool, launcherButtons> buttonHover{};  // by LauncherButton
  LauncherAssets launcherAssets;
};

class RunTape;

struct Game {
  explicit Game(Platform& p) : platform(p) {}
  Platform& platform;
  RunTape* tape = nullptr;  // records or replays the run's input; none in plain play
  FrameState frame;
  InputState input;
  MenuState menu;
  Assets assets;
  World world;

  int pic(Pic p) const { return assets[p]; }
  void play(Snd s) { platform.playWave(assets[s]); }
};

// What each subsystem is handed of the game for one frame.
PlayContext playContext(Game& game);
MenuContext menuContext(Game& game);
PlayScene playScene(const Game& game);

// One number for the whole state, as recorded runs keep it: the mode machine's
// values (not the frame counter and the FPS value, which follow the wall
// clock), then the menus, then the world.
std::uint64_t stateDigest(const Game& game);
// The game after a main-loop frame, for a recorded run's tape.
FrameResult frameResult(const Game& game);

}  // namespace kivora

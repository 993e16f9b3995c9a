// Taps shorter than a frame on the real SDL back end (window-less driver): a
// press let go before the next sample still reaches the game, once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game.h"
#include "app/launcher.h"
#include "app/main_loop.h"
#include "core/input.h"
#include "support/sdl_game.h"

namespace kivora {
namespace {

constexpr int keyUp = 38;

void pushKey(SDL_Scancode scancode, SDL_Keycode sym, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = sym;
  SDL_PushEvent(&event);
}
void pushUpArrow(bool down) { pushKey(SDL_SCANCODE_UP, SDLK_UP, down); }

// Window coordinates: the window-less display is exactly the picture's size.
void pushButton(int x, int y, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}
void pushClick(int x, int y) {
  pushButton(x, y, true);
  pushButton(x, y, false);
}

void pushFocusLost() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&event);
}

class InputLatch : public test::SdlGameTest {
 protected:
  void startGame() {
    std::string error;
    ASSERT_TRUE(kivora::startGame(*game, error)) << error;
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(runFrame(*game));
  }
  // One sample, as every frame takes it.
  void poll() { pollInput(game->input, *platform); }
  Player* rider() { return findPlayer(game->world, 1); }
};

TEST_F(InputLatch, AClickAndAKeyTapInsideOneFrameAreActedOn) {
  startGame();
  ASSERT_EQ(game->frame.gameMode, modeMenus);
  pushClick(512, 246);  // START, pressed and let go before the frame samples
  frames(1);
  EXPECT_EQ(platform->mouseX(), 512);
  frames(1);
  ASSERT_EQ(game->frame.gameMode, modePlaying) << "the START click was lost";
  frames(5);
  Player* p = rider();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->jumpState, poseRolling);
  pushUpArrow(true);
  pushUpArrow(false);
  frames(1);
  EXPECT_EQ(p->jumpState, poseJumping) << "the jump tap was lost";
  EXPECT_EQ(keyHeld(game->input, keyUp), 1);
  frames(1);
  EXPECT_EQ(keyHeld(game->input, keyUp), 0) << "a tap reads as held for one sample only";
}

TEST_F(InputLatch, KeysHeldAcrossSamplesReadAsBefore) {
  startGame();
  // Down for three samples, then up: held exactly while down, pressed in the first sample only.
  pushUpArrow(true);
  const int held[] = {1, 1, 1, 0, 0};
  const int pressed[] = {1, 0, 0, 0, 0};
  for (int i = 0; i < 5; ++i) {
    if (i == 3) pushUpArrow(false);
    poll();
    EXPECT_EQ(keyHeld(game->input, keyUp), held[i]) << "sample " << i;
    EXPECT_EQ(keyPressed(game->input, keyUp), pressed[i]) << "sample " << i;
  }
  // Let go right after a sample saw it down: the next sample sees it up, as without the latch.
  pushUpArrow(true);
  poll();
  ASSERT_EQ(keyHeld(game->input, keyUp), 1);
  pushUpArrow(false);
  poll();
  EXPECT_EQ(keyHeld(game->input, keyUp), 0);
  // Two taps in two frames are two presses.
  for (int i = 0; i < 2; ++i) {
    pushUpArrow(true);
    pushUpArrow(false);
    poll();
    EXPECT_EQ(keyPressed(game->input, keyUp), 1) << "tap " << i;
    poll();
    EXPECT_EQ(keyHeld(game->input, keyUp), 0) << "tap " << i;
  }
}

TEST_F(InputLatch, FocusLossDropsPressesMadeBeforeIt) {
  startGame();
  struct Case {
    const char* what;
    bool focusFirst, release;
    int heldThen;
  };
  const Case cases[] = {
      {"tap, then focus lost", false, true, 0},
      {"held when focus is lost", false, false, 0},
      {"focus lost, then a tap", true, true, 1},
  };
  for (const Case& c : cases) {
    poll();
    if (c.focusFirst) pushFocusLost();
    pushUpArrow(true);
    pushButton(512, 246, true);
    if (c.release) pushUpArrow(false), pushButton(512, 246, false);
    if (!c.focusFirst) pushFocusLost();
    poll();
    EXPECT_EQ(keyHeld(game->input, keyUp), c.heldThen) << c.what;
    EXPECT_EQ(platform->mouseButtonState(1), c.heldThen == 1) << c.what;
    poll();
    EXPECT_EQ(keyHeld(game->input, keyUp), 0) << c.what << ", a sample later";
    EXPECT_FALSE(platform->mouseButtonState(1)) << c.what << ", a sample later";
    if (!c.release) pushUpArrow(false), pushButton(512, 246, false);
  }
}

TEST_F(InputLatch, TheLauncherTakesAQuickClick) {
  ASSERT_TRUE(platform->selectBackEnd(2));
  ASSERT_TRUE(platform->openDisplay(640, 480, 0, -1));
  std::string error;
  ASSERT_TRUE(loadLauncherAssets(*game, error)) << error;
  game->frame.gfxSet = 1;
  ASSERT_TRUE(launcherFrame(*game));
  pushClick(320, 310);  // the picture-set button
  ASSERT_TRUE(launcherFrame(*game));
  EXPECT_EQ(game->frame.gfxSet, 2) << "the picture-set click was lost";
  ASSERT_TRUE(launcherFrame(*game));
  EXPECT_EQ(game->frame.gfxSet, 2) << "one click, one change";
}

}  // namespace
}  // namespace kivora

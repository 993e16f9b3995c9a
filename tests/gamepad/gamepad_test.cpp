// Pads on the real SDL back end: SDL's virtual joysticks plugged into a game
// that is already running, on the window-less video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game.h"
#include "app/main_loop.h"
#include "support/sdl_game.h"

namespace kivora {
namespace {

// A pad in SDL's standard controller layout, as a virtual joystick.
class VirtualPad {
 public:
  // Attaches a virtual joystick typed as a game controller, with SDL's full set of standard axes
  // and buttons, then opens it; a failure is recorded with SDL_GetError but does not stop the
  // test.
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index);
    EXPECT_NE(joystick_, nullptr) << SDL_GetError();
    // A full-range trigger rests at its lowest value.
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  }
  // Destruction unplugs, so resetting an entry of pads detaches its joystick.
  ~VirtualPad() { unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down ? SDL_PRESSED : SDL_RELEASED);
  }
  void axis(SDL_GameControllerAxis a, int value) { SDL_JoystickSetVirtualAxis(joystick_, a, Sint16(value)); }
  // Finds the device index whose instance id matches the open joystick, detaches that device and
  // closes the joystick; the null handle afterwards turns a second unplug, such as the
  // destructor's, into a no-op.
  void unplug() {
    if (!joystick_) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

class Gamepad : public test::SdlGameTest {
 protected:
  void SetUp() override {
    // The window-less driver never gives the window keyboard focus, and SDL
    // drops pad presses in a window without it.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    SdlGameTest::SetUp();
    // A fatal failure in the base SetUp leaves no game to start, so setup stops there.
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(startGame(*game, error)) << error;
    frames(2);
  }
  // The pads are released before the base TearDown runs.
  void TearDown() override {
    pads[0].reset();
    pads[1].reset();
    SdlGameTest::TearDown();
  }

  // Returns false as soon as runFrame reports that the loop has ended, skipping the remaining
  // frames.
  bool frames(int n) {
    for (int i = 0; i < n; ++i)
      if (!runFrame(*game)) return false;
    return true;
  }
  // One frame lets the game pick up the new device; after it, the platform must report the slot as
  // connected.
  void plug(int slot) {
    pads[slot - 1] = std::make_unique<VirtualPad>();
    frames(1);
    ASSERT_TRUE(platform->padState(slot).connected) << "pad " << slot << " not opened";
  }
  VirtualPad& pad(int slot) { return *pads[slot - 1]; }
  // Presses a pad button for one frame, then lets it go for one.
  void tap(int slot, SDL_GameControllerButton b) {
    pad(slot).button(b, true);
    frames(1);
    pad(slot).button(b, false);
    frames(1);
  }
  // Pushes a synthetic key event into SDL's queue for the next frame to read; the event carries
  // both the scancode and the key symbol.
  void key(SDL_Scancode scancode, SDL_Keycode sym, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    SDL_PushEvent(&event);
  }
  // Steers the pointer with the d-pad into a box, then clicks with A.
  void clickWithPad(int slot, int left, int top, int right, int bottom) {
    VirtualPad& p = pad(slot);
    // Each of up to 400 frames presses the d-pad direction that leads away from any edge within 8
    // pixels, and the loop stops once the pointer is more than 8 pixels inside every edge.
    for (int i = 0; i < 400; ++i) {
      int x = platform->mouseX(), y = platform->mouseY();
      bool inside = x > left && x < right && y > top && y < bottom;
      p.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, x >= right - 8);
      p.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, x <= left + 8);
      p.button(SDL_CONTROLLER_BUTTON_DPAD_UP, y >= bottom - 8);
      p.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, y <= top + 8);
      if (inside && x > left + 8 && x < right - 8 && y > top + 8 && y < bottom - 8) break;
      frames(1);
    }
    // The d-pad is released and one more frame runs so the pointer comes to rest before the box
    // check and the click.
    for (auto b : {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_UP,
                   SDL_CONTROLLER_BUTTON_DPAD_DOWN})
      p.button(b, false);
    frames(1);
    ASSERT_TRUE(platform->mouseX() > left && platform->mouseX() < right && platform->mouseY() > top &&
                platform->mouseY() < bottom)
        << "pointer at " << platform->mouseX() << "," << platform->mouseY();
    tap(slot, SDL_CONTROLLER_BUTTON_A);
  }
  // Clicks a box 600 wide and 56 tall, centred on y 246; two frames after the click, the game must
  // be playing.
  void clickStart(int slot) {
    clickWithPad(slot, 212, 246 - 28, 812, 246 + 28);
    frames(2);
    ASSERT_EQ(game->frame.gameMode, modePlaying);
  }
  Player* rider(int playerNo) { return findPlayer(game->world, playerNo); }

  std::unique_ptr<VirtualPad> pads[2];
};

TEST_F(Gamepad, PadPluggedAfterStartPlaysPlayerOneAndLeavesFromPause) {
  EXPECT_FALSE(platform->padState(1).connected);
  plug(1);
  int startX = platform->mouseX();
  // Full right on the left stick for ten frames must move the pointer right.
  pad(1).axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  frames(10);
  pad(1).axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  EXPECT_GT(platform->mouseX(), startX) << "the stick moves the pointer";
  clickStart(1);
  frames(5);
  Player* p = rider(1);
  ASSERT_NE(p, nullptr);

  // Right trigger held with the stick right raises the speed, as Right Control and the right arrow.
  float speed = p->speed;
  pad(1).axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  pad(1).axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  frames(40);
  pad(1).axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  // The trigger goes back to its lowest value, which is its rest, not to 0.
  pad(1).axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  frames(1);
  EXPECT_GT(p->speed, speed);
  // A shoulder with the d-pad left lowers it again.
  speed = p->speed;
  pad(1).button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  pad(1).button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  frames(20);
  pad(1).button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
  pad(1).button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  frames(1);
  EXPECT_LT(p->speed, speed);

  pad(1).button(SDL_CONTROLLER_BUTTON_A, true);
  frames(1);
  EXPECT_EQ(p->jumpState, poseJumping) << "A jumps";
  pad(1).button(SDL_CONTROLLER_BUTTON_A, false);
  frames(90);
  // After 90 frames the jump and its cooldown are over, so a crouch can begin.
  ASSERT_EQ(p->jumpState, poseRolling);
  pad(1).axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  frames(1);
  EXPECT_EQ(p->jumpState, poseCrouching) << "the stick down crouches";
  pad(1).axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  frames(90);

  // Each tap presses for one frame and releases for one, so every pause-screen button is a fresh
  // press.
  tap(1, SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(game->frame.paused) << "Start pauses";
  tap(1, SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(game->frame.paused) << "B resumes";
  EXPECT_EQ(game->frame.gameMode, modePlaying);
  tap(1, SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(game->frame.paused);
  // A on the pause screen leaves for the menus instead of resuming.
  tap(1, SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(game->frame.paused);
  EXPECT_EQ(game->frame.gameMode, modeMenus) << "A on the pause screen leaves";
}

TEST_F(Gamepad, SecondPadDrivesPlayerTwo) {
  plug(1);
  plug(2);
  // PLAYERS: 1 -> 2 on the main menu, clicked with the second pad.
  clickWithPad(2, 367, 281, 512, 306);
  ASSERT_EQ(game->menu.playerCount, 2);
  clickStart(1);
  frames(5);
  Player* one = rider(1);
  Player* two = rider(2);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);

  float speed1 = one->speed, speed2 = two->speed;
  // Pad 2 holds the shoulder, right and A for 30 frames; player 1's speed and pose must stay
  // unchanged.
  pad(2).button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  pad(2).button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  pad(2).button(SDL_CONTROLLER_BUTTON_A, true);
  frames(30);
  EXPECT_GT(two->speed, speed2);
  EXPECT_EQ(one->speed, speed1) << "pad 2 is not player 1's";
  EXPECT_EQ(one->jumpState, poseRolling);
  pad(2).button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
  pad(2).button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  pad(2).button(SDL_CONTROLLER_BUTTON_A, false);
  frames(90);

  // By now player 2's jump is over, so pad 1's down must make only player 1 crouch.
  pad(1).button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  frames(1);
  EXPECT_EQ(one->jumpState, poseCrouching);
  EXPECT_EQ(two->jumpState, poseRolling) << "pad 1 is not player 2's";
  pad(1).button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
}

TEST_F(Gamepad, UnpluggingMidGameLeavesTheKeyboardWorking) {
  plug(1);
  clickStart(1);
  frames(5);
  Player* p = rider(1);
  ASSERT_NE(p, nullptr);
  // The pad holds the speed toggle and right when it goes.
  pad(1).button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  pad(1).button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  frames(20);
  // The pad is unplugged while its buttons are still down; after one frame the slot reads
  // disconnected, and the speed must not rise over the next 30 frames.
  pads[0]->unplug();
  frames(1);
  EXPECT_FALSE(platform->padState(1).connected);
  float speed = p->speed;
  frames(30);
  EXPECT_EQ(p->speed, speed) << "an unplugged pad holds nothing";

  // Right Control and the right arrow, sent as key events, must still raise the speed.
  key(SDL_SCANCODE_RCTRL, SDLK_RCTRL, true);
  key(SDL_SCANCODE_RIGHT, SDLK_RIGHT, true);
  frames(30);
  EXPECT_GT(p->speed, speed) << "the keyboard still rides";
  key(SDL_SCANCODE_RIGHT, SDLK_RIGHT, false);
  key(SDL_SCANCODE_RCTRL, SDLK_RCTRL, false);
  // Escape is pressed and released on separate frames, and the game must then be paused.
  key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
  frames(1);
  key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, false);
  frames(1);
  EXPECT_TRUE(game->frame.paused);

  // Plugged again, it takes the free first slot.
  plug(1);
  // B on the re-plugged pad resumes the game, which shows that the pad answers as slot 1.
  tap(1, SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(game->frame.paused);
}

}  // namespace
}  // namespace kivora

// Per-frame input tables: every part of a frame sees the same keys, and a
// press in this frame is told apart from a key that is merely held.
#pragma once

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "core/actions.h"
#include "platform/platform.h"

namespace kivora {

constexpr int keyCodeCount = 251;  // key codes 0..250

// Key codes used by the frame and the menus (Windows virtual-key codes).
enum KeyCode : int {
  keyBackspace = 8,
  keyEnter = 13,
  keyShift = 16,
  keyControl = 17,
  keyAlt = 18,
  keyPause = 19,
  keyEscape = 27,
  keySpace = 32,
  keyLeft = 37,
  keyUp = 38,
  keyRight = 39,
  keyDown = 40,
  keyN = 78,
  keyQ = 81,
  keyY = 89,
  keyLeftWindows = 91,
  keyRightWindows = 92,
  keyApplications = 93,
  keyF1 = 112,
  keyNumLock = 144,
  keyScrollLock = 145,
  keyLeftControl = 162,
  keyRightControl = 163,
  keyLeftAlt = 164,
  keyRightAlt = 165,
};

// What a pad does once its dead zone is applied.
enum PadControl : int {
  padLeft = 1,  // d-pad or left stick
  padRight = 2,
  padA = 3,      // jump
  padDown = 4,   // crouch
  padSpeed = 5,  // either shoulder or the right trigger
  padUp = 6,
  padB = 7,
  padStart = 8,
};
constexpr int padControlCount = 9;  // controls 1..8
constexpr int anyPad = 0;           // as a slot: whichever pad
// A stick resting off centre or brushed moves nothing; past this it counts as a d-pad press.
constexpr int stickDeadZone = 10000;  // of 32767
constexpr int triggerThreshold = 16384;
// A held pad direction repeats after this many frames, then every repeatEvery frames.
constexpr int padRepeatDelay = 20, padRepeatEvery = 6;

// The pointer as pads move it, kept in fractions of a pixel between frames.
struct PadPointer {
  float x = 0, y = 0;
  int shownX = 0, shownY = 0;  // where it was last put
  bool moving = false;         // a pad moved it last frame
  int dpadFrames = 0;          // frames a d-pad has moved it without a pause
};

// Everything the game reads from the keyboard, the mouse and the pads in one
// frame. It is taken once per frame, so a recorded run can store it and a
// replay can hand it back in its place.
struct InputSample {
  std::bitset<keyCodeCount> keys;             // held, by key code 1..250
  std::array<bool, 3> buttons{};              // held, mouse buttons 1 (left) and 2 (right)
  int mouseX = 0, mouseY = 0;                 // in game-picture pixels
  std::array<PadState, padSlots + 1> pads{};  // by slot 1..padSlots
  bool operator==(const InputSample&) const = default;
};

// The players' keys by rider, set on the key screen and read by the play step.
using KeyBindings = std::array<PerAction<int>, maxPlayers>;

// A key, button or pad control's press: a press counts once, and only after a release.
struct PressEdge {
  bool pressed = false;  // went down this frame
  bool armed = false;    // up since its last press, so going down is a press
};

struct InputState {
  std::array<bool, keyCodeCount> keyDown{};
  std::array<PressEdge, keyCodeCount> keyEdges{};  // by key code
  std::array<PressEdge, 3> mouseEdges{};           // by button 1 (left) and 2 (right)
  int mouseX = 0, mouseY = 0;                      // the pointer as sampled by the last poll (and moved by pads)
  std::array<std::string, keyCodeCount> keyName{};
  std::array<int, keyCodeCount> nameKeyAllowed{};
  // Pads by slot (1..padSlots) and control.
  std::array<PadState, padSlots + 1> pads{};
  std::array<std::array<bool, padControlCount>, padSlots + 1> padDown{};
  std::array<std::array<PressEdge, padControlCount>, padSlots + 1> padEdges{};
  std::array<std::array<int, padControlCount>, padSlots + 1> padHeldFrames{};
  PadPointer padPointer;
};

// Handles the window messages, then reads the platform's keys, mouse and pads.
InputSample sampleInput(Platform& platform);
// Makes a sample this frame's input: held keys, presses, the pointer, the pads.
void applyInput(InputState& input, const InputSample& sample);
// sampleInput then applyInput.
void pollInput(InputState& input, Platform& platform);
// Codes outside 0..250 are no key: never held, never pressed.
bool keyHeld(const InputState& input, int code);
bool keyPressed(const InputState& input, int code);
bool mousePressed(const InputState& input, int button);
// Pad slot 1..padSlots, or anyPad; controls outside 1..8 are never held.
bool padHeld(const InputState& input, int slot, int control);
bool padPressed(const InputState& input, int slot, int control);
// Pressed this frame, or held long enough to repeat in this frame.
bool padRepeated(const InputState& input, int slot, int control);
// The pad's part of a rider action for a pad slot or anyPad.
bool padActionHeld(const InputState& input, int slot, Action action);
// In the menus and the launcher: pads move the pointer within width x height
// and their A is a left click.
void movePointerWithPads(InputState& input, Platform& platform, int width, int height);
void flushPresses(InputState& input);
// This frame's mouse button presses only (a pad's A counts as the left one).
void flushClicks(InputState& input);
// Fills keyName and nameKeyAllowed.
void fillKeyTables(InputState& input);
// keyName of a code, empty outside 0..250.
const std::string& keyNameOf(const InputState& input, int code);
// What an allowed key adds to a hiscore name (Space adds a space).
std::string nameTextOfKey(const InputState& input, int code);
// Every character a hiscore name may hold, in key-code order.
std::vector<std::string> nameCharacters(const InputState& input);

}  // namespace kivora

// Per-frame input tables: every part of a frame sees the same keys, and a
// press in this frame is told apart from a key that is merely held.
#pragma once

#include <array>
#include <string>

namespace kivora {

class Platform;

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
  keyF1 = 112,
  keyNumLock = 144,
  keyScrollLock = 145,
  keyLeftShift = 160,
  keyRightShift = 161,
  keyLeftControl = 162,
  keyRightControl = 163,
  keyLeftAlt = 164,
  keyRightAlt = 165,
};

struct InputState {
  std::array<int, keyCodeCount> keyDown{};
  std::array<std::array<int, 3>, keyCodeCount> keyEdges{};  // [k][1] pressed this frame, [k][2] armed
  std::array<std::array<int, 3>, 3> mouseEdges{};
  std::array<std::string, keyCodeCount> keyName{};
  std::array<int, keyCodeCount> nameKeyAllowed{};
};

void pollInput(InputState& input, Platform& platform);
// Codes outside 0..250 are no key: never held, never pressed.
bool keyHeld(const InputState& input, int code);
bool keyPressed(const InputState& input, int code);
bool mousePressed(const InputState& input, int button);
void flushPresses(InputState& input);
// Fills keyName and nameKeyAllowed.
void fillKeyTables(InputState& input);
// keyName of a code, empty outside 0..250.
const std::string& keyNameOf(const InputState& input, int code);

}  // namespace kivora

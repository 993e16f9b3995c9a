/*
 * Turns the platform's raw keyboard, mouse and pad state into the per-frame InputState that the
 * rest of the game reads. sampleInput takes one InputSample from the platform, and applyInput
 * derives held flags, press edges and held-frame counts from it, so a recorded sample can pass
 * through applyInput in place of the platform's. Query functions such as keyPressed and
 * padRepeated read those tables and range-check their arguments. movePointerWithPads runs after
 * applyInput to let pads steer the pointer and click, and fillKeyTables builds the key names and
 * the set of keys a hiscore name accepts.
 */
#include "core/input.h"

#include <algorithm>
#include <cstdlib>

namespace kivora {

namespace {
// A press needs a frame with the control up first. armed starts false, so a control already held
// at the first sample fires only after a release. For example, up, down, down, up, down gives
// pressed as false, true, false, false, true.
void sampleEdge(PressEdge& edge, bool held) {
  edge.pressed = held && edge.armed;
  edge.armed = !held;
}

// Strictly past the dead zone in the given direction: with sign -1, a value of -10000 does not
// count but -10001 does.
bool stickPast(int value, int sign) { return sign < 0 ? value < -stickDeadZone : value > stickDeadZone; }

// Controls 1..8 of one pad as held now.
std::array<bool, padControlCount> padControls(const PadState& pad) {
  std::array<bool, padControlCount> held{};
  // A disconnected pad holds nothing, which also makes applyInput reset that pad's held-frame
  // counts to 0.
  if (!pad.connected) return held;
  auto button = [&](unsigned bit) { return (pad.buttons & bit) != 0; };
  held[padLeft] = button(padButtonLeft) || stickPast(pad.stickX, -1);
  held[padRight] = button(padButtonRight) || stickPast(pad.stickX, 1);
  held[padUp] = button(padButtonUp) || stickPast(pad.stickY, -1);
  held[padDown] = button(padButtonDown) || stickPast(pad.stickY, 1);
  held[padA] = button(padButtonA);
  held[padB] = button(padButtonB);
  held[padStart] = button(padButtonStart);
  held[padSpeed] = button(padButtonLeftShoulder) || button(padButtonRightShoulder) || pad.trigger > triggerThreshold;
  return held;
}

// Slot 0 means anyPad and 1..padSlots a single pad. Control 0 is never valid, so index 0 of the
// pad tables is never read here.
bool validPadQuery(int slot, int control) {
  return slot >= 0 && slot <= padSlots && control >= 1 && control < padControlCount;
}

template <typename Test>
bool onAnyPad(int slot, Test test) {
  // A single slot is tested directly; anyPad is true as soon as any of the pads passes the test.
  if (slot != anyPad) return test(std::size_t(slot));
  for (int s = 1; s <= padSlots; ++s)
    if (test(std::size_t(s))) return true;
  return false;
}

// Pointer speed in pixels per frame: the stick by how far it leans past the
// dead zone, the d-pad starting slow for fine placing and speeding up.
float stickSpeed(int value) {
  constexpr float fastest = 16;
  int magnitude = std::abs(value);
  if (magnitude <= stickDeadZone) return 0;
  // Speed rises linearly from 0 just past the dead zone to 16 at full lean, and a size of 32768 is
  // clamped to 32767. For example, 21384 lies about half way past 10000, giving about 8 pixels per
  // frame.
  float past = float(std::min(magnitude, 32767) - stickDeadZone) / float(32767 - stickDeadZone);
  return value < 0 ? -fastest * past : fastest * past;
}

// Gives 3 pixels per frame at first and one more every 4 frames, reaching the cap of 12 at frame
// 36.
float dpadSpeed(int framesHeld) { return float(std::min(3 + framesHeld / 4, 12)); }
}  // namespace

InputSample sampleInput(Platform& platform) {
  // Window messages are handled first so that the states read below include them.
  platform.pumpEvents();
  InputSample sample;
  // Key code 0, and index 0 of the buttons and pads, are never filled and keep their defaults.
  for (int k = 1; k < keyCodeCount; ++k) sample.keys[std::size_t(k)] = platform.keyState(k);
  for (int b = 1; b <= 2; ++b) sample.buttons[std::size_t(b)] = platform.mouseButtonState(b);
  sample.mouseX = platform.mouseX();
  sample.mouseY = platform.mouseY();
  for (std::size_t slot = 1; slot <= padSlots; ++slot) sample.pads[slot] = platform.padState(int(slot));
  return sample;
}

void applyInput(InputState& input, const InputSample& sample) {
  for (int k = 1; k < keyCodeCount; ++k) {
    bool held = sample.keys[std::size_t(k)];
    input.keyDown[std::size_t(k)] = held;
    sampleEdge(input.keyEdges[std::size_t(k)], held);
  }
  for (int b = 1; b <= 2; ++b) sampleEdge(input.mouseEdges[std::size_t(b)], sample.buttons[std::size_t(b)]);
  input.mouseX = sample.mouseX;
  input.mouseY = sample.mouseY;
  for (std::size_t slot = 1; slot <= padSlots; ++slot) {
    input.pads[slot] = sample.pads[slot];
    std::array<bool, padControlCount> held = padControls(input.pads[slot]);
    for (std::size_t c = 1; c < padControlCount; ++c) {
      input.padDown[slot][c] = held[c];
      // Counts consecutive held frames: the first held frame gives 1, and any frame up resets the
      // count to 0.
      input.padHeldFrames[slot][c] = held[c] ? input.padHeldFrames[slot][c] + 1 : 0;
      sampleEdge(input.padEdges[slot][c], held[c]);
    }
  }
}

void pollInput(InputState& input, Platform& platform) { applyInput(input, sampleInput(platform)); }

bool keyHeld(const InputState& input, int code) {
  return code > 0 && code < keyCodeCount && input.keyDown[std::size_t(code)];
}

bool keyPressed(const InputState& input, int code) {
  return code > 0 && code < keyCodeCount && input.keyEdges[std::size_t(code)].pressed;
}

bool mousePressed(const InputState& input, int button) {
  return button >= 1 && button <= 2 && input.mouseEdges[std::size_t(button)].pressed;
}

void flushClicks(InputState& input) {
  for (PressEdge& edge : input.mouseEdges) edge.pressed = false;
}

void flushPresses(InputState& input) {
  for (PressEdge& edge : input.keyEdges) edge.pressed = false;
  flushClicks(input);
  for (auto& slot : input.padEdges)
    for (PressEdge& edge : slot) edge.pressed = false;
}

bool padHeld(const InputState& input, int slot, int control) {
  if (!validPadQuery(slot, control)) return false;
  return onAnyPad(slot, [&](std::size_t s) { return input.padDown[s][std::size_t(control)]; });
}

bool padPressed(const InputState& input, int slot, int control) {
  if (!validPadQuery(slot, control)) return false;
  return onAnyPad(slot, [&](std::size_t s) { return input.padEdges[s][std::size_t(control)].pressed; });
}

bool padRepeated(const InputState& input, int slot, int control) {
  if (!validPadQuery(slot, control)) return false;
  // The press itself fires on held frame 1. After that, with a delay of 20 and a step of 6,
  // repeats fire on held frames 21, 27, 33 and so on.
  if (padPressed(input, slot, control)) return true;
  return onAnyPad(slot, [&](std::size_t s) {
    int frames = input.padHeldFrames[s][std::size_t(control)];
    return frames > padRepeatDelay && (frames - padRepeatDelay - 1) % padRepeatEvery == 0;
  });
}

bool padActionHeld(const InputState& input, int slot, Action action) {
  // Listed in Action order: left and right on the d-pad, jump on A, crouch on down, speed on
  // padSpeed.
  static constexpr PerAction<int> controlOfAction{{padLeft, padRight, padA, padDown, padSpeed}};
  return padHeld(input, slot, controlOfAction[action]);
}

void movePointerWithPads(InputState& input, Platform& platform, int width, int height) {
  PadPointer& pointer = input.padPointer;
  float dx = 0, dy = 0;
  bool dpad = false;
  // Speeds from every connected pad add together. The d-pad step comes from one shared counter, so
  // all pads' d-pads speed up together.
  for (std::size_t slot = 1; slot <= padSlots; ++slot) {
    const PadState& pad = input.pads[slot];
    if (!pad.connected) continue;
    dx += stickSpeed(pad.stickX);
    dy += stickSpeed(pad.stickY);
    auto button = [&](unsigned bit) { return (pad.buttons & bit) != 0; };
    float step = dpadSpeed(pointer.dpadFrames);
    if (button(padButtonLeft)) dx -= step, dpad = true;
    if (button(padButtonRight)) dx += step, dpad = true;
    if (button(padButtonUp)) dy -= step, dpad = true;
    if (button(padButtonDown)) dy += step, dpad = true;
  }
  // The counter grows while any d-pad direction is held on any pad and drops to 0 on a frame with
  // none.
  pointer.dpadFrames = dpad ? pointer.dpadFrames + 1 : 0;
  if (dx == 0 && dy == 0) {
    pointer.moving = false;
  } else {
    int mx = input.mouseX, my = input.mouseY;
    // A scaled window may hand our own move back a pixel off; only a larger
    // difference is the mouse taking over.
    if (!pointer.moving || std::abs(mx - pointer.shownX) > 1 || std::abs(my - pointer.shownY) > 1) {
      // When the pointer starts moving, or the mouse has moved it, the pad continues from the
      // mouse's position and drops its own fraction.
      pointer.x = float(mx);
      pointer.y = float(my);
    }
    // Clamped to 0..width-1 and 0..height-1. The fraction is kept for the next frame, while the
    // shown position truncates it.
    pointer.x = std::clamp(pointer.x + dx, 0.0f, float(width - 1));
    pointer.y = std::clamp(pointer.y + dy, 0.0f, float(height - 1));
    pointer.shownX = int(pointer.x);
    pointer.shownY = int(pointer.y);
    pointer.moving = true;
    // The rest of the frame sees the moved pointer; the platform's follows it for the next poll.
    input.mouseX = pointer.shownX;
    input.mouseY = pointer.shownY;
    // The platform is told to move the pointer only when the whole-pixel position differs from
    // what it reported.
    if (pointer.shownX != mx || pointer.shownY != my) platform.movePointer(pointer.shownX, pointer.shownY);
  }
  // This is set after applyInput computed the mouse edges, so it lasts only until the next poll,
  // and flushClicks clears it like a real click.
  if (padPressed(input, anyPad, padA)) input.mouseEdges[1].pressed = true;
}

const std::string& keyNameOf(const InputState& input, int code) {
  static const std::string none;
  // Out-of-range codes get a static empty string, so the returned reference stays valid after the
  // call.
  if (code < 0 || code >= keyCodeCount) return none;
  return input.keyName[std::size_t(code)];
}

std::string nameTextOfKey(const InputState& input, int code) {
  // Only keys marked in nameKeyAllowed give text. Backspace is marked yet gives nothing, which
  // keeps it out of nameCharacters.
  if (code < 0 || code >= keyCodeCount || input.nameKeyAllowed[std::size_t(code)] != 1) return {};
  if (code == keyBackspace) return {};
  return code == keySpace ? std::string(" ") : keyNameOf(input, code);
}

std::vector<std::string> nameCharacters(const InputState& input) {
  std::vector<std::string> characters;
  for (int k = 1; k < keyCodeCount; ++k) {
    std::string text = nameTextOfKey(input, k);
    if (!text.empty()) characters.push_back(text);
  }
  return characters;
}

void fillKeyTables(InputState& input) {
  auto& name = input.keyName;
  for (auto& n : name) n.clear();
  // Digit and letter codes name themselves, so 48 gives "0" and 65 gives "A". Codes 96..105 give
  // NUM 0 to NUM 9, and 112..123 give F1 to F12.
  for (int c = 48; c <= 57; ++c) name[std::size_t(c)] = std::string(1, char(c));
  for (int c = 65; c <= 90; ++c) name[std::size_t(c)] = std::string(1, char(c));
  for (int c = 96; c <= 105; ++c) name[std::size_t(c)] = "NUM " + std::to_string(c - 96);
  for (int c = 112; c <= 123; ++c) name[std::size_t(c)] = "F" + std::to_string(c - 111);
  struct Named {
    int code;
    const char* text;  // Latin-1
  };
  static const Named named[] = {
      {8, "BACKSPACE"},
      {9, "TAB"},
      {12, "NUM 5 OFF"},
      {13, "ENTER"},
      {19, "PAUSE"},
      {20, "CAPS LOCK"},
      {27, "ESCAPE"},
      {32, "SPACE"},
      {33, "PAGE UP"},
      {34, "PAGE DOWN"},
      {35, "END"},
      {36, "HOME"},
      {37, "ARROW LEFT"},
      {38, "ARROW UP"},
      {39, "ARROW RIGHT"},
      {40, "ARROW DOWN"},
      {45, "INSERT"},
      {46, "DELETE"},
      {91, "LEFT WIN95"},
      {92, "RIGHT WIN95"},
      {93, "MENU"},
      {106, "NUM *"},
      {107, "NUM +"},
      {109, "NUM -"},
      {110, "NUM ,"},
      {111, "NUM /"},
      {144, "NUM LOCK"},
      {145, "SCROLL LOCK"},
      {160, "LEFT SHIFT"},
      {161, "RIGHT SHIFT"},
      {162, "LEFT CONTROL"},
      {163, "RIGHT CONTROL"},
      {164, "ALT"},
      {165, "ALT GR"},
      {186, "\xA8"},
      {187, "?"},
      {188, ","},
      {189, "-"},
      {190, "."},
      {191, "'"},
      {192, "\xD6"},
      {219, "^"},
      {220, "\xBD"},
      {221, "\xC5"},
      {222, "\xC4"},
      {226, ">"},
  };
  // Codes covered by neither a range above nor this list keep the empty name set by the clearing
  // loop.
  for (const Named& n : named) name[std::size_t(n.code)] = n.text;

  auto& allowed = input.nameKeyAllowed;
  // Cleared first so that a repeated call rebuilds the same table. Only the listed ranges,
  // Backspace and Space end up allowed.
  allowed.fill(0);
  auto allow = [&](int from, int to) {
    for (int c = from; c <= to; ++c) allowed[std::size_t(c)] = 1;
  };
  allow(48, 57);
  allow(65, 90);
  allow(221, 222);
  allow(188, 190);
  allow(191, 192);
  allow(8, 8);
  allow(32, 32);
}

}  // namespace kivora

/*
 * Builds each frame's key and mouse tables from the platform, giving every reader in the frame the
 * same snapshot, and fills the key names and the set of keys allowed for typing a name.
 */
#include "frame/input.h"

#include "platform/platform.h"

namespace kivora {

namespace {
// edge[2] is armed by any frame with the key up, and a held frame while armed sets edge[1] and
// disarms. A key held down from before the first poll, or kept down, reports no further press
// until it is released.
void sampleEdge(std::array<int, 3>& edge, bool held) {
  edge[1] = 0;
  if (!held) edge[2] = 1;
  if (held && edge[2] == 1) {
    edge[1] = 1;
    edge[2] = 0;
  }
}
}  // namespace

void pollInput(InputState& input, Platform& platform) {
  // Events are pumped first, so keyState reflects this frame's events.
  platform.pumpEvents();
  // Code 0 is never sampled, so it is never held or pressed.
  for (int k = 1; k < keyCodeCount; ++k) {
    bool held = platform.keyState(k);
    input.keyDown[std::size_t(k)] = held ? 1 : 0;
    sampleEdge(input.keyEdges[std::size_t(k)], held);
  }
  for (int b = 1; b <= 2; ++b) sampleEdge(input.mouseEdges[std::size_t(b)], platform.mouseButtonState(b));
}

bool keyHeld(const InputState& input, int code) {
  return code > 0 && code < keyCodeCount && input.keyDown[std::size_t(code)] == 1;
}

bool keyPressed(const InputState& input, int code) {
  return code > 0 && code < keyCodeCount && input.keyEdges[std::size_t(code)][1] == 1;
}

bool mousePressed(const InputState& input, int button) {
  return button >= 1 && button <= 2 && input.mouseEdges[std::size_t(button)][1] == 1;
}

// Only the pressed flags are cleared; the armed flags stay as they are, so a key still held does
// not fire again until released.
void flushPresses(InputState& input) {
  for (int k = 1; k < keyCodeCount; ++k) input.keyEdges[std::size_t(k)][1] = 0;
  for (int b = 1; b <= 2; ++b) input.mouseEdges[std::size_t(b)][1] = 0;
}

const std::string& keyNameOf(const InputState& input, int code) {
  static const std::string none;
  // Code 0 passes this check and returns keyName[0], which fillKeyTables leaves empty.
  if (code < 0 || code >= keyCodeCount) return none;
  return input.keyName[std::size_t(code)];
}

void fillKeyTables(InputState& input) {
  auto& name = input.keyName;
  // Cleared first, so any code not named below maps to an empty string.
  for (auto& n : name) n.clear();
  for (int c = 48; c <= 57; ++c) name[std::size_t(c)] = std::string(1, char(c));
  for (int c = 65; c <= 90; ++c) name[std::size_t(c)] = std::string(1, char(c));
  for (int c = 96; c <= 105; ++c) name[std::size_t(c)] = "NUM " + std::to_string(c - 96);
  for (int c = 112; c <= 123; ++c) name[std::size_t(c)] = "F" + std::to_string(c - 111);
  struct Named {
    int code;
    const char* text;  // Latin-1
  };
  static const Named named[] = {
      {8, "BACKSPACE"},     {9, "TAB"},           {12, "NUM 5 OFF"},      {13, "ENTER"},
      {19, "PAUSE"},        {20, "CAPS LOCK"},    {27, "ESCAPE"},         {32, "SPACE"},
      {33, "PAGE UP"},      {34, "PAGE DOWN"},    {35, "END"},            {36, "HOME"},
      {37, "ARROW LEFT"},   {38, "ARROW UP"},     {39, "ARROW RIGHT"},    {40, "ARROW DOWN"},
      {45, "INSERT"},       {46, "DELETE"},       {91, "LEFT WIN95"},     {92, "RIGHT WIN95"},
      {93, "MENU"},         {106, "NUM *"},       {107, "NUM +"},         {109, "NUM -"},
      {110, "NUM ,"},       {111, "NUM /"},       {144, "NUM LOCK"},      {145, "SCROLL LOCK"},
      {160, "LEFT SHIFT"},  {161, "RIGHT SHIFT"}, {162, "LEFT CONTROL"},  {163, "RIGHT CONTROL"},
      {164, "ALT"},         {165, "ALT GR"},      {186, "\xA8"},          {187, "?"},
      {188, ","},           {189, "-"},           {190, "."},             {191, "'"},
      {192, "\xD6"},        {219, "^"},           {220, "\xBD"},          {221, "\xC5"},
      {222, "\xC4"},        {226, ">"},
  };
  // Applied after the ranges, so any code both in a range and in this table takes the table's
  // text.
  for (const Named& n : named) name[std::size_t(n.code)] = n.text;

  // Marks which key codes may be typed: digits, capital letters, backspace, space and a handful of
  // punctuation codes.
  auto& allowed = input.nameKeyAllowed;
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

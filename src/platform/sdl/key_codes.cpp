#include "platform/sdl/key_codes.h"

#include <SDL.h>

#include <array>

namespace kivora {

namespace {

struct ScancodeEntry {
  SDL_Scancode scancode;
  int code;
};

// Everything but letters and digits goes by the key's position. The punctuation
// keys get the codes a Swedish keyboard gives them, which the key names follow.
constexpr ScancodeEntry byPosition[] = {
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_RETURN2, 13},
    {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_KP_0, 96},
    {SDL_SCANCODE_KP_1, 97},
    {SDL_SCANCODE_KP_2, 98},
    {SDL_SCANCODE_KP_3, 99},
    {SDL_SCANCODE_KP_4, 100},
    {SDL_SCANCODE_KP_5, 101},
    {SDL_SCANCODE_KP_6, 102},
    {SDL_SCANCODE_KP_7, 103},
    {SDL_SCANCODE_KP_8, 104},
    {SDL_SCANCODE_KP_9, 105},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_COMMA, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_F1, 112},
    {SDL_SCANCODE_F2, 113},
    {SDL_SCANCODE_F3, 114},
    {SDL_SCANCODE_F4, 115},
    {SDL_SCANCODE_F5, 116},
    {SDL_SCANCODE_F6, 117},
    {SDL_SCANCODE_F7, 118},
    {SDL_SCANCODE_F8, 119},
    {SDL_SCANCODE_F9, 120},
    {SDL_SCANCODE_F10, 121},
    {SDL_SCANCODE_F11, 122},
    {SDL_SCANCODE_F12, 123},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_LSHIFT, 160},
    {SDL_SCANCODE_RSHIFT, 161},
    {SDL_SCANCODE_LCTRL, 162},
    {SDL_SCANCODE_RCTRL, 163},
    {SDL_SCANCODE_LALT, 164},
    {SDL_SCANCODE_RALT, 165},
    {SDL_SCANCODE_MODE, 165},          // Alt Gr on some X layouts
    {SDL_SCANCODE_RIGHTBRACKET, 186},  // right of the key right of P
    {SDL_SCANCODE_MINUS, 187},         // right of 0
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_SLASH, 189},  // right of the period
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_BACKSLASH, 191},  // left of Enter on a wide-Enter keyboard
    {SDL_SCANCODE_NONUSHASH, 191},
    {SDL_SCANCODE_SEMICOLON, 192},       // right of L
    {SDL_SCANCODE_EQUALS, 219},          // left of Backspace
    {SDL_SCANCODE_GRAVE, 220},           // left of 1
    {SDL_SCANCODE_LEFTBRACKET, 221},     // right of P
    {SDL_SCANCODE_APOSTROPHE, 222},      // right of the key right of L
    {SDL_SCANCODE_NONUSBACKSLASH, 226},  // by left Shift
};

// With Num Lock off the keypad's digits are its navigation keys.
constexpr ScancodeEntry keypadNumLockOff[] = {
    {SDL_SCANCODE_KP_0, 45}, {SDL_SCANCODE_KP_1, 35}, {SDL_SCANCODE_KP_2, 40},      {SDL_SCANCODE_KP_3, 34},
    {SDL_SCANCODE_KP_4, 37}, {SDL_SCANCODE_KP_5, 12}, {SDL_SCANCODE_KP_6, 39},      {SDL_SCANCODE_KP_7, 36},
    {SDL_SCANCODE_KP_8, 38}, {SDL_SCANCODE_KP_9, 33}, {SDL_SCANCODE_KP_PERIOD, 46},
};

using Table = std::array<unsigned char, SDL_NUM_SCANCODES>;

Table makeTable(bool numLock) {
  Table table{};
  for (int i = 0; i < 26; ++i) table[std::size_t(SDL_SCANCODE_A + i)] = static_cast<unsigned char>('A' + i);
  // SDL numbers the digit row 1..9, 0.
  for (int i = 0; i < 9; ++i) table[std::size_t(SDL_SCANCODE_1 + i)] = static_cast<unsigned char>('1' + i);
  table[SDL_SCANCODE_0] = '0';
  for (const ScancodeEntry& e : byPosition) table[e.scancode] = static_cast<unsigned char>(e.code);
  if (!numLock)
    for (const ScancodeEntry& e : keypadNumLockOff) table[e.scancode] = static_cast<unsigned char>(e.code);
  return table;
}

}  // namespace

int windowsKeyCode(int scancode, int keySymbol, bool numLock) {
  // Letters and digits follow the layout, so a key that prints A is A.
  if (keySymbol >= SDLK_a && keySymbol <= SDLK_z) return 'A' + (keySymbol - SDLK_a);
  if (keySymbol >= SDLK_0 && keySymbol <= SDLK_9) return keySymbol;
  static const Table withNumLock = makeTable(true), withoutNumLock = makeTable(false);
  if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return (numLock ? withNumLock : withoutNumLock)[std::size_t(scancode)];
}

}  // namespace kivora

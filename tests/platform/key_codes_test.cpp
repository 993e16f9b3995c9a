/*
 * Checks that windowsKeyCode turns an SDL scancode, the layout's symbol and the Num Lock state
 * into the code the key screen names. It also checks that keyNameOf, once fillKeyTables has filled
 * its tables, gives each code its expected name. Letters follow the symbol when it is a Latin
 * letter and the key's position otherwise, while digits and punctuation follow position.
 */
#include "platform/sdl/key_codes.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "core/input.h"

namespace kivora {
namespace {

// One key press and what it must come to; a code of 0 stands for a key with no code, whose name is
// empty.
struct KeyCase {
  SDL_Scancode scancode;
  int symbol;  // what the layout prints on the key
  // False makes keypad keys give navigation codes: keypad 8 gives the Up arrow's 38 and keypad
  // period gives Delete's 46.
  bool numLock;
  int code;
  const char* name;  // the key-name table's name of that code
};

// Symbols as a Swedish layout reports them unless noted.
const KeyCase keyCases[] = {
    {SDL_SCANCODE_A, SDLK_a, true, 65, "A"},
    {SDL_SCANCODE_Q, SDLK_a, true, 65, "A"},          // a layout with A where Q is
    {SDL_SCANCODE_A, 0x0444, true, 65, "A"},          // a Cyrillic layout: by position
    {SDL_SCANCODE_1, SDLK_AMPERSAND, true, 49, "1"},  // digits shifted on the layout
    {SDL_SCANCODE_0, SDLK_0, true, 48, "0"},
    {SDL_SCANCODE_LEFTBRACKET, 0xE5, true, 221, "\xC5"},  // right of P
    {SDL_SCANCODE_SEMICOLON, 0xF6, true, 192, "\xD6"},    // right of L
    {SDL_SCANCODE_APOSTROPHE, 0xE4, true, 222, "\xC4"},
    {SDL_SCANCODE_BACKSLASH, SDLK_QUOTE, true, 191, "'"},  // left of Enter
    {SDL_SCANCODE_NONUSHASH, SDLK_QUOTE, true, 191, "'"},
    {SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS, true, 226, ">"},  // by left Shift
    {SDL_SCANCODE_SLASH, SDLK_MINUS, true, 189, "-"},
    {SDL_SCANCODE_COMMA, SDLK_COMMA, true, 188, ","},
    {SDL_SCANCODE_PERIOD, SDLK_PERIOD, true, 190, "."},
    {SDL_SCANCODE_GRAVE, 0xA7, true, 220, "\xBD"},  // left of 1
    {SDL_SCANCODE_MINUS, SDLK_PLUS, true, 187, "?"},
    {SDL_SCANCODE_EQUALS, 0xB4, true, 219, "^"},
    {SDL_SCANCODE_RIGHTBRACKET, 0xA8, true, 186, "\xA8"},
    {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, true, 160, "LEFT SHIFT"},
    {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, true, 161, "RIGHT SHIFT"},
    {SDL_SCANCODE_LCTRL, SDLK_LCTRL, true, 162, "LEFT CONTROL"},
    {SDL_SCANCODE_RCTRL, SDLK_RCTRL, true, 163, "RIGHT CONTROL"},
    {SDL_SCANCODE_LALT, SDLK_LALT, true, 164, "ALT"},
    {SDL_SCANCODE_RALT, SDLK_RALT, true, 165, "ALT GR"},
    {SDL_SCANCODE_RETURN, SDLK_RETURN, true, 13, "ENTER"},
    {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, true, 13, "ENTER"},
    {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true, 27, "ESCAPE"},
    {SDL_SCANCODE_PAUSE, SDLK_PAUSE, true, 19, "PAUSE"},
    {SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, true, 144, "NUM LOCK"},
    {SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, true, 145, "SCROLL LOCK"},
    {SDL_SCANCODE_LGUI, SDLK_LGUI, true, 91, "LEFT WIN95"},
    {SDL_SCANCODE_RGUI, SDLK_RGUI, true, 92, "RIGHT WIN95"},
    {SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, true, 93, "MENU"},
    {SDL_SCANCODE_LEFT, SDLK_LEFT, true, 37, "ARROW LEFT"},
    {SDL_SCANCODE_DOWN, SDLK_DOWN, true, 40, "ARROW DOWN"},
    {SDL_SCANCODE_F1, SDLK_F1, true, 112, "F1"},
    {SDL_SCANCODE_F12, SDLK_F12, true, 123, "F12"},
    {SDL_SCANCODE_KP_0, SDLK_KP_0, true, 96, "NUM 0"},
    {SDL_SCANCODE_KP_9, SDLK_KP_9, true, 105, "NUM 9"},
    {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, true, 106, "NUM *"},
    {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, true, 110, "NUM ,"},
    {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, true, 111, "NUM /"},
    {SDL_SCANCODE_KP_5, SDLK_KP_5, false, 12, "NUM 5 OFF"},  // Num Lock off: navigation keys
    {SDL_SCANCODE_KP_8, SDLK_KP_8, false, 38, "ARROW UP"},
    {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, false, 46, "DELETE"},
    {SDL_SCANCODE_F20, SDLK_F20, true, 0, ""},  // no code for it
};

TEST(KeyCodes, TranslateToTheCodesWhoseNamesTheKeyScreenShows) {
  InputState input;
  // keyNameOf reads the tables filled here, so this call must come before any name is asked for.
  fillKeyTables(input);
  for (const KeyCase& k : keyCases) {
    // Keypad Enter and Return both come to 13, and the two keys beside Enter both come to 191, so
    // different keys may share a code and therefore a name.
    int code = windowsKeyCode(k.scancode, k.symbol, k.numLock);
    EXPECT_EQ(code, k.code) << SDL_GetScancodeName(k.scancode) << " numLock " << k.numLock;
    // The name is looked up from the code actually returned, so a wrong code usually shows up as
    // two failures.
    EXPECT_EQ(keyNameOf(input, code), k.name) << SDL_GetScancodeName(k.scancode);
  }
}

}  // namespace
}  // namespace kivora

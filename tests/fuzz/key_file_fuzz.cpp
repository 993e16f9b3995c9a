// The key file reader against arbitrary bytes: never a crash, every binding either a key code or no key.
#include <cstdlib>

#include "core/input.h"
#include "fuzz_support.h"
#include "menus/key_file.h"
#include "menus/menu_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kivora;
  fuzz::writeDataFile("keys.dat", data, size);
  HeadlessPlatform platform(fuzz::folder().string());
  MenuState menu;
  InputState input;
  fillKeyTables(input);
  setDefaultKeyBindings(menu);
  loadKeyFile(platform, menu);
  for (int p = 1; p <= 2; ++p)
    for (int a = 1; a <= 5; ++a) {
      int code = menu.keyBindings[std::size_t(p)][std::size_t(a)];
      // Whatever the file held, looking the code up must be safe.
      (void)keyNameOf(input, code);
      if ((code < 0 || code > 250) && keyHeld(input, code)) std::abort();
    }
  return 0;
}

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
  for (const PerAction<int>& keys : menu.keyBindings)
    for (Action a : allActions) {
      int code = keys[a];
      // Whatever the file held, looking the code up must be safe.
      (void)keyNameOf(input, code);
      if ((code < 0 || code > 250) && keyHeld(input, code)) std::abort();
    }
  return 0;
}

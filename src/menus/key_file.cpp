#include "menus/key_file.h"

#include <cstdio>
#include <string>

#include "menus/menu_state.h"
#include "menus/unsaved_file.h"
#include "platform/platform.h"

namespace kivora {

void loadKeyFile(Platform& platform, MenuState& menu) {
  int file = platform.openRead(keyFilePath);
  if (file < 0) {
    // A file that is there but cannot be read may hold the player's keys: never replace it.
    std::string why = platform.files().whyKept(keyFilePath);
    if (!why.empty()) {
      std::fprintf(stderr, "kivora: %s cannot be read (%s); using the default keys and saving nothing over it\n",
                   platform.files().readPath(keyFilePath).c_str(), why.c_str());
      return;
    }
    saveKeyFile(platform, menu);
    return;
  }
  // A short file reads zeros for the missing bytes: those bindings become no key.
  for (int player = 1; player <= 2; ++player)
    for (int action = 1; action <= 5; ++action) menu.keyBindings[player][action] = platform.readInt32(file);
  platform.closeFile(file);
}

bool saveKeyFile(Platform& platform, const MenuState& menu) {
  int file = platform.openWrite(keyFilePath);
  bool ok = file >= 0;
  if (ok) {
    for (int player = 1; player <= 2; ++player)
      for (int action = 1; action <= 5; ++action) platform.writeInt32(file, menu.keyBindings[player][action]);
    ok = platform.closeFile(file);
  }
  // The game goes on with the bindings in memory.
  if (ok) return true;
  reportUnsavedFile(platform, keyFilePath, "the key bindings are");
  return false;
}

}  // namespace kivora

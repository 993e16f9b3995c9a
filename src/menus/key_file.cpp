#include "menus/key_file.h"

#include <cstdio>
#include <string>

#include "menus/menu_state.h"
#include "menus/unsaved_file.h"
#include "platform/platform.h"

namespace kivora {

namespace {

// Reads the ten bindings; false when there is no file to read.
bool readBindings(Platform& platform, KeyBindings& keys) {
  int file = platform.openRead(keyFilePath);
  if (file < 0) return false;
  // A short file reads zeros for the missing bytes: those bindings become no key.
  for (PerAction<int>& rider : keys)
    for (Action action : allActions) rider[action] = platform.readInt32(file);
  platform.closeFile(file);
  return true;
}

bool writeBindings(Platform& platform, const KeyBindings& keys) {
  int file = platform.openWrite(keyFilePath);
  if (file < 0) return false;
  for (const PerAction<int>& rider : keys)
    for (Action action : allActions) platform.writeInt32(file, rider[action]);
  return platform.closeFile(file);
}

}  // namespace

KeyBindings mergeBindings(const KeyBindings& now, const KeyBindings& asLoaded, const KeyBindings& mine) {
  KeyBindings merged = now;
  for (std::size_t rider = 0; rider < merged.size(); ++rider)
    for (Action action : allActions)
      if (mine[rider][action] != asLoaded[rider][action]) merged[rider][action] = mine[rider][action];
  return merged;
}

void loadKeyFile(Platform& platform, MenuState& menu) {
  // A copy that finds no file must not write the defaults over one another copy has just saved.
  FolderLock lock = platform.files().lockFolder(keyFilePath);
  if (!readBindings(platform, menu.keyBindings)) {
    // A file that is there but cannot be read may hold the player's keys: never replace it.
    std::string why = platform.files().whyKept(keyFilePath);
    if (!why.empty())
      std::fprintf(stderr, "kivora: %s cannot be read (%s); using the default keys and saving nothing over it\n",
                   platform.files().shownName(keyFilePath).c_str(), why.c_str());
    else if (!writeBindings(platform, menu.keyBindings))
      reportUnsavedFile(platform, keyFilePath, "the key bindings are");
  }
  menu.keysAsLoaded = menu.keyBindings;
}

bool saveKeyFile(Platform& platform, const MenuState& menu) {
  // The latest file, with the bindings this copy changed since it read it: another
  // copy's changes meanwhile are kept.
  FolderLock lock = platform.files().lockFolder(keyFilePath);
  KeyBindings keys = menu.keyBindings;
  KeyBindings now{};
  if (readBindings(platform, now)) keys = mergeBindings(now, menu.keysAsLoaded, menu.keyBindings);
  // The game goes on with the bindings in memory.
  if (writeBindings(platform, keys)) return true;
  reportUnsavedFile(platform, keyFilePath, "the key bindings are");
  return false;
}

}  // namespace kivora

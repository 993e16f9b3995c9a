// The key file "data\keys.dat": ten little-endian int32 key codes, player 1
// actions 1..5 then player 2 actions 1..5.
#pragma once

#include "core/input.h"

namespace kivora {

class Platform;
struct MenuState;

inline constexpr const char* keyFilePath = "data\\keys.dat";
// The bytes of a key file the game reads; more are ignored.
constexpr int keyFileSize = 40;

// Reads the bindings; a missing file is created from the bindings in memory,
// one that is there but cannot be read is left alone (no save replaces it).
// Codes are kept as read: one outside 0..250 is simply never down.
void loadKeyFile(Platform& platform, MenuState& menu);
// Writes all ten bindings; false (old file intact) when it cannot be written.
// Under a lock on the folder it reads the file first and keeps the bindings
// another copy of the game saved since this one read it, but those this copy changed.
bool saveKeyFile(Platform& platform, const MenuState& menu);
// `now` (the file) with each binding that `mine` changed from `asLoaded`.
KeyBindings mergeBindings(const KeyBindings& now, const KeyBindings& asLoaded, const KeyBindings& mine);

}  // namespace kivora

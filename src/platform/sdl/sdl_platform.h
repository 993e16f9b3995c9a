// The game's real platform: SDL2 for window, input, timer and renderer,
// SDL2_mixer for the waves, libpng for pictures. Nothing outside
// src/platform sees the libraries behind it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kivora {

struct SdlOptions {
  bool windowed = false;  // the game display opens as a 1024 x 768 window, not full screen
  // Game paths of the player's own files, kept in the per-user folder when the
  // game runs installed or its data folder cannot be written.
  std::vector<std::string> playerFiles;
  // Where those files are kept whatever the data folder allows (the browser's stored folder); empty: as usual.
  std::string playerFolder;
  // A replay's private folder holding data\: every file of the game comes from there, and the player's own
  // files are left alone. Empty in play.
  std::string fileRoot;
};

// The folder that holds data\ for this executable: beside it, or the share folder of an install.
std::string gameDataRoot();

// Starts SDL, makes the folder holding data\ the current one (the executable's,
// or the share folder of an install) and returns the platform.
// Null with a message on stderr when SDL cannot start.
std::unique_ptr<Platform> makeSdlPlatform(const SdlOptions& options = {});

}  // namespace kivora

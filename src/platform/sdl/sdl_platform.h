// The game's real platform: SDL2 for window, input, timer and renderer,
// SDL2_mixer for the waves, libpng for pictures. Nothing outside
// src/platform sees the libraries behind it.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace kivora {

struct SdlOptions {
  bool windowed = false;  // the game display opens as a 1024 x 768 window, not full screen
};

// Starts SDL, makes the executable's directory the current one and returns the platform.
// Null with a message on stderr when SDL cannot start.
std::unique_ptr<Platform> makeSdlPlatform(const SdlOptions& options = {});

}  // namespace kivora

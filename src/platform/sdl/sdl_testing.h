// Hooks for the tests of the SDL back end; the game itself does not use them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kivora {

// Starts SDL without changing the current directory; fileRoot holds data\.
// Null with a message on stderr when SDL cannot start.
std::unique_ptr<Platform> makeSdlPlatformAt(const std::string& fileRoot);
// The back buffer of an SDL platform as 0xAARRGGBB, row by row (empty for another platform).
std::vector<std::uint32_t> readBackBuffer(Platform& platform);
// The renderer in use ("software", "opengl", ...), empty before a display is open.
std::string rendererName(Platform& platform);

}  // namespace kivora

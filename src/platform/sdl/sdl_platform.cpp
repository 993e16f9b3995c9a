#include "platform/sdl/sdl_platform.h"

#include <cstdio>

namespace kivora {

// Placeholder until the SDL back end lands.
std::unique_ptr<Platform> makeSdlPlatform() {
  std::fprintf(stderr, "kivora: the SDL back end is not built yet\n");
  return nullptr;
}

}  // namespace kivora

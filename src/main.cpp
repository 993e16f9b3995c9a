#include "frame/game.h"
#include "frame/main_loop.h"
#include "platform/sdl/sdl_platform.h"

int main() {
  std::unique_ptr<kivora::Platform> platform = kivora::makeSdlPlatform();
  if (!platform) return 1;
  kivora::Game game(*platform);
  return kivora::runProgram(game);
}

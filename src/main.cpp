#include <cstdio>

#include "frame/command_line.h"
#include "frame/game.h"
#include "frame/main_loop.h"
#include "menus/key_file.h"
#include "menus/score_file.h"
#include "platform/sdl/sdl_platform.h"

int main(int argc, char** argv) {
  kivora::CommandLine line = kivora::parseCommandLine(argc, argv);
  if (!line.error.empty()) {
    std::fprintf(stderr, "kivora: %s\n%s", line.error.c_str(), kivora::usageText().c_str());
    return kivora::commandLineErrorExit;
  }
  if (line.showHelp) {
    std::fputs(kivora::usageText().c_str(), stdout);
    return 0;
  }
  if (line.showVersion) {
    std::printf("%s\n", kivora::versionText().c_str());
    return 0;
  }
  kivora::SdlOptions options;
  options.windowed = line.windowed;
  options.playerFiles = {kivora::keyFilePath, kivora::scoreFilePath};
  std::unique_ptr<kivora::Platform> platform = kivora::makeSdlPlatform(options);
  if (!platform) return 1;
  kivora::Game game(*platform);
  return kivora::runProgram(game);
}

// The game in a browser page: the same program as on the desktop, one
// displayed frame per animation step that finds a frame due.
#include <memory>

#include "app/game.h"
#include "app/program.h"
#include "menus/key_file.h"
#include "menus/score_file.h"
#include "platform/sdl/browser_steps.h"
#include "platform/sdl/sdl_platform.h"

int main() {
  kivora::SdlOptions options;
  // The page mounts the browser's stored folder here before the game starts.
  options.playerFolder = "/saves";
  options.playerFiles = {kivora::keyFilePath, kivora::scoreFilePath};
  std::shared_ptr<kivora::Platform> platform = kivora::makeSdlPlatform(options);
  if (!platform) return 1;
  auto game = std::make_shared<kivora::Game>(*platform);
  auto program = std::make_shared<kivora::Program>(*game);
  kivora::runBrowserSteps([program] { return kivora::stepProgram(*program); },
                          [program, game, platform]() mutable {
                            int exitCode = program->exitCode;
                            // Closes the display and the sound before the page offers another go.
                            program.reset();
                            game.reset();
                            platform.reset();
                            return exitCode;
                          });
  return 0;
}

// The game in a browser page: the same program as on the desktop, one
// displayed frame per animation step that finds a frame due, and the few
// calls the page makes into the running game.
#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "app/game.h"
#include "app/program.h"
#include "menus/key_file.h"
#include "menus/menu_screens.h"
#include "menus/score_file.h"
#include "platform/sdl/browser_steps.h"
#include "platform/sdl/sdl_platform.h"

namespace {

// The game while it runs; empty before the start and after the end.
std::weak_ptr<kivora::Game> running;

// Whether `path` (the save folder's name for a file) is the game's file `gamePath`.
bool isFile(const char* path, const char* gamePath) {
  const char* name = std::strrchr(path, '/');
  const char* gameName = std::strrchr(gamePath, '\\');
  return name && gameName && std::strcmp(name + 1, gameName + 1) == 0;
}

}  // namespace

extern "C" {

// The browser refused to keep a saved file: told as a failed save is.
EMSCRIPTEN_KEEPALIVE void kivora_save_refused(const char* path) {
  auto game = running.lock();
  if (!game) return;
  kivora::MenuContext menus = kivora::menuContext(*game);
  if (isFile(path, kivora::keyFilePath)) kivora::noteSaveFailed(menus, "KEYS NOT SAVED");
  if (isFile(path, kivora::scoreFilePath)) kivora::noteSaveFailed(menus, "HISCORES NOT SAVED");
}

// Another tab stored `path` after this one read it, and the page has put that
// tab's file there: this game saves again, from what it holds and that file.
// 1 when saved.
EMSCRIPTEN_KEEPALIVE int kivora_save_again(const char* path) {
  auto game = running.lock();
  if (!game) return 0;
  bool saved = false;
  if (isFile(path, kivora::keyFilePath)) saved = kivora::saveKeyFile(game->platform, game->menu);
  if (isFile(path, kivora::scoreFilePath)) saved = kivora::saveScoreFile(game->platform, game->menu);
  if (!saved) kivora_save_refused(path);
  return saved ? 1 : 0;
}

// What the page's touch controls follow, as JSON: the mode, the menu screen,
// whether a name is being entered, and player 1's keys (left, right, jump, crouch, speed).
EMSCRIPTEN_KEEPALIVE const char* kivora_page_state() {
  static char text[256];
  auto game = running.lock();
  if (!game) return "{}";
  const auto& menu = game->menu;
  using kivora::Action;
  const auto& keys = menu.keyBindings[kivora::playerIndex(1)];
  std::snprintf(text, sizeof text,
                "{\"mode\":%d,\"paused\":%d,\"screen\":%d,\"naming\":%d,\"players\":%d,\"keys\":[%d,%d,%d,%d,%d]}",
                int(game->frame.gameMode), game->frame.paused ? 1 : 0, int(menu.menuScreen),
                menu.menuScreen == kivora::screenHiscores && menu.entryRow > 0 ? 1 : 0, menu.playerCount,
                keys[Action::left], keys[Action::right], keys[Action::jump], keys[Action::crouch], keys[Action::speed]);
  return text;
}

// For the browser test: player 1's place, pose, lives and crash state, and the
// nearest obstacle ahead of it, as JSON.
EMSCRIPTEN_KEEPALIVE const char* kivora_test_probe() {
  static char text[256];
  auto game = running.lock();
  const kivora::Player* rider = game ? kivora::findPlayer(std::as_const(game->world), 1) : nullptr;
  if (!rider) return "{}";
  float ahead = 0;
  int kind = 0;
  for (const kivora::WorldObject& o : game->world.worldObjects)
    if (o.x > rider->x && (kind == 0 || o.x < ahead)) ahead = o.x, kind = int(o.kind);
  std::snprintf(text, sizeof text, "{\"x\":%.1f,\"pose\":%d,\"lives\":%d,\"crash\":%d,\"obstacle\":%.1f,\"kind\":%d}",
                rider->x, int(rider->jumpState), rider->lives, int(rider->crash.state), ahead, kind);
  return text;
}

// The key that types `character` (Latin-1) into a name; 0 when none does.
EMSCRIPTEN_KEEPALIVE int kivora_name_key(int character) {
  auto game = running.lock();
  if (!game) return 0;
  for (int k = 1; k < kivora::keyCodeCount; ++k)
    if (kivora::nameTextOfKey(game->input, k) == std::string(1, char(character))) return k;
  return 0;
}

}  // extern "C"

int main() {
  kivora::SdlOptions options;
  // The page reads the player's files from the browser's storage into this folder before the game starts.
  options.playerFolder = "/saves";
  options.playerFiles = {kivora::keyFilePath, kivora::scoreFilePath};
  std::shared_ptr<kivora::Platform> platform = kivora::makeSdlPlatform(options);
  if (!platform) return 1;
  auto game = std::make_shared<kivora::Game>(*platform);
  running = game;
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

// The game in a browser page: the same program as on the desktop, one
// displayed frame per animation step that finds a frame due, and the few
// calls the page makes into the running game.
#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game.h"
#include "app/program.h"
#include "app/recorded_sessions.h"
#include "menus/key_file.h"
#include "menus/menu_screens.h"
#include "menus/score_file.h"
#include "platform/sdl/browser_steps.h"
#include "platform/sdl/sdl_platform.h"
#include "replay/run_tape.h"

namespace {

// The game while it runs; empty before the start and after the end.
std::weak_ptr<kivora::Game> running;

// Runs of finished games for the page to send to the hiscore server that served it (--send-runs).
kivora::GameRunRecorder runsToSend;
std::vector<std::string> finishedRuns;
std::string takenRun;

// A watched run: game frames per displayed frame (0: paused), and what the replay came to, as JSON.
int watchSpeed = 1;
std::string watchResult = "{}";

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

// The next finished game's run, encoded, for the page to send; null when there is none. It stays
// valid until the next call; kivora_taken_run_size gives its length.
EMSCRIPTEN_KEEPALIVE const char* kivora_take_run() {
  for (kivora::RecordedRun& run : runsToSend.takeRuns()) finishedRuns.push_back(kivora::encodeRecording(run));
  if (finishedRuns.empty()) return nullptr;
  takenRun = std::move(finishedRuns.front());
  finishedRuns.erase(finishedRuns.begin());
  return takenRun.data();
}
EMSCRIPTEN_KEEPALIVE int kivora_taken_run_size() { return int(takenRun.size()); }

// What became of a sent run, shown by the game as the desktop game shows it.
EMSCRIPTEN_KEEPALIVE void kivora_send_notice(const char* text) {
  auto game = running.lock();
  if (game && text) kivora::showSendNotice(game->menu, text);
}

// How fast a watched run goes: 0 (paused), 1, 2 or 4 game frames per displayed frame.
EMSCRIPTEN_KEEPALIVE void kivora_watch_speed(int speed) { watchSpeed = speed < 0 ? 0 : speed > 4 ? 4 : speed; }

// After a watched run ends: its frames, the scores the replay reached, and whether it kept to the recording.
EMSCRIPTEN_KEEPALIVE const char* kivora_watch_result() { return watchResult.c_str(); }

}  // extern "C"

namespace {

// --watch FILE: the run played in the canvas at its own pace; the page sets the speed.
int watch(const char* path) {
  auto run = std::make_shared<kivora::RecordedRun>();
  std::string error;
  if (!kivora::readRecordingFile(path, *run, error)) {
    std::fprintf(stderr, "kivora: %s\n", error.c_str());
    return kivora::damagedRecordingExit;
  }
  auto folder = std::make_shared<kivora::ReplayFolder>(*run, kivora::gameDataRoot());
  if (!folder->ready()) {
    std::fprintf(stderr, "kivora: %s\n", folder->error().c_str());
    return 1;
  }
  kivora::SdlOptions options;
  options.fileRoot = folder->root();
  std::shared_ptr<kivora::Platform> platform = kivora::makeSdlPlatform(options);
  if (!platform) return 1;
  auto game = std::make_shared<kivora::Game>(*platform);
  running = game;
  auto replay = std::make_shared<kivora::SteppedReplay>(*game, *run);
  kivora::runBrowserSteps(
      [replay] {
        for (int i = 0; i < watchSpeed; ++i)
          if (!replay->step()) return false;
        return true;
      },
      [replay, game, platform, folder, run]() mutable {
        kivora::ReplayOutcome o = replay->outcome();
        char text[512];
        std::snprintf(text, sizeof text,
                      "{\"frames\":%lld,\"recordedFrames\":%lld,\"score1\":%d,\"score2\":%d,\"players\":%d,"
                      "\"kept\":%s}",
                      static_cast<long long>(o.frames), static_cast<long long>(o.recordedFrames), o.score1, o.score2,
                      run->game ? run->game->playerCount : 1,
                      o.error.empty() && o.firstDifference == 0 ? "true" : "false");
        watchResult = text;
        if (!o.error.empty()) std::fprintf(stderr, "kivora: %s\n", o.error.c_str());
        if (o.firstDifference != 0)
          std::fprintf(stderr, "kivora: the replay differs from the recording at frame %lld: %s\n",
                       static_cast<long long>(o.firstDifference), o.difference.c_str());
        replay.reset();
        game.reset();
        platform.reset();
        folder.reset();
        return o.error.empty() && o.firstDifference == 0 ? 0 : 1;
      });
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--watch") == 0) return watch(argv[2]);
  bool sendRuns = argc == 2 && std::strcmp(argv[1], "--send-runs") == 0;
  kivora::SdlOptions options;
  // The page reads the player's files from the browser's storage into this folder before the game starts.
  options.playerFolder = "/saves";
  options.playerFiles = {kivora::keyFilePath, kivora::scoreFilePath};
  std::shared_ptr<kivora::Platform> platform = kivora::makeSdlPlatform(options);
  if (!platform) return 1;
  auto game = std::make_shared<kivora::Game>(*platform);
  running = game;
  if (sendRuns) game->tape = &runsToSend;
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

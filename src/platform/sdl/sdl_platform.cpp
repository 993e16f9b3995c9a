/*
 * Checks that the process has room for a window, starts SDL and refuses a no-output video driver
 * unless one was asked for, then finds the data folders and makes their root the current folder
 * before building the SdlPlatform. A replay (a non-empty fileRoot) reads every file from its own
 * root and skips the player-folder setup and the folder note. The constructor opens audio and then
 * the pads. The destructor closes the display, audio and pads before the final SDL_Quit. The test
 * hooks reach the SDL-specific calls through a downcast and give empty results for any other
 * Platform.
 */
#include "platform/sdl/sdl_platform.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/data_folders.h"
#include "platform/sdl/sdl_back_end.h"
#include "platform/sdl/sdl_testing.h"
#include "platform/sdl/window_room.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace kivora {

namespace {
// Drivers that show nothing: fine when asked for by name (tests, tools), but
// never as SDL's fallback when no display answers.
bool showsNothing(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The limit check comes first, so that a shortage is reported before SDL_Init loads any display
// driver.
bool startSdl() {
  std::string why;
  if (!roomForWindow(why)) {
    std::fprintf(stderr, "kivora: %s\n", why.c_str());
    return false;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "kivora: cannot start SDL: %s\n", SDL_GetError());
    return false;
  }
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // A no-output driver counts as failure only when SDL_VIDEODRIVER is unset or empty; SDL_Quit
  // undoes the init so the caller just gets null.
  if ((!asked || !*asked) && showsNothing(SDL_GetCurrentVideoDriver())) {
    std::fprintf(stderr, "kivora: no display found (no X11 or Wayland display to show the game on)\n");
    SDL_Quit();
    return false;
  }
  return true;
}

#ifdef __EMSCRIPTEN__
// Under node the "executable" is the script, and its folder holds data\ as beside a
// desktop build; in a page SDL's answer (the root, where the data package lands) stands.
// JavaScript inside: clang-format would break it.
// clang-format off
EM_JS(int, nodeScriptFolder, (char* out, int size), {
  if (typeof process != 'object' || !process.versions || !process.versions.node) return 0;
  stringToUTF8(__dirname, out, size);
  return 1;
});
// clang-format on
#endif

// Under node the script's folder is used and SDL is not asked; otherwise SDL_GetBasePath, whose
// string must be released with SDL_free, and "." when it fails.
DataFolders dataFolders() {
  std::string exeDir = ".";
#ifdef __EMSCRIPTEN__
  char script[4096];
  if (nodeScriptFolder(script, int(sizeof script)))
    return findDataFolders(script, KIVORA_INSTALLED_ROOT, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
#endif
  if (char* base = SDL_GetBasePath()) {
    exeDir = base;
    SDL_free(base);
  } else {
    std::fprintf(stderr, "kivora: the program's folder is unknown (%s); using the current one\n", SDL_GetError());
  }
  return findDataFolders(exeDir, KIVORA_INSTALLED_ROOT, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}
}  // namespace

// Recomputes the folders on every call and changes no directory.
std::string gameDataRoot() { return dataFolders().root; }

std::unique_ptr<Platform> makeSdlPlatform(const SdlOptions& options) {
  if (!startSdl()) return nullptr;
  // Every data path is relative to the folder that holds data\, wherever the game was started from.
  DataFolders folders = dataFolders();
  // The comma keeps both assignments under the if; clearing the note stops it being printed below.
  if (!options.playerFolder.empty()) folders.playerFolder = options.playerFolder, folders.note.clear();
  // A failed chdir only warns, and the game goes on in whatever folder it was started from.
  if (chdir(folders.root.c_str()) != 0)
    std::fprintf(stderr, "kivora: cannot change to the folder %s\n", folders.root.c_str());
  // Returns before the note is printed and before keepPlayerFilesIn, so a replay never redirects
  // the player's files.
  if (!options.fileRoot.empty()) {
    auto replaying = std::make_unique<SdlPlatform>(options.fileRoot);
    replaying->setWindowed(options.windowed);
    return replaying;
  }
  if (!folders.note.empty()) std::fprintf(stderr, "kivora: %s\n", folders.note.c_str());
  // "." is the data root here, because of the chdir above.
  auto platform = std::make_unique<SdlPlatform>(".");
  if (!folders.playerFolder.empty()) platform->files().keepPlayerFilesIn(folders.playerFolder, options.playerFiles);
  platform->setWindowed(options.windowed);
  return platform;
}

std::unique_ptr<Platform> makeSdlPlatformAt(const std::string& fileRoot) {
  if (!startSdl()) return nullptr;
  return std::make_unique<SdlPlatform>(fileRoot);
}

std::vector<std::uint32_t> readBackBuffer(Platform& platform) {
  auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
  return sdl ? sdl->readBackBuffer() : std::vector<std::uint32_t>{};
}

std::string rendererName(Platform& platform) {
  auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
  return sdl ? sdl->rendererName() : std::string{};
}

// startPads only records whether the controller subsystem started; without it the platform simply
// has no pads.
SdlPlatform::SdlPlatform(std::string fileRoot) : Platform(std::move(fileRoot)) {
  audio_ = std::make_unique<SdlAudio>();
  startPads();
}

// SDL_Quit comes last, after every part that still calls into SDL has been shut down.
SdlPlatform::~SdlPlatform() {
  destroyDisplay();
  audio_.reset();
  stopPads();
  SDL_Quit();
}

void SdlPlatform::setWindowTitle(const std::string& title) {
  title_ = title;
  if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

Rect SdlPlatform::desktopRect() {
  // A failed display lookup gives a negative index, which falls back to display 0.
  int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return Rect{0, 0, 1024, 768};
  return Rect{bounds.x, bounds.y, bounds.w, bounds.h};
}

void SdlPlatform::moveWindow(int x, int y) {
  if (window_) SDL_SetWindowPosition(window_, x, y);
}

// The game-pixel position is stored even without a window, and then scaled into the letterboxed
// area. For example, with width_ 1024 and a shown area 2048 wide starting at x 0, game x 100 warps
// to 0 + 100 * 2048 / 1024 = 200 (integer division).
void SdlPlatform::movePointer(int x, int y) {
  mouseX_ = x, mouseY_ = y;
  if (!window_) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_Rect shown = letterbox(w, h);
  // Guards the divisions below against a zero game size.
  if (width_ <= 0 || height_ <= 0) return;
  SDL_WarpMouseInWindow(window_, shown.x + x * shown.w / width_, shown.y + y * shown.h / height_);
}

void SdlPlatform::hidePointer() { SDL_ShowCursor(SDL_DISABLE); }

int SdlPlatform::loadWave(const std::string& path) { return audio_->load(files().resolve(path), error_); }

void SdlPlatform::playWave(int wave) { audio_->play(wave); }

}  // namespace kivora

// Helpers for driving the menus through whole frames and looking at their files.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/test_game.h"

namespace kivora::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The names in a folder, sorted.
inline std::vector<std::string> folderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// While it lives, no file of this process may grow past the given size: a save
// fails part-way as on a full disk (even for the superuser).
struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old);
    oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  rlimit old{};
  void (*oldHandler)(int) = nullptr;
};

// Runs body with an ordinary user's rights, its stderr into the given file:
// as the superuser (who reads any file) in a child process as nobody. Returns
// body's result, or -1 when it could not run.
inline int asOrdinaryUser(const std::filesystem::path& stderrFile, const std::function<int()>& body) {
  std::fflush(nullptr);
  if (geteuid() != 0) {
    int saved = dup(2);
    std::FILE* out = std::freopen(stderrFile.c_str(), "w", stderr);
    int result = out ? body() : -1;
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    return result;
  }
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    constexpr uid_t nobody = 65534;
    if (!std::freopen(stderrFile.c_str(), "w", stderr) || setgroups(0, nullptr) != 0 || setgid(nobody) != 0 ||
        setuid(nobody) != 0)
      _exit(100);
    int result = body();
    std::fflush(nullptr);
    _exit(result);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 100) return -1;
  return WEXITSTATUS(status);
}

inline void appendInt32(Bytes& bytes, std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
}

inline void appendText(Bytes& bytes, const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

// A score file in the game's layout from nine names and nine score texts.
inline Bytes scoreFileBytes(const std::vector<std::string>& names, const std::vector<std::string>& scores) {
  Bytes bytes;
  for (const auto* column : {&names, &scores}) {
    for (const std::string& s : *column) appendInt32(bytes, std::int32_t(s.size()));
    for (const std::string& s : *column) appendText(bytes, s);
  }
  return bytes;
}

inline const TextLabel* findLabel(const Game& game, int slot, int group) {
  for (const TextLabel& label : game.menu.labels)
    if (label.slot == slot && label.group == group) return &label;
  return nullptr;
}

inline std::string labelText(const Game& game, int slot, int group) {
  const TextLabel* label = findLabel(game, slot, group);
  return label ? label->text : "<no label>";
}

// The green channel of the last draw of a picture (the glow of a button).
inline int lastGreen(const TestGame& t, const std::string& picture) {
  auto found = t.platform.draws(picture);
  return found.empty() ? -1 : found.back().state.g;
}

// Starts the game and runs the first menu frame (which reads or creates the files).
inline void startMenus(TestGame& t) {
  t.start();
  t.frames(1);
}

// One frame with the left button down at (x, y), then one with it up.
inline void clickAt(TestGame& t, int x, int y) { t.click(x, y); }

// Opens the key screen from the main menu and leaves the pointer off every row,
// once the moment in which a click on a new screen does not act has passed.
inline void openKeyScreen(TestGame& t) {
  startMenus(t);
  t.click(512, 446);
  t.platform.setMouse(100, 100);
  t.frames(1);
  while (t.game.menu.clickGuard > 0) t.frames(1);
}

// What the main loop does when a game ends: the hiscore screen with the score test pending.
inline void finishGame(TestGame& t, int players, int score1, int score2 = 0) {
  Game& g = t.game;
  g.world.emptyLists();
  g.menu.labels.clear();
  g.frame.gameMode = modeMenus;
  g.menu.menuScreen = screenHiscores;
  g.menu.scoreCheckPending = true;
  g.menu.labelsBuilt = false;
  g.menu.playerCount = players;
  g.world.finalScore[playerIndex(1)] = score1;
  g.world.finalScore[playerIndex(2)] = score2;
  t.platform.setMouse(100, 100);
}

}  // namespace kivora::test

#include "replay/recorded_runs.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "game/level_files.h"
#include "game/world.h"
#include "platform/stop_signals.h"
#include "platform/temporary_folders.h"
#include "replay/run_tape.h"

namespace kivora {

namespace fs = std::filesystem;

namespace {

// The game's own settings files (and their save leftovers) come from the recording, never from the player.
bool settingsFile(const std::string& name) {
  for (const char* own : {"keys.dat", "scores.dat"})
    if (name.rfind(own, 0) == 0) return true;
  return false;
}

// Removes a folder and what is in it, one open folder at a time: a process at
// its limit of open files still gets rid of it. Links are removed, never followed.
void removeTree(const std::string& path) {
  std::vector<std::string> names;
  if (DIR* folder = ::opendir(path.c_str())) {
    while (const dirent* entry = ::readdir(folder)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(folder);
  }
  for (const std::string& name : names) {
    std::string child = path + "/" + name;
    struct stat info;
    if (::lstat(child.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
      removeTree(child);
    else
      ::unlink(child.c_str());
  }
  ::rmdir(path.c_str());
}

// The working temporary folder's private child: $TMPDIR when it can take one,
// else /tmp, else /var/tmp. Empty when none can.
std::string makePrivateFolder(std::string& tried) {
  for (const std::string& base : temporaryBases()) {
    std::string pattern = base + "/kivora-replay-XXXXXX";
    if (mkdtemp(pattern.data())) return pattern;
    tried += (tried.empty() ? "" : ", ") + base + " (" + std::strerror(errno) + ")";
  }
  return {};
}

}  // namespace

ReplayFolder::ReplayFolder(const RecordedRun& run, const std::string& dataRoot) {
  // Interrupted, the replay stops at its next frame and this folder goes on the way out.
  catchStopSignals();
  std::string tried;
  root_ = makePrivateFolder(tried);
  if (root_.empty()) {
    error_ = "cannot make a private folder for the replay: tried " + tried;
    return;
  }
  watch_ = std::make_unique<FolderWatch>(root_);
  fs::path data = fs::path(root_) / "data";
  std::error_code ec;
  fs::create_directory(data, ec);
  fs::path from = fs::path(dataRoot) / "data";
  for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
    std::string name = entry.path().filename().string();
    if (settingsFile(name)) continue;
    std::error_code linkError;
    fs::create_symlink(fs::absolute(entry.path()), data / name, linkError);
  }
  if (ec) {
    error_ = "cannot read the game's data folder " + from.string() + ": " + ec.message();
    return;
  }
  // A level file the game lacks is linked all the same: a message about it names the real one.
  for (int level = 1; level <= levelCount; ++level) {
    std::string gamePath = levelFilePath(level);
    std::string name = gamePath.substr(gamePath.find_last_of('\\') + 1);
    std::error_code linkError;
    if (!fs::exists(fs::symlink_status(data / name, linkError)))
      fs::create_symlink(fs::absolute(from / name), data / name, linkError);
  }
  for (const auto& [name, bytes] : {std::pair{"keys.dat", &run.keyFile}, std::pair{"scores.dat", &run.scoreFile}}) {
    if (!*bytes) continue;
    SaveResult saved = saveFile((data / name).string(), **bytes);
    if (!saved && error_.empty()) error_ = saved.error;
  }
}

ReplayFolder::~ReplayFolder() {
  if (!root_.empty()) removeTree(root_);
  watch_.reset();
  // Ended as the signal asked, now that nothing is left behind.
  endByStopSignal();
}

std::string replaySummary(const ReplayOutcome& outcome) {
  char line[160];
  std::snprintf(line, sizeof line, "replay: %lld frames, score1 %d, score2 %d, digest %016llx",
                static_cast<long long>(outcome.frames), outcome.score1, outcome.score2,
                static_cast<unsigned long long>(outcome.digest));
  return line;
}

int reportReplay(const ReplayOutcome& outcome) {
  if (!outcome.error.empty()) {
    std::fprintf(stderr, "kivora: %s\n", outcome.error.c_str());
    return 1;
  }
  std::printf("%s\n", replaySummary(outcome).c_str());
  std::fflush(stdout);
  if (outcome.firstDifference != 0) {
    std::fprintf(stderr, "kivora: the replay differs from the recording at frame %lld: %s\n",
                 static_cast<long long>(outcome.firstDifference), outcome.difference.c_str());
    return 1;
  }
  return 0;
}

}  // namespace kivora

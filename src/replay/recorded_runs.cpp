#include "replay/recorded_runs.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>


namespace kivora {

namespace fs = std::filesystem;

namespace {

// The game's own settings files (and their save leftovers) come from the recording, never from the player.
bool settingsFile(const std::string& name) {
  for (const char* own : {"keys.dat", "scores.dat"})
    if (name.rfind(own, 0) == 0) return true;
  return false;
}

bool writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out.flush());
}

}  // namespace

ReplayFolder::ReplayFolder(const RecordedRun& run, const std::string& dataRoot) {
  std::string pattern = (fs::temp_directory_path() / "kivora-replay-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error_ = "cannot create a folder for the replay in " + fs::temp_directory_path().string();
    return;
  }
  root_ = pattern;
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
  if ((run.keyFile && !writeBytes(data / "keys.dat", *run.keyFile)) ||
      (run.scoreFile && !writeBytes(data / "scores.dat", *run.scoreFile)))
    error_ = "cannot write the recorded settings files into " + data.string();
}

ReplayFolder::~ReplayFolder() {
  if (root_.empty()) return;
  std::error_code ec;
  fs::remove_all(root_, ec);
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

#include "replay/recorded_runs.h"

#include <signal.h>
#include <stdlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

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

volatile std::sig_atomic_t caughtSignal = 0;

void stopOnSignal(int signal) {
  caughtSignal = signal;
  stopReplays();
}

// The working temporary folder's private child: $TMPDIR when it can take one,
// else /tmp, else /var/tmp. Empty when none can.
std::string makePrivateFolder(std::string& tried) {
  std::vector<std::string> bases;
  const char* tmpdir = std::getenv("TMPDIR");
  if (tmpdir && tmpdir[0] == '/') bases.push_back(tmpdir);
  bases.push_back("/tmp");
  bases.push_back("/var/tmp");
  for (const std::string& base : bases) {
    std::string pattern = base + "/kivora-replay-XXXXXX";
    if (mkdtemp(pattern.data())) return pattern;
    tried += (tried.empty() ? "" : ", ") + base + " (" + std::strerror(errno) + ")";
  }
  return {};
}

}  // namespace

ReplayFolder::ReplayFolder(const RecordedRun& run, const std::string& dataRoot) {
  // Interrupted, the replay stops at its next frame and this folder goes on the way out.
  struct sigaction stop {};
  stop.sa_handler = stopOnSignal;
  sigemptyset(&stop.sa_mask);
  stop.sa_flags = SA_RESETHAND;  // a second signal ends the process at once
  // A signal ignored by whoever started us (a background job's SIGINT) stays ignored.
  for (auto [signal, old] : {std::pair{SIGINT, &oldInt_}, std::pair{SIGTERM, &oldTerm_}}) {
    sigaction(signal, nullptr, old);
    if (old->sa_handler != SIG_IGN) sigaction(signal, &stop, nullptr);
  }
  std::string tried;
  root_ = makePrivateFolder(tried);
  if (root_.empty()) {
    error_ = "cannot make a private folder for the replay: tried " + tried;
    return;
  }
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
  for (const auto& [name, bytes] : {std::pair{"keys.dat", &run.keyFile}, std::pair{"scores.dat", &run.scoreFile}}) {
    if (!*bytes) continue;
    SaveResult saved = saveFile((data / name).string(), **bytes);
    if (!saved && error_.empty()) error_ = saved.error;
  }
}

ReplayFolder::~ReplayFolder() {
  if (!root_.empty()) {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  sigaction(SIGINT, &oldInt_, nullptr);
  sigaction(SIGTERM, &oldTerm_, nullptr);
  // Ended as the signal asked, now that nothing is left behind.
  if (caughtSignal != 0) std::raise(caughtSignal);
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

// What --replay needs beside the game: a private folder for the game's files,
// the outcome of a replay and its report.
#pragma once

#include <memory>
#include <string>

#include "platform/temporary_folders.h"
#include "replay/recording_file.h"

namespace kivora {

// Exit code for a recording that cannot be read.
constexpr int damagedRecordingExit = 2;

// A private folder for the game's files during a replay: the recording's key and
// score files, and the pictures, sounds and levels of `dataRoot`\data. The
// player's own files are never touched. Made in $TMPDIR, or /tmp or /var/tmp
// when that cannot take it. Removed with the object; a terminating signal while
// it exists stops the replay at its next frame, and the process ends by that
// signal once the folder is gone (under node, where a signal ends the process at
// once, a watcher removes it: FolderWatch).
class ReplayFolder {
 public:
  ReplayFolder(const RecordedRun& run, const std::string& dataRoot);
  ~ReplayFolder();
  ReplayFolder(const ReplayFolder&) = delete;
  ReplayFolder& operator=(const ReplayFolder&) = delete;
  bool ready() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
  std::string error_;
  std::unique_ptr<FolderWatch> watch_;
};

struct ReplayOutcome {
  std::string error;  // the game could not start
  std::int64_t frames = 0, recordedFrames = 0;
  int score1 = 0, score2 = 0;  // final scores of the last game played
  std::uint64_t digest = 0;    // of the state after the last frame
  // The first frame at which the state was seen to differ from the recording (0: never), and how.
  std::int64_t firstDifference = 0;
  std::string difference;
};

// "replay: <frames> frames, score1 <n>, score2 <n>, digest <hex>"
std::string replaySummary(const ReplayOutcome& outcome);
// Prints the summary (and on stderr what went wrong); returns the exit code:
// 0, or 1 when the game did not start or the replay differs from the recording.
int reportReplay(const ReplayOutcome& outcome);

}  // namespace kivora

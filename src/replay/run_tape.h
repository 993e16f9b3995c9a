// Recorded runs at the one place where input enters the game: each frame's
// input sample passes the tape, which keeps it (recording) or replaces it with
// the recorded one (replaying). The rest of the game runs unchanged, so a
// replay on a seeded generator reaches the same state frame for frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/input.h"
#include "replay/recording_file.h"

namespace kivora {

class Platform;

// The game as a run starts: its files are on the platform, its state digested.
struct RunStart {
  Platform& platform;
  int gfxSet;
  std::uint32_t drawnSeed;  // the seed the game drew from the clock
  std::uint64_t digest;     // of the state before the first frame
};

// Where the program stands after a frame, as a run of one game sees it.
enum class RunPhase {
  mainMenu,    // a game can be started
  otherMenu,   // the key screen, or the hiscores without a game behind them
  inGame,      // playing, paused, or the game-over or ending sequence
  scoreCheck,  // the hiscores after a game, a player's score about to be looked at
  nameEntry,   // a row open for a name
  entryDone,   // the hiscores after a game, every name entered
};

// The game after a main-loop frame.
struct FrameResult {
  std::uint64_t digest;
  int finalScore1, finalScore2;
  RunPhase phase = RunPhase::otherMenu;
  // What a new game started from the main menu now would start from (but the input before it).
  GameRunStart nextGame;
  // Of what a run of one game and its replay must agree on: the world and the hiscore entry.
  std::uint64_t gameDigest = 0;
};

class RunTape {
 public:
  virtual ~RunTape() = default;
  // Called once, just before the main loop; returns the seed to use.
  virtual std::uint32_t startRun(const RunStart& start) = 0;
  // False once a replay has no frame left.
  virtual bool wantsFrame() const { return true; }
  // This frame's input, between sampling and use.
  virtual void pass(InputSample& sample) = 0;
  // After each main-loop frame.
  virtual void frameDone(const FrameResult& result) = 0;
};

// The input and the state digests of a session, for writing as a recording.
class RunRecorder : public RunTape {
 public:
  std::uint32_t startRun(const RunStart& start) override;
  void pass(InputSample& sample) override;
  void frameDone(const FrameResult& result) override;
  bool started() const { return started_; }
  // The recording so far, with the end record of the last frame.
  const RecordedRun& run() const { return run_; }
  // The recording stopped before the session did: one more frame could have
  // made it longer than a recording may be (the rest of the session is not kept).
  bool full() const { return full_; }

 private:
  RecordedRun run_;
  bool started_ = false;
  bool full_ = false;
  std::size_t bytesBound_ = 0;  // the most the encoded recording can take so far
};

// Cuts runs of one game out of a session, as a hiscore server takes them: each
// game started from the main menu, from the frame that starts it to the frame
// that ends its name entry, with what the game started from. A game that
// enters no name is not kept.
class GameRunRecorder : public RunTape {
 public:
  std::uint32_t startRun(const RunStart& start) override;
  void pass(InputSample& sample) override { sample_ = sample; }
  void frameDone(const FrameResult& result) override;
  // The runs completed since the last call, oldest first.
  std::vector<RecordedRun> takeRuns();

 private:
  RecordedRun start_;  // the game as one started now would begin
  RecordedRun run_;
  Platform* platform_ = nullptr;
  bool recording_ = false, named_ = false;
  RunPhase lastPhase_ = RunPhase::otherMenu;
  InputSample sample_, lastSample_;
  std::vector<RecordedRun> done_;
};

// Hands back the frames of a recording and compares the state with its digests.
class RunReplayer : public RunTape {
 public:
  explicit RunReplayer(const RecordedRun& run) : run_(run) {}
  std::uint32_t startRun(const RunStart& start) override;
  // Until the recording ends, the state parts from it, or a terminating signal came.
  bool wantsFrame() const override;
  void pass(InputSample& sample) override;
  void frameDone(const FrameResult& result) override;

  std::int64_t framesPlayed() const { return frame_; }
  std::uint64_t lastDigest() const { return lastDigest_; }
  // The first frame whose digest differs from the recorded one (0: none so far), and what differed.
  std::int64_t firstDifference() const { return firstDifference_; }
  const std::string& difference() const { return difference_; }

 private:
  const RecordedRun& run_;
  std::size_t span_ = 0;
  std::int64_t usedOfSpan_ = 0;
  std::int64_t frame_ = 0;
  std::size_t checkpoint_ = 0;
  std::uint64_t lastDigest_ = 0;
  std::int64_t firstDifference_ = 0;
  std::string difference_;
};

// The nine level files as the game reads them, as one number.
std::uint32_t levelFilesDigest(Platform& platform);

}  // namespace kivora

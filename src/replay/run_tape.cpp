#include "replay/run_tape.h"

#include <cstdio>
#include <utility>

#include "game/level_files.h"
#include "game/world.h"
#include "menus/key_file.h"
#include "menus/score_file.h"
#include "platform/platform.h"
#include "platform/stop_signals.h"

namespace kivora {

namespace {

std::string hex(std::uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

// One more frame of input: a run of equal samples grows by one.
void addFrameInput(RecordedRun& run, const InputSample& sample) {
  if (!run.frames.empty() && run.frames.back().sample == sample)
    run.frames.back().count += 1;
  else
    run.frames.push_back(RecordedFrames{sample, 1});
}

// One more frame's outcome: counted, its digest kept at each checkpoint, the scores and digest so far.
void addFrameOutcome(RecordedRun& run, const FrameResult& result, std::uint64_t digest) {
  run.frameCount += 1;
  if (run.frameCount % checkpointEvery == 0) run.checkpoints.push_back(RecordedCheckpoint{run.frameCount, digest});
  run.finalScore1 = result.finalScore1;
  run.finalScore2 = result.finalScore2;
  run.finalDigest = digest;
}

}  // namespace

std::uint32_t levelFilesDigest(Platform& platform) {
  std::uint32_t hash = fnv1a32("");
  for (int level = 1; level <= levelCount; ++level) {
    // What the game reads of it: bytes past that change nothing.
    std::optional<std::string> bytes = platform.files().readPrefix(levelFilePath(level), levelFileSize);
    hash = fnv1a32(bytes ? "+" + *bytes : "-", hash);
  }
  return hash;
}

std::uint32_t RunRecorder::startRun(const RunStart& start) {
  run_ = RecordedRun{};
  run_.gfxSet = start.gfxSet;
  run_.seed = start.drawnSeed;
  run_.levelDigest = levelFilesDigest(start.platform);
  // As much of each as the game reads, so the recording holds what the replay
  // needs and never more than its reader accepts.
  run_.keyFile = start.platform.files().readPrefix(keyFilePath, keyFileSize);
  run_.scoreFile = start.platform.files().readPrefix(scoreFilePath, longestScoreFile);
  run_.finalDigest = start.digest;
  started_ = true;
  full_ = false;
  bytesBound_ = fixedBytesBound(run_);
  return start.drawnSeed;
}

void RunRecorder::pass(InputSample& sample) {
  if (full_) return;
  static const InputSample none;
  const InputSample& last = run_.frames.empty() ? none : run_.frames.back().sample;
  std::size_t more = frameBytesBound(last, sample, (run_.frameCount + 1) % checkpointEvery == 0);
  if (bytesBound_ + more > maxRecordingBytes) {
    // Never a recording the game would refuse: it ends with the last frame that fits.
    full_ = true;
    std::fprintf(stderr,
                 "kivora: the recording is full after %lld frames (a recording holds at most %s); the rest "
                 "of the session is not recorded\n",
                 static_cast<long long>(run_.frameCount), maxRecordingText);
    return;
  }
  bytesBound_ += more;
  addFrameInput(run_, sample);
}

void RunRecorder::frameDone(const FrameResult& result) {
  if (full_) return;
  addFrameOutcome(run_, result, result.digest);
}

std::uint32_t GameRunRecorder::startRun(const RunStart& start) {
  start_ = RecordedRun{};
  start_.gfxSet = start.gfxSet;
  start_.seed = start.drawnSeed;
  start_.levelDigest = levelFilesDigest(start.platform);
  start_.game.emplace();
  platform_ = &start.platform;
  recording_ = false;
  return start.drawnSeed;
}

void GameRunRecorder::frameDone(const FrameResult& result) {
  if (!recording_ && lastPhase_ == RunPhase::mainMenu && result.phase == RunPhase::inGame && start_.game) {
    // This frame started a game: the run begins with it, from the state the frame before left.
    run_ = start_;
    run_.game->inputBefore = lastSample_;
    // The key and score files as a new game reads them: saved by the menus whenever they changed.
    run_.keyFile = platform_->files().readPrefix(keyFilePath, keyFileSize);
    run_.scoreFile = platform_->files().readPrefix(scoreFilePath, longestScoreFile);
    recording_ = true;
    named_ = false;
  }
  if (recording_) {
    addFrameInput(run_, sample_);
    addFrameOutcome(run_, result, result.gameDigest);
    named_ = named_ || result.phase == RunPhase::nameEntry;
    bool over = result.phase == RunPhase::entryDone || result.phase == RunPhase::mainMenu ||
                result.phase == RunPhase::otherMenu;
    if (over) {
      if (named_ && result.phase == RunPhase::entryDone) done_.push_back(std::move(run_));
      recording_ = false;
    }
  }
  // What a game started in the next frame would begin from; the files are the game's own, as it keeps them.
  start_.game = result.nextGame;
  lastPhase_ = result.phase;
  lastSample_ = sample_;
}

std::vector<RecordedRun> GameRunRecorder::takeRuns() { return std::exchange(done_, {}); }

// A replay that has parted from its recording stops there: what the rest claims no longer holds.
bool RunReplayer::wantsFrame() const { return frame_ < run_.frameCount && firstDifference_ == 0 && stopSignal() == 0; }

std::uint32_t RunReplayer::startRun(const RunStart& start) {
  if (levelFilesDigest(start.platform) != run_.levelDigest)
    std::fprintf(stderr, "kivora: the level files differ from those the run was recorded on\n");
  lastDigest_ = start.digest;
  return run_.seed;
}

void RunReplayer::pass(InputSample& sample) {
  // The platform's pointer and keys are ignored; the window still handles its messages.
  if (span_ >= run_.frames.size()) return;
  sample = run_.frames[span_].sample;
  if (++usedOfSpan_ >= run_.frames[span_].count) {
    ++span_;
    usedOfSpan_ = 0;
  }
}

void RunReplayer::frameDone(const FrameResult& result) {
  frame_ += 1;
  // A run of one game holds digests of what that game decides; a session's are of everything.
  lastDigest_ = run_.game ? result.gameDigest : result.digest;
  auto differs = [&](const std::string& what) {
    if (firstDifference_ != 0) return;
    firstDifference_ = frame_;
    difference_ = what;
  };
  while (checkpoint_ < run_.checkpoints.size() && run_.checkpoints[checkpoint_].frame <= frame_) {
    const RecordedCheckpoint& c = run_.checkpoints[checkpoint_++];
    if (c.frame == frame_ && c.digest != lastDigest_)
      differs("digest " + hex(lastDigest_) + ", recorded " + hex(c.digest));
  }
  if (frame_ == run_.frameCount) {
    if (lastDigest_ != run_.finalDigest)
      differs("final digest " + hex(lastDigest_) + ", recorded " + hex(run_.finalDigest));
    int s1 = result.finalScore1, s2 = result.finalScore2;
    if (s1 != run_.finalScore1 || s2 != run_.finalScore2)
      differs("final scores " + std::to_string(s1) + " / " + std::to_string(s2) + ", recorded " +
              std::to_string(run_.finalScore1) + " / " + std::to_string(run_.finalScore2));
  }
}

}  // namespace kivora

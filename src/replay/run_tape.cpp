#include "replay/run_tape.h"

#include <cstdio>

#include "game/world.h"
#include "menus/key_file.h"
#include "menus/score_file.h"
#include "platform/platform.h"

namespace kivora {

namespace {

// A settings file as the game would read it now, or nothing when it is missing.
std::optional<std::string> fileBytes(Platform& platform, const std::string& gamePath) {
  FileStore& files = platform.files();
  int file = files.openRead(gamePath);
  if (file < 0) return std::nullopt;
  std::string bytes = files.readText(file, int(files.bytesLeft(file)));
  files.closeFile(file);
  return bytes;
}

std::string hex(std::uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

}  // namespace

std::uint32_t levelFilesDigest(Platform& platform) {
  std::uint32_t hash = fnv1a32("");
  for (int level = 1; level <= levelCount; ++level) {
    std::optional<std::string> bytes = fileBytes(platform, "data\\level" + std::to_string(level) + ".map");
    hash = fnv1a32(bytes ? "+" + *bytes : "-", hash);
  }
  return hash;
}

std::uint32_t RunRecorder::startRun(const RunStart& start) {
  run_ = RecordedRun{};
  run_.gfxSet = start.gfxSet;
  run_.seed = start.drawnSeed;
  run_.levelDigest = levelFilesDigest(start.platform);
  run_.keyFile = fileBytes(start.platform, keyFilePath);
  run_.scoreFile = fileBytes(start.platform, scoreFilePath);
  run_.finalDigest = start.digest;
  started_ = true;
  return start.drawnSeed;
}

void RunRecorder::pass(InputSample& sample) {
  if (!run_.frames.empty() && run_.frames.back().sample == sample)
    run_.frames.back().count += 1;
  else
    run_.frames.push_back(RecordedFrames{sample, 1});
}

void RunRecorder::frameDone(const FrameResult& result) {
  run_.frameCount += 1;
  if (run_.frameCount % checkpointEvery == 0)
    run_.checkpoints.push_back(RecordedCheckpoint{run_.frameCount, result.digest});
  run_.finalScore1 = result.finalScore1;
  run_.finalScore2 = result.finalScore2;
  run_.finalDigest = result.digest;
}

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
  lastDigest_ = result.digest;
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

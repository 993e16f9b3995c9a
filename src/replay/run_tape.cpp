#include "replay/run_tape.h"

#include <cstdio>

#include "app/game.h"
#include "replay/state_digest.h"
#include "menus/key_file.h"
#include "menus/score_file.h"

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

std::uint32_t levelFilesDigest(Game& game) {
  std::uint32_t hash = fnv1a32("");
  for (int level = 1; level <= levelCount; ++level) {
    std::optional<std::string> bytes = fileBytes(game.platform, "data\\level" + std::to_string(level) + ".map");
    hash = fnv1a32(bytes ? "+" + *bytes : "-", hash);
  }
  return hash;
}

std::uint32_t RunRecorder::startRun(Game& game, std::uint32_t drawnSeed) {
  run_ = RecordedRun{};
  run_.gfxSet = game.frame.gfxSet;
  run_.seed = drawnSeed;
  run_.levelDigest = levelFilesDigest(game);
  run_.keyFile = fileBytes(game.platform, keyFilePath);
  run_.scoreFile = fileBytes(game.platform, scoreFilePath);
  run_.finalDigest = stateDigest(game);
  started_ = true;
  return drawnSeed;
}

void RunRecorder::pass(InputSample& sample) {
  if (!run_.frames.empty() && run_.frames.back().sample == sample)
    run_.frames.back().count += 1;
  else
    run_.frames.push_back(RecordedFrames{sample, 1});
}

void RunRecorder::frameDone(Game& game) {
  run_.frameCount += 1;
  std::uint64_t digest = stateDigest(game);
  if (run_.frameCount % checkpointEvery == 0) run_.checkpoints.push_back(RecordedCheckpoint{run_.frameCount, digest});
  run_.finalScore1 = game.world.finalScore[1];
  run_.finalScore2 = game.world.finalScore[2];
  run_.finalDigest = digest;
}

std::uint32_t RunReplayer::startRun(Game& game, std::uint32_t) {
  if (levelFilesDigest(game) != run_.levelDigest)
    std::fprintf(stderr, "kivora: the level files differ from those the run was recorded on\n");
  lastDigest_ = stateDigest(game);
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

void RunReplayer::frameDone(Game& game) {
  frame_ += 1;
  lastDigest_ = stateDigest(game);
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
    int s1 = game.world.finalScore[1], s2 = game.world.finalScore[2];
    if (s1 != run_.finalScore1 || s2 != run_.finalScore2)
      differs("final scores " + std::to_string(s1) + " / " + std::to_string(s2) + ", recorded " +
              std::to_string(run_.finalScore1) + " / " + std::to_string(run_.finalScore2));
  }
}

}  // namespace kivora

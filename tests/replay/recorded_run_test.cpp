// Recorded runs: the file keeps a run whole and refuses any damage, and a
// replay reaches the recorded state, or names the first frame where it does not.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/main_loop.h"
#include "app/recorded_sessions.h"
#include "replay/run_tape.h"
#include "support/test_game.h"

namespace kivora::test {
namespace {

InputSample sampleWith(std::initializer_list<int> keys, int x, int y, bool left = false) {
  InputSample s;
  for (int k : keys) s.keys[std::size_t(k)] = true;
  s.buttons[1] = left;
  s.mouseX = x, s.mouseY = y;
  return s;
}

RecordedRun smallRun() {
  RecordedRun run;
  run.gfxSet = 2;
  run.seed = 0xdeadbeef;
  run.levelDigest = 77;
  run.keyFile = std::string("\x25\0\0\0", 4);
  run.scoreFile = std::nullopt;
  InputSample withPads = sampleWith({keyUp}, 100000, 0);
  withPads.pads[1] = PadState{true, padButtonA | padButtonStart, -32768, 12000, 32767};
  withPads.pads[2] = PadState{true, 0, 0, 0, 0};
  run.frames = {{sampleWith({}, 320, 240), 700},
                {sampleWith({keyUp, 250, 1}, -5, 1023, true), 3},
                {withPads, 1},
                {sampleWith({}, 0, 0), 600}};
  run.frameCount = 1304;
  run.checkpoints = {{600, 0x0123456789abcdefull}, {1200, 42}};
  run.finalScore1 = -3;
  run.finalScore2 = 2147483647;
  run.finalDigest = 0xfedcba9876543210ull;
  return run;
}

void expectSameRun(const RecordedRun& a, const RecordedRun& b) {
  EXPECT_EQ(a.gfxSet, b.gfxSet);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.levelDigest, b.levelDigest);
  EXPECT_EQ(a.keyFile, b.keyFile);
  EXPECT_EQ(a.scoreFile, b.scoreFile);
  ASSERT_EQ(a.frames.size(), b.frames.size());
  for (std::size_t i = 0; i < a.frames.size(); ++i) {
    EXPECT_TRUE(a.frames[i].sample == b.frames[i].sample) << "span " << i;
    EXPECT_EQ(a.frames[i].count, b.frames[i].count) << "span " << i;
  }
  ASSERT_EQ(a.checkpoints.size(), b.checkpoints.size());
  for (std::size_t i = 0; i < a.checkpoints.size(); ++i) {
    EXPECT_EQ(a.checkpoints[i].frame, b.checkpoints[i].frame);
    EXPECT_EQ(a.checkpoints[i].digest, b.checkpoints[i].digest);
  }
  EXPECT_EQ(a.frameCount, b.frameCount);
  EXPECT_EQ(a.finalScore1, b.finalScore1);
  EXPECT_EQ(a.finalScore2, b.finalScore2);
  EXPECT_EQ(a.finalDigest, b.finalDigest);
}

TEST(RecordingFile, KeepsEveryPartOfARun) {
  RecordedRun run = smallRun();
  std::string bytes = encodeRecording(run);
  RecordedRun back;
  std::string error;
  ASSERT_TRUE(decodeRecording(bytes, back, error)) << error;
  expectSameRun(run, back);
  // Only the changes are stored: the 1304 frames take a few bytes, not a table each.
  EXPECT_LT(bytes.size(), 200u);
}

TEST(RecordingFile, RefusesEveryTruncationAndEveryFlippedBit) {
  std::string bytes = encodeRecording(smallRun());
  RecordedRun back;
  std::string error;
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    error.clear();
    EXPECT_FALSE(decodeRecording(bytes.substr(0, size), back, error)) << "cut at " << size;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  for (std::size_t at = 0; at < bytes.size(); ++at)
    for (int bit = 0; bit < 8; ++bit) {
      std::string damaged = bytes;
      damaged[at] = char(damaged[at] ^ (1 << bit));
      EXPECT_FALSE(decodeRecording(damaged, back, error)) << "byte " << at << " bit " << bit;
    }
  EXPECT_FALSE(decodeRecording(bytes + "x", back, error));
}

TEST(RecordingFile, SaysWhyItCannotReadAFile) {
  std::string bytes = encodeRecording(smallRun());
  std::string future = bytes;
  future[6] = 9;
  // Found by the fuzzer: a pointer step near the largest number the file can hold overflowed the sum.
  std::ifstream seed(std::string(KIVORA_SOURCE_DIR) + "/tests/fuzz/corpus/recordings/huge-pointer-step",
                     std::ios::binary);
  std::string hugeStep{std::istreambuf_iterator<char>(seed), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(hugeStep.empty());
  const struct {
    std::string bytes;
    const char* says;
  } cases[] = {
      {"", "not a recorded run"},
      {"PNG\r\n\x1a\n0000000000", "not a recorded run"},
      {future, "format 9 is not known"},
      {bytes.substr(0, bytes.size() - 30), "truncated"},
      {bytes.substr(0, bytes.size() - 1) + char(bytes.back() ^ 1), "checksum"},
      {hugeStep, "pointer position out of range"},
  };
  for (const auto& c : cases) {
    RecordedRun back;
    std::string error;
    EXPECT_FALSE(decodeRecording(c.bytes, back, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  RecordedRun back;
  std::string error;
  EXPECT_FALSE(readRecordingFile("/nonexistent/run.krec", back, error));
  EXPECT_NE(error.find("/nonexistent/run.krec"), std::string::npos) << error;
}

// A short game recorded through the real loop: the rider jumps at frame 700.
RecordedRun recordShortGame() {
  TestGame t(true);
  t.useRealLevels();
  t.platform.recording = false;
  RunRecorder recorder;
  t.game.tape = &recorder;
  std::string error;
  EXPECT_TRUE(startGame(t.game, error)) << error;
  t.platform.setMouse(512, 246);
  for (int frame = 1; frame <= 1300; ++frame) {
    t.platform.setMouseButton(1, frame == 10);
    t.platform.setKey(keyRight, frame > 20);
    t.platform.setKey(keyUp, frame >= 700 && frame < 705);
    runFrame(t.game);
    recorder.frameDone(frameResult(t.game));
  }
  return recorder.run();
}

TEST(RecordedRun, ReplaysToTheSameStateAndNamesTheFirstCheckpointThatDiffers) {
  RecordedRun run = recordShortGame();
  ASSERT_EQ(run.frameCount, 1300);
  ASSERT_EQ(run.checkpoints.size(), 2u);

  ReplayOutcome same = replayHeadless(run, buildDir());
  EXPECT_EQ(same.error, "");
  EXPECT_EQ(same.firstDifference, 0) << same.difference;
  EXPECT_EQ(same.frames, 1300);
  EXPECT_EQ(same.digest, run.finalDigest);

  // Without the jump the state parts at frame 700: the checkpoint of frame 1200 is the first to see it.
  RecordedRun noJump = run;
  for (RecordedFrames& span : noJump.frames) span.sample.keys[keyUp] = false;
  ReplayOutcome differs = replayHeadless(noJump, buildDir());
  EXPECT_EQ(differs.firstDifference, 1200);
  EXPECT_NE(differs.difference.find("recorded"), std::string::npos);

  // Another seed is another game as soon as anything random is drawn.
  RecordedRun otherSeed = run;
  otherSeed.seed += 1;
  EXPECT_NE(replayHeadless(otherSeed, buildDir()).firstDifference, 0);
}

}  // namespace
}  // namespace kivora::test

// Recorded runs: the file keeps a run whole and refuses any damage, and a
// replay reaches the recorded state, or names the first frame where it does not.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "app/main_loop.h"
#include "app/recorded_sessions.h"
#include "menus/key_file.h"
#include "menus/score_file.h"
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

// The same frames as the run of one game, with everything its start holds.
RecordedRun smallGameRun() {
  RecordedRun run = smallRun();
  GameRunStart& start = run.game.emplace();
  start.playerCount = 2;
  start.timeOfDay = TimeOfDay::night;
  start.randomDraws = 123456789;
  start.inputBefore = sampleWith({keyEnter}, 511, 246, true);
  start.boulderSlots.front() = {boulderSlotPause, 14, false};
  start.boulderSlots.back() = {3, 100, false};
  start.boulderBoxA = {-40, 500, 30, 60};
  start.heartX = 512.5f;
  start.heartY = -600.25f;
  start.heartAngle = 358;
  return run;
}

void expectSameRun(const RecordedRun& a, const RecordedRun& b) {
  ASSERT_EQ(a.game.has_value(), b.game.has_value());
  if (a.game) {
    EXPECT_EQ(a.game->playerCount, b.game->playerCount);
    EXPECT_EQ(a.game->timeOfDay, b.game->timeOfDay);
    EXPECT_EQ(a.game->randomDraws, b.game->randomDraws);
    EXPECT_TRUE(a.game->inputBefore == b.game->inputBefore);
    for (std::size_t i = 0; i < a.game->boulderSlots.size(); ++i) {
      EXPECT_EQ(a.game->boulderSlots[i].countdown, b.game->boulderSlots[i].countdown);
      EXPECT_EQ(a.game->boulderSlots[i].lastDraw, b.game->boulderSlots[i].lastDraw);
    }
    EXPECT_EQ(a.game->boulderBoxA.x, b.game->boulderBoxA.x);
    EXPECT_EQ(a.game->boulderBoxA.h, b.game->boulderBoxA.h);
    EXPECT_EQ(a.game->heartX, b.game->heartX);
    EXPECT_EQ(a.game->heartY, b.game->heartY);
    EXPECT_EQ(a.game->heartAngle, b.game->heartAngle);
  }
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
  for (const RecordedRun& run : {smallRun(), smallGameRun()}) {
    std::string bytes = encodeRecording(run);
    EXPECT_EQ(bytes.substr(0, 6), run.game ? "KIVRUN" : "KIVREC");
    RecordedRun back;
    std::string error;
    ASSERT_TRUE(decodeRecording(bytes, back, error)) << error;
    expectSameRun(run, back);
    // Only the changes are stored: the 1304 frames take a few bytes, not a table each.
    EXPECT_LT(bytes.size(), run.game ? 300u : 200u);
  }
}

// A start the game could never have left, in a file whose checksum is whole.
TEST(RecordingFile, RefusesAGameStartOutOfRange) {
  struct Case {
    const char* what;
    void (*spoil)(GameRunStart&);
  } cases[] = {
      {"a game of 3 players", [](GameRunStart& s) { s.playerCount = 3; }},
      {"time of day 0", [](GameRunStart& s) { s.timeOfDay = TimeOfDay::none; }},
      {"damaged random generator state", [](GameRunStart& s) { s.randomDraws = std::uint64_t(1) << 40; }},
      {"damaged boulder slot", [](GameRunStart& s) { s.boulderSlots[7].countdown = boulderSlotPause + 1; }},
      {"damaged boulder slot", [](GameRunStart& s) { s.boulderSlots[7].lastDraw = 101; }},
      {"damaged boulder box", [](GameRunStart& s) { s.boulderBoxB.w = 1 << 30; }},
      {"damaged heart position", [](GameRunStart& s) { s.heartAngle = 360; }},
      {"damaged heart position", [](GameRunStart& s) { s.heartX = std::numeric_limits<float>::quiet_NaN(); }},
  };
  for (const Case& c : cases) {
    RecordedRun run = smallGameRun();
    c.spoil(*run.game);
    RecordedRun back;
    std::string error;
    EXPECT_FALSE(decodeRecording(encodeRecording(run), back, error)) << c.what;
    EXPECT_NE(error.find(c.what), std::string::npos) << error;
  }
}

TEST(RecordingFile, RefusesEveryTruncationAndEveryFlippedBit) {
  for (const RecordedRun& run : {smallRun(), smallGameRun()}) {
    std::string bytes = encodeRecording(run);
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
  EXPECT_EQ(differs.frames, 1200);  // and the replay stopped there
  EXPECT_NE(differs.difference.find("recorded"), std::string::npos);

  // Another seed is another game as soon as anything random is drawn.
  RecordedRun otherSeed = run;
  otherSeed.seed += 1;
  EXPECT_NE(replayHeadless(otherSeed, buildDir()).firstDifference, 0);
}

}  // namespace
}  // namespace kivora::test

namespace kivora::test {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A run of `frames` frames of no input, with the digests the recorder keeps.
RecordedRun idleRun(std::int64_t frames) {
  RecordedRun run;
  run.frames = {{InputSample{}, frames}};
  run.frameCount = frames;
  for (std::int64_t f = checkpointEvery; f <= frames; f += checkpointEvery) run.checkpoints.push_back({f, 1});
  return run;
}

// Whatever sits at the name, the reader answers at once with one line naming
// it: no endless read of a device, no wait for a pipe's writer, no file past the limit.
TEST(RecordingFile, ReadsOnlyARegularFileOfBoundedSize) {
  TempDir dir;
  fs::path pipe = dir.path / "pipe.krec", folder = dir.path / "folder.krec", huge = dir.path / "huge.krec";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directory(folder);
  {
    std::ofstream out(huge, std::ios::binary);
    out << encodeRecording(idleRun(10));
  }
  fs::resize_file(huge, std::uintmax_t(1) << 30);  // sparse: no disk, but as long as it says
  const struct {
    std::string path;
    const char* says;
  } cases[] = {
      {"/dev/zero", "a device"},
      {"/dev/urandom", "a device"},
      {pipe.string(), "a pipe"},
      {folder.string(), "a folder"},
      {huge.string(), "longer than a recording can be (8 MiB)"},
      {(dir.path / "none.krec").string(), "No such file"},
      {(dir.path / std::string(300, 'n')).string(), "File name too long"},
  };
  for (const auto& c : cases) {
    RecordedRun run;
    std::string error;
    EXPECT_FALSE(readRecordingFile(c.path, run, error)) << c.path;
    EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find("cannot be read"), std::string::npos) << error;
  }
}

// The reader's limits, each a kind of damage of its own.
TEST(RecordingFile, RefusesWhatIsPastItsLimits) {
  RecordedRun longKeys = smallRun();
  longKeys.keyFile = std::string(keyFileSize + 1, 'k');
  RecordedRun longScores = smallRun();
  longScores.scoreFile = std::string(std::size_t(longestScoreFile) + 1, 's');
  // A few dozen bytes claiming 2^40 frames (some 580 years of play).
  RecordedRun endless = idleRun(0);
  endless.frames = {{InputSample{}, std::int64_t(1) << 40}};
  endless.frameCount = std::int64_t(1) << 40;
  // One frame past a digest the recorder would have kept.
  RecordedRun skipped = idleRun(1200);
  skipped.checkpoints.pop_back();
  skipped.frames[0].count = skipped.frameCount = 1201;
  std::string tooLong = encodeRecording(smallRun());
  tooLong.resize(maxRecordingBytes + 1, '\0');
  const fs::path corpus = fs::path(KIVORA_SOURCE_DIR) / "tests/fuzz/corpus/recordings";
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"key file", encodeRecording(longKeys), "key file of 41 bytes is longer than the game reads (40)"},
      {"score file", encodeRecording(longScores), "score file of 73801 bytes is longer than the game reads"},
      {"endless", encodeRecording(endless), "frames past 600 without its digest"},
      {"skipped digest", encodeRecording(skipped), "frames past 1200 without its digest"},
      {"too long", tooLong, "longer than a recording can be"},
      // The fuzzer's seeds of each kind.
      {"seed", bytesOf(corpus / "embedded-keys-too-long"), "key file of 41 bytes"},
      {"seed", bytesOf(corpus / "embedded-scores-too-long"), "score file of 73801 bytes"},
      {"seed", bytesOf(corpus / "frames-without-digest"), "frames past 600 without its digest"},
      {"seed", bytesOf(corpus / "digest-skipped"), "frames past 1200 without its digest"},
  };
  for (const auto& c : cases) {
    RecordedRun back;
    std::string error;
    EXPECT_FALSE(decodeRecording(c.bytes, back, error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
  EXPECT_LT(encodeRecording(endless).size(), 48u);
  // The limits themselves are fine.
  RecordedRun atLimits = smallRun();
  atLimits.keyFile = std::string(keyFileSize, 'k');
  atLimits.scoreFile = std::string(std::size_t(longestScoreFile), 's');
  RecordedRun back;
  std::string error;
  EXPECT_TRUE(decodeRecording(encodeRecording(atLimits), back, error)) << error;
  EXPECT_TRUE(decodeRecording(encodeRecording(idleRun(1800)), back, error)) << error;
}

// The recorder keeps of the key and score files what the game reads of them,
// however large they are, so the game never writes a recording it refuses, and
// the run replays to the same state.
TEST(RecordedRun, LargeSettingsFilesMakeARecordingThatReplays) {
  TestGame t(true);
  t.useRealLevels();
  t.platform.recording = false;
  // A sparse gigabyte of keys (only the first 40 bytes are read), and a sound
  // score file followed by 2 MiB the game ignores.
  std::string keys = {39, 0, 0, 0, 37, 0, 0, 0};
  {
    std::ofstream out(t.dir.data() / "keys.dat", std::ios::binary);
    out << keys;
  }
  fs::resize_file(t.dir.data() / "keys.dat", std::uintmax_t(1) << 30);
  std::string scores;
  for (int i = 0; i < 9; ++i) scores += std::string("\3\0\0\0", 4);
  for (int i = 0; i < 9; ++i) scores += "BIG";
  for (int i = 0; i < 9; ++i) scores += std::string("\2\0\0\0", 4);
  for (int i = 0; i < 9; ++i) scores += "50";
  {
    std::ofstream out(t.dir.data() / "scores.dat", std::ios::binary);
    out << scores << std::string(std::size_t(2) << 20, 'x');
  }
  RunRecorder recorder;
  t.game.tape = &recorder;
  std::string error;
  ASSERT_TRUE(startGame(t.game, error)) << error;
  for (int frame = 1; frame <= 200; ++frame) {
    runFrame(t.game);
    recorder.frameDone(frameResult(t.game));
  }
  EXPECT_EQ(t.game.menu.hiscoreTable[0].name, "BIG");
  EXPECT_EQ(t.game.menu.keyBindings[playerIndex(1)][Action::left], 39);
  RecordedRun run = recorder.run();
  ASSERT_TRUE(run.keyFile && run.scoreFile);
  EXPECT_EQ(run.keyFile->size(), std::size_t(keyFileSize));
  EXPECT_EQ(run.keyFile->substr(0, keys.size()), keys);
  EXPECT_EQ(run.scoreFile->size(), std::size_t(longestScoreFile));
  RecordedRun back;
  ASSERT_TRUE(decodeRecording(encodeRecording(run), back, error)) << error;
  ReplayOutcome replayed = replayHeadless(back, buildDir());
  EXPECT_EQ(replayed.error, "");
  EXPECT_EQ(replayed.firstDifference, 0) << replayed.difference;
  EXPECT_EQ(replayed.digest, run.finalDigest);
}

// A session whose input would outgrow the limit ends its recording with the
// last frame that fits: the file is written, read back and replayed.
TEST(RecordedRun, TheRecorderStopsBeforeTheRecordingIsTooLong) {
  TestGame t;
  RunRecorder recorder;
  t.game.tape = &recorder;
  std::string error;
  ASSERT_TRUE(startGame(t.game, error)) << error;
  // Every key changes every frame: some 750 bytes a frame.
  InputSample all, none;
  for (int k = 1; k < keyCodeCount; ++k) all.keys[std::size_t(k)] = true;
  testing::internal::CaptureStderr();
  int frames = 0;
  while (!recorder.full() && frames < 20000) {
    InputSample sample = frames % 2 ? all : none;
    recorder.pass(sample);
    recorder.frameDone(frameResult(t.game));
    ++frames;
  }
  std::string said = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(recorder.full());
  EXPECT_NE(said.find("the recording is full after"), std::string::npos) << said;
  std::string bytes = encodeRecording(recorder.run());
  EXPECT_LE(bytes.size(), maxRecordingBytes);
  EXPECT_GT(bytes.size(), maxRecordingBytes * 9 / 10);
  RecordedRun back;
  EXPECT_TRUE(decodeRecording(bytes, back, error)) << error;
  EXPECT_EQ(back.frameCount, frames - 1);
}

// However TMPDIR is set, a replay finds a working temporary folder for its files.
TEST(RecordedRun, AReplayFindsAWorkingTemporaryFolder) {
  TempDir dir;
  std::ofstream(dir.path / "a-file") << "x";
  RecordedRun run = recordShortGame();
  const char* saved = std::getenv("TMPDIR");
  std::string before = saved ? saved : "";
  for (std::string tmpdir :
       {(dir.path / "missing").string(), (dir.path / "a-file").string(), std::string(), std::string("relative")}) {
    SCOPED_TRACE("TMPDIR=" + tmpdir);
    setenv("TMPDIR", tmpdir.c_str(), 1);
    ReplayOutcome replayed = replayHeadless(run, buildDir());
    EXPECT_EQ(replayed.error, "");
    EXPECT_EQ(replayed.firstDifference, 0) << replayed.difference;
  }
  // A usable one is used.
  setenv("TMPDIR", dir.path.c_str(), 1);
  {
    ReplayFolder folder(run, buildDir());
    ASSERT_TRUE(folder.ready()) << folder.error();
    EXPECT_EQ(fs::path(folder.root()).parent_path(), dir.path);
  }
  if (saved)
    setenv("TMPDIR", before.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

// A replay's damaged score file is the recording's: the message does not send
// the player to a copy in a folder that is gone at exit.
TEST(RecordedRun, MessagesOfAReplayNameNoPrivatePath) {
  RecordedRun run = idleRun(5);
  run.scoreFile = std::string("\xff\xff\xff\xff", 4);
  testing::internal::CaptureStderr();
  ReplayOutcome replayed = replayHeadless(run, buildDir());
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(replayed.error, "");
  EXPECT_NE(said.find("the recording's scores.dat is damaged"), std::string::npos) << said;
  EXPECT_EQ(said.find("kivora-replay-"), std::string::npos) << said;
}

// Digests that lie from the first checkpoint on: the replay stops there, however
// many frames the rest of the recording claims.
TEST(RecordedRun, AReplayStopsAtTheFirstFrameThatPartsFromItsRecording) {
  RecordedRun lying = idleRun(100 * checkpointEvery);
  ReplayOutcome replayed = replayHeadless(lying, buildDir());
  EXPECT_EQ(replayed.firstDifference, checkpointEvery);
  EXPECT_EQ(replayed.frames, checkpointEvery);
  EXPECT_EQ(reportReplay(replayed), 1);
}

}  // namespace
}  // namespace kivora::test

// The recorded-run file: what a session needs to be played again frame for
// frame. A small header (format, picture set, the random seed, the key and
// score files as they were when the run began), then per frame only the input
// that changed (keys, mouse buttons, pointer, pads), digests of the game state every 600th frame, and an end record
// with the final scores, the final digest and a checksum of the whole file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/input.h"

namespace kivora {

constexpr int recordingFormat = 1;
constexpr int checkpointEvery = 600;  // frames between two digests kept in a recording

// A run of frames that all take the same input.
struct RecordedFrames {
  InputSample sample;
  std::int64_t count = 0;
};

struct RecordedCheckpoint {
  std::int64_t frame = 0;  // the digest is taken after this frame
  std::uint64_t digest = 0;
};

struct RecordedRun {
  int gfxSet = 1;
  std::uint32_t seed = 0;
  std::uint32_t levelDigest = 0;  // of the nine level files the run was played on
  // The game's files as they were before the first frame; absent ones were missing.
  std::optional<std::string> keyFile;
  std::optional<std::string> scoreFile;
  std::vector<RecordedFrames> frames;
  std::vector<RecordedCheckpoint> checkpoints;
  std::int64_t frameCount = 0;
  int finalScore1 = 0, finalScore2 = 0;
  std::uint64_t finalDigest = 0;
};

// The file's bytes.
std::string encodeRecording(const RecordedRun& run);
// False with a one-line reason when the bytes are not a whole, undamaged recording.
bool decodeRecording(const std::string& bytes, RecordedRun& run, std::string& error);

// Whole files at a system path. Writing goes to PATH.new, renamed over PATH when complete.
bool readRecordingFile(const std::string& path, RecordedRun& run, std::string& error);
bool writeRecordingFile(const std::string& path, const RecordedRun& run, std::string& error);

// 32-bit FNV-1a, for the checksum and the level files' digest.
std::uint32_t fnv1a32(const std::string& bytes, std::uint32_t hash = 2166136261u);

}  // namespace kivora

// The recorded-run file: what a session needs to be played again frame for
// frame. A small header (format, picture set, the random seed, the key and
// score files as they were when the run began), then per frame only the input
// that changed (keys, mouse buttons, pointer, pads), digests of the game state every 600th frame, and an end record
// with the final scores, the final digest and a checksum of the whole file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/input.h"
#include "core/time_of_day.h"
#include "game/world.h"

namespace kivora {

constexpr int recordingFormat = 1;
constexpr int checkpointEvery = 600;  // frames between two digests kept in a recording
// The longest recording: about 30 hours of play at the usual few KB a minute
// (2 hours of a pointer moving every frame); read back, it takes at most ~40
// times its size in memory. The recorder stops before a session outgrows it.
constexpr std::size_t maxRecordingBytes = std::size_t(8) << 20;
inline constexpr const char* maxRecordingText = "8 MiB";

// A run of frames that all take the same input.
struct RecordedFrames {
  InputSample sample;
  std::int64_t count = 0;
};

struct RecordedCheckpoint {
  std::int64_t frame = 0;  // the digest is taken after this frame
  std::uint64_t digest = 0;
};

// A run of one game (the file a hiscore server takes) rather than a whole session:
// it starts on the main menu with what a new game depends on, its first frame
// starts the game and its last ends the name entry. The rest of the main menu's
// state is made new by whoever replays it.
struct GameRunStart {
  int playerCount = 1;
  TimeOfDay timeOfDay = TimeOfDay::day;
  std::uint64_t randomDraws = 0;  // taken from the seeded generator before the first frame
  InputSample inputBefore;        // of the frame before the first: what the first one's presses are told from
  // What a new game does not reset and the game before left: the boulder field's clocks and
  // the last rider's boxes there, and where the ending's heart stopped.
  std::array<BoulderSlot, boulderSlotCount> boulderSlots{};
  Box boulderBoxA, boulderBoxB;
  float heartX = 0, heartY = 0;
  int heartAngle = 0;
};

struct RecordedRun {
  std::optional<GameRunStart> game;  // a run of one game ("KIVRUN"); none: a session ("KIVREC")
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
// False with a one-line reason when the bytes are not a whole, undamaged
// recording, or one past the limits: longer than maxRecordingBytes, a key or
// score file longer than the game reads of it, frames past a digest the
// recorder would have kept.
bool decodeRecording(const std::string& bytes, RecordedRun& run, std::string& error);

// For a recorder keeping within maxRecordingBytes: the most one more frame
// with input `now` after `last` (`checkpoint`: a digest is kept after it) can
// add to the encoded run, and the most the header and end record of `run` take.
std::size_t frameBytesBound(const InputSample& last, const InputSample& now, bool checkpoint);
std::size_t fixedBytesBound(const RecordedRun& run);

// Whole files at a system path. Reading takes regular files only, without
// blocking, at most maxRecordingBytes; writing goes through saveFile.
// Errors name the path.
bool readRecordingFile(const std::string& path, RecordedRun& run, std::string& error);
bool writeRecordingFile(const std::string& path, const RecordedRun& run, std::string& error);

// 32-bit FNV-1a, for the checksum and the level files' digest.
std::uint32_t fnv1a32(const std::string& bytes, std::uint32_t hash = 2166136261u);

}  // namespace kivora

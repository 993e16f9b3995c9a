/*
 * Turns a RecordedRun into the recording's bytes and back, and reads and writes whole recording
 * files. Writer appends little-endian fixed fields, 7-bit variable-length counts and zigzag signed
 * counts. Reader consumes them and keeps only its first error. encodeRecording writes the header,
 * the settings files, a game run's input before its start, then for each span its changed input
 * and frame records cut at checkpoints, and last an end record checksummed with FNV-1a. Decoder
 * reads the same order back into spans and checks every value against the game's limits. The two
 * bound functions let the recorder stop before the encoded size passes maxRecordingBytes.
 */
#include "replay/recording_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "menus/key_file.h"
#include "menus/score_file.h"
#include "platform/files.h"

namespace kivora {

namespace {

// The magic tells a session from a run of one game. Both share the format number and the rest of
// the layout, except that the game form puts its start between the picture set and the seed.
const char magic[] = "KIVREC";      // 6 bytes, then the format as 2 bytes
const char gameMagic[] = "KIVRUN";  // a run of one game, the same format with its start in the header
constexpr std::size_t magicSize = 6;
// Caps the running frame total, so the decoder's check n <= maxFrames - frame_ never overflows.
constexpr std::int64_t maxFrames = std::int64_t(1) << 40;
// Far more draws than a session of days makes: a game run's start never claims more.
constexpr std::uint64_t maxRandomDraws = std::uint64_t(1) << 36;
// Bounds, on decode, the pointer's position and each boulder box field, in both directions.
constexpr int maxPointer = 1 << 20;

// Records of the frame stream.
enum Tag : std::uint8_t {
  tagKeyDown = 1,
  tagKeyUp = 2,
  tagButtonDown = 3,
  tagButtonUp = 4,
  tagPointer = 5,     // pointer moved: x and y deltas
  tagFrames = 6,      // ends the current frame; n - 1 more frames follow unchanged
  tagCheckpoint = 7,  // frame, digest after it
  tagEnd = 8,         // frames, final scores, final digest, checksum
  tagPad = 9,         // a pad slot's new state: connected, buttons, stick x and y, trigger
  tagStart = 10,      // a game run's input before its first frame ends here
};

// fixed is little-endian: fixed(0x0102, 2) writes 02 then 01.
class Writer {
 public:
  void byte(std::uint8_t b) { out_.push_back(char(b)); }
  void fixed(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) byte(std::uint8_t(v >> (8 * i)));
  }
  // Low 7 bits first, with the high bit set on every byte but the last: 300 becomes 0xAC 0x02. A
  // 64-bit value takes at most 10 bytes, the width the record bounds assume.
  void count(std::uint64_t v) {
    while (v >= 0x80) {
      byte(std::uint8_t(v | 0x80));
      v >>= 7;
    }
    byte(std::uint8_t(v));
  }
  // Zigzag, so small magnitudes of either sign stay in one byte: 0→0, -1→1, 1→2, -2→3.
  void signedCount(std::int64_t v) { count(v < 0 ? (std::uint64_t(-(v + 1)) << 1) | 1 : std::uint64_t(v) << 1); }
  // A presence byte (0 or 1) comes first, so a missing file stays distinct from an empty one.
  void text(const std::optional<std::string>& t) {
    byte(t ? 1 : 0);
    if (!t) return;
    count(t->size());
    out_ += *t;
  }
  std::string& bytes() { return out_; }
  std::size_t size() const { return out_.size(); }

 private:
  std::string out_;
};

// Holds a reference to the bytes, so they must outlive it. After the first failure every read
// returns 0, so a caller can read several fields and test failed() once.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : in_(bytes) {}
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  std::size_t at() const { return pos_; }
  bool atEnd() const { return pos_ >= in_.size(); }

  void fail(const std::string& why) {
    if (error_.empty()) error_ = why;
  }
  std::uint8_t byte() {
    if (failed()) return 0;
    if (pos_ >= in_.size()) {
      fail("truncated at byte " + std::to_string(pos_));
      return 0;
    }
    return std::uint8_t(in_[pos_++]);
  }
  std::uint64_t fixed(int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint64_t(byte()) << (8 * i);
    return v;
  }
  // At most ten bytes, for shifts 0 to 63. A tenth byte that still has its high bit set fails as a
  // damaged number.
  std::uint64_t count() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      std::uint8_t b = byte();
      if (failed()) return 0;
      v |= std::uint64_t(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    fail("damaged number at byte " + std::to_string(pos_));
    return 0;
  }
  // Undoes Writer::signedCount: 3 becomes -2, 4 becomes 2.
  std::int64_t signedCount() {
    std::uint64_t v = count();
    return (v & 1) ? -std::int64_t(v >> 1) - 1 : std::int64_t(v >> 1);
  }
  // The length is checked against `longest` and against the bytes left before anything is copied,
  // so a damaged length never allocates more than the file holds.
  std::optional<std::string> text(const char* what, std::uint64_t longest) {
    std::uint8_t present = byte();
    if (failed() || present == 0) return std::nullopt;
    if (present != 1) {
      fail(std::string("damaged ") + what + " at byte " + std::to_string(pos_ - 1));
      return std::nullopt;
    }
    std::uint64_t size = count();
    if (failed()) return std::nullopt;
    if (size > longest) {
      fail(std::string(what) + " of " + std::to_string(size) + " bytes is longer than the game reads (" +
           std::to_string(longest) + ")");
      return std::nullopt;
    }
    if (size > in_.size() - pos_) {
      fail("truncated in the " + std::string(what));
      return std::nullopt;
    }
    std::string t = in_.substr(pos_, std::size_t(size));
    pos_ += std::size_t(size);
    return t;
  }

 private:
  const std::string& in_;
  std::size_t pos_ = 0;
  std::string error_;
};

// The input records that turn `last` into `now`: keys, mouse buttons, pads, pointer.
void writeChanges(Writer& w, const InputSample& last, const InputSample& now) {
  // Key code 0 and mouse button 0 are never written, and the decoder rejects them. The decoder
  // accepts the records in any order, not only the order written here.
  for (int k = 1; k < keyCodeCount; ++k) {
    if (now.keys[std::size_t(k)] == last.keys[std::size_t(k)]) continue;
    w.byte(now.keys[std::size_t(k)] ? tagKeyDown : tagKeyUp);
    w.count(std::uint64_t(k));
  }
  for (int b = 1; b <= 2; ++b) {
    if (now.buttons[std::size_t(b)] == last.buttons[std::size_t(b)]) continue;
    w.byte(now.buttons[std::size_t(b)] ? tagButtonDown : tagButtonUp);
    w.count(std::uint64_t(b));
  }
  // Pad slots run from 1 to padSlots. A pad's whole state is written when any field of it differs.
  for (std::size_t slot = 1; slot <= padSlots; ++slot) {
    const PadState& pad = now.pads[slot];
    if (pad == last.pads[slot]) continue;
    w.byte(tagPad);
    w.count(slot);
    w.byte(pad.connected ? 1 : 0);
    w.count(pad.buttons);
    w.signedCount(pad.stickX);
    w.signedCount(pad.stickY);
    w.signedCount(pad.trigger);
  }
  // Deltas rather than positions, worked out in 64 bits, so a still pointer costs nothing and the
  // difference of two ints cannot overflow.
  if (now.mouseX != last.mouseX || now.mouseY != last.mouseY) {
    w.byte(tagPointer);
    w.signedCount(std::int64_t(now.mouseX) - last.mouseX);
    w.signedCount(std::int64_t(now.mouseY) - last.mouseY);
  }
}

// The largest records of their kind: a frame count, a checkpoint, the end record with the checksum.
constexpr std::size_t framesRecordBytes = 1 + 10;
constexpr std::size_t checkpointRecordBytes = 1 + 10 + 8;
// 1 tag byte, 10 for the frame count, 5 for each zigzag int32 score, 8 for the digest and 4 for
// the checksum.
constexpr std::size_t endRecordBytes = 1 + 10 + 5 + 5 + 8 + 4;

// Reads a whole recording, one step for each part of the file, each record in a function of its own.
class Decoder {
 public:
  // Holds references to both the bytes and the run; decode overwrites the run.
  Decoder(const std::string& bytes, RecordedRun& run) : bytes_(bytes), r_(bytes), run_(run) {}

  // The run is reset first and again on failure, so a caller never sees a half-filled run.
  bool decode(std::string& error) {
    run_ = RecordedRun{};
    if (!header(error)) return false;
    settingsFiles();
    if (run_.game) inputBefore();
    while (!r_.failed() && !ended_) record();
    if (!r_.failed()) return true;
    error = r_.error();
    run_ = RecordedRun{};
    return false;
  }

 private:
  // Magic and format first, so that another file type or a newer format gets a plain answer.
  bool header(std::string& error) {
    // Size comes before anything else, so an oversized file is refused before any field is read.
    if (bytes_.size() > maxRecordingBytes) {
      error = std::to_string(bytes_.size()) + " bytes, longer than a recording can be (" + maxRecordingText + ")";
      return false;
    }
    bool session = bytes_.compare(0, magicSize, magic) == 0, game = bytes_.compare(0, magicSize, gameMagic) == 0;
    if (bytes_.size() < magicSize + 2 || (!session && !game)) {
      error = bytes_.size() < magicSize ? "not a recorded run (too short)" : "not a recorded run";
      return false;
    }
    // Skips the magic already matched above.
    for (std::size_t i = 0; i < magicSize; ++i) r_.byte();
    int format = int(r_.fixed(2));
    if (format != recordingFormat) {
      error = "recording format " + std::to_string(format) + " is not known (this game reads format " +
              std::to_string(recordingFormat) + ")";
      return false;
    }
    // A failure from here on is left in the reader rather than returned. The later steps then read
    // nothing, and decode reports the reader's error.
    run_.gfxSet = r_.byte();
    if (!r_.failed() && run_.gfxSet != 1 && run_.gfxSet != 2)
      r_.fail("picture set " + std::to_string(run_.gfxSet) + " does not exist");
    if (game) gameStart();
    run_.seed = std::uint32_t(r_.fixed(4));
    run_.levelDigest = std::uint32_t(r_.fixed(4));
    return true;
  }

  // The start is emplaced before its fields are checked; on failure decode clears it together with
  // the rest of the run.
  void gameStart() {
    GameRunStart& start = run_.game.emplace();
    int players = r_.byte(), time = r_.byte();
    start.randomDraws = r_.count();
    if (r_.failed()) return;
    if (players != 1 && players != 2) return r_.fail("a game of " + std::to_string(players) + " players");
    if (time < int(TimeOfDay::day) || time > int(TimeOfDay::night))
      return r_.fail("time of day " + std::to_string(time) + " does not exist");
    if (start.randomDraws > maxRandomDraws) return r_.fail("damaged random generator state");
    start.playerCount = players;
    start.timeOfDay = TimeOfDay(time);
    for (std::size_t i = 0; i < start.boulderSlots.size(); ++i) {
      std::uint64_t countdown = r_.count(), lastDraw = r_.count();
      if (r_.failed()) return;
      if (countdown > std::uint64_t(boulderSlotPause) || lastDraw > 100) return r_.fail("damaged boulder slot");
      start.boulderSlots[i].countdown = int(countdown);
      start.boulderSlots[i].lastDraw = int(lastDraw);
    }
    for (Box* box : {&start.boulderBoxA, &start.boulderBoxB})
      for (int* v : {&box->x, &box->y, &box->w, &box->h}) {
        std::int64_t n = r_.signedCount();
        if (n < -maxPointer || n > maxPointer) return r_.fail("damaged boulder box");
        *v = int(n);
      }
    // The heart's floats travel as their raw 4-byte patterns, so the replay gets exactly the float
    // the recorder had.
    std::uint32_t x = std::uint32_t(r_.fixed(4)), y = std::uint32_t(r_.fixed(4));
    std::uint64_t angle = r_.count();
    std::memcpy(&start.heartX, &x, 4);
    std::memcpy(&start.heartY, &y, 4);
    if (r_.failed()) return;
    // It moves 6 pixels a frame around a loop from the screen's middle.
    if (!(std::fabs(start.heartX) < 1e5f && std::fabs(start.heartY) < 1e5f) || angle >= 360)
      return r_.fail("damaged heart position");
    start.heartAngle = int(angle);
  }

  // No longer than the game reads of them, as the recorder keeps them.
  void settingsFiles() {
    run_.keyFile = r_.text("key file", keyFileSize);
    run_.scoreFile = r_.text("score file", longestScoreFile);
  }

  // A game run's input before its first frame: change records, then its end.
  void inputBefore() {
    // Builds now_ from change records until the start tag. Any frame, checkpoint or end record
    // before that fails.
    while (!r_.failed() && !started_) {
      std::size_t where = r_.at();
      std::uint8_t tag = r_.byte();
      if (tag == tagStart) {
        // now_ carries on into the first span, and changed_ is still true, so the first frame
        // record opens a new span.
        run_.game->inputBefore = now_;
        started_ = true;
      } else if (tag == tagFrames || tag == tagCheckpoint || tag == tagEnd) {
        r_.fail("frames before the game's start at byte " + std::to_string(where));
      } else if (!r_.failed()) {
        change(tag, where);
      }
    }
  }

  void record() {
    std::size_t where = r_.at();
    std::uint8_t tag = r_.byte();
    if (r_.failed()) {
      r_.fail("truncated at byte " + std::to_string(where) + " (no end record)");
      return;
    }
    switch (tag) {
      case tagFrames:
        return frames(where);
      case tagCheckpoint:
        return checkpoint(where);
      case tagEnd:
        return end();
      case tagStart:
        return r_.fail("a second start at byte " + std::to_string(where));
      default:
        return change(tag, where);
    }
  }

  // An input record: the input from this frame on.
  void change(std::uint8_t tag, std::size_t where) {
    switch (tag) {
      case tagKeyDown:
      case tagKeyUp:
        return key(tag == tagKeyDown, where);
      case tagButtonDown:
      case tagButtonUp:
        return button(tag == tagButtonDown, where);
      case tagPad:
        return pad(where);
      // x delta first, then y, as writeChanges writes them.
      case tagPointer:
        pointer(now_.mouseX);
        pointer(now_.mouseY);
        changed_ = true;
        return;
      default:
        r_.fail("damaged at byte " + std::to_string(where) + " (unknown record " + std::to_string(int(tag)) + ")");
    }
  }

  void key(bool down, std::size_t where) {
    std::uint64_t code = r_.count();
    if (r_.failed()) return;
    if (code < 1 || code >= std::uint64_t(keyCodeCount))
      return r_.fail("key code " + std::to_string(code) + " out of range at byte " + std::to_string(where));
    now_.keys[std::size_t(code)] = down;
    changed_ = true;
  }

  void button(bool down, std::size_t where) {
    std::uint64_t button = r_.count();
    if (r_.failed()) return;
    if (button < 1 || button > 2)
      return r_.fail("mouse button " + std::to_string(button) + " out of range at byte " + std::to_string(where));
    now_.buttons[std::size_t(button)] = down;
    changed_ = true;
  }

  void pad(std::size_t where) {
    std::uint64_t slot = r_.count();
    std::uint8_t connected = r_.byte();
    std::uint64_t buttons = r_.count();
    std::int64_t axes[3] = {r_.signedCount(), r_.signedCount(), r_.signedCount()};
    if (r_.failed()) return;
    bool axesFit = true;
    // Each axis must fit a signed 16-bit value, and the buttons must fit 32 bits.
    for (std::int64_t a : axes) axesFit = axesFit && a >= -32768 && a <= 32767;
    if (slot < 1 || slot > std::uint64_t(padSlots) || connected > 1 || buttons > 0xffffffffu || !axesFit)
      return r_.fail("damaged pad state at byte " + std::to_string(where));
    PadState& pad = now_.pads[std::size_t(slot)];
    pad.connected = connected == 1;
    pad.buttons = unsigned(buttons);
    pad.stickX = int(axes[0]), pad.stickY = int(axes[1]), pad.trigger = int(axes[2]);
    changed_ = true;
  }

  void pointer(int& value) {
    std::int64_t step = r_.signedCount();
    if (r_.failed()) return;
    // The step is checked on its own first: a damaged one can be as large as the file's number allows.
    std::int64_t moved = step >= -2 * std::int64_t(maxPointer) && step <= 2 * std::int64_t(maxPointer)
                             ? value + step
                             : std::int64_t(maxPointer) + 1;
    // From 1000 a step of 3 gives 1003. A step of 5,000,000 is outside ±2·maxPointer, so moved
    // becomes maxPointer + 1 and fails without the addition being done.
    if (moved < -maxPointer || moved > maxPointer)
      r_.fail("pointer position out of range at byte " + std::to_string(r_.at()));
    else
      value = int(moved);
  }

  // Frames run only up to the next digest the recorder keeps, so a file holds
  // no more frames than its digests vouch for (a few bytes each 600 frames).
  void frames(std::size_t where) {
    std::uint64_t n = r_.count();
    if (r_.failed()) return;
    // With two checkpoints kept the next one is due at frame 1800. From frame 1790 a count of 15
    // would reach 1805 and fails, because the encoder cuts spans at each checkpoint. This relies
    // on a digest at every multiple of checkpointEvery.
    std::int64_t nextCheckpoint = std::int64_t(run_.checkpoints.size() + 1) * checkpointEvery;
    if (n < 1 || n > std::uint64_t(maxFrames - frame_))
      return r_.fail("damaged frame count at byte " + std::to_string(where));
    if (n > std::uint64_t(nextCheckpoint - frame_))
      return r_.fail("frames past " + std::to_string(nextCheckpoint) + " without its digest at byte " +
                     std::to_string(where));
    // Frame records with no input between them join one span. This undoes the encoder's cuts at
    // checkpoints, so the spans read back match the spans recorded.
    if (!changed_ && !run_.frames.empty())
      run_.frames.back().count += std::int64_t(n);
    else
      run_.frames.push_back(RecordedFrames{now_, std::int64_t(n)});
    changed_ = false;
    frame_ += std::int64_t(n);
  }

  void checkpoint(std::size_t where) {
    RecordedCheckpoint c;
    // Masked to 63 bits so the cast to int64 is never negative.
    c.frame = std::int64_t(r_.count() & 0x7fffffffffffffff);
    c.digest = r_.fixed(8);
    if (r_.failed()) return;
    // A checkpoint must sit at the frame count so far, not at frame 0, and after the previous
    // checkpoint.
    if (c.frame != frame_ || c.frame == 0 || (!run_.checkpoints.empty() && run_.checkpoints.back().frame >= c.frame))
      return r_.fail("checkpoint for frame " + std::to_string(c.frame) + " out of place at byte " +
                     std::to_string(where));
    run_.checkpoints.push_back(c);
  }

  // The frame total must equal the sum of the frame records, and the scores must fit int32. ended_
  // is set even when a check fails; the loop in decode stops either way.
  void end() {
    std::uint64_t frames = r_.count();
    std::int64_t score1 = r_.signedCount(), score2 = r_.signedCount();
    run_.finalDigest = r_.fixed(8);
    if (r_.failed()) return;
    if (frames != std::uint64_t(frame_))
      return r_.fail("the end record counts " + std::to_string(frames) + " frames, the file holds " +
                     std::to_string(frame_));
    if (score1 < INT32_MIN || score1 > INT32_MAX || score2 < INT32_MIN || score2 > INT32_MAX)
      return r_.fail("final score out of range");
    run_.frameCount = frame_;
    run_.finalScore1 = int(score1);
    run_.finalScore2 = int(score2);
    // The checksum covers every byte before its own offset.
    std::size_t summed = r_.at();
    std::uint32_t checksum = std::uint32_t(r_.fixed(4));
    if (r_.failed()) return;
    if (!r_.atEnd())
      r_.fail(std::to_string(bytes_.size() - r_.at()) + " stray bytes after the end record");
    else if (checksum != fnv1a32(bytes_.substr(0, summed)))
      r_.fail("damaged (the checksum does not match)");
    ended_ = true;
  }

  const std::string& bytes_;
  Reader r_;
  RecordedRun& run_;
  InputSample now_;
  // Starts true, so the first frame record always opens a span.
  bool changed_ = true;  // input read since the last span
  bool ended_ = false;
  bool started_ = false;  // past a game run's input before its first frame
  std::int64_t frame_ = 0;
};

}  // namespace

// Chaining works: fnv1a32(b, fnv1a32(a)) equals fnv1a32(a + b), which lets the level digest run
// over several files.
std::uint32_t fnv1a32(const std::string& bytes, std::uint32_t hash) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

// The changes are encoded for real to measure them. Any change adds a frame record too, because it
// opens a new span.
std::size_t frameBytesBound(const InputSample& last, const InputSample& now, bool checkpoint) {
  std::size_t bound = 0;
  // Unchanged input only counts up the span's frame record, already paid for.
  if (!(now == last)) {
    Writer changes;
    writeChanges(changes, last, now);
    bound += changes.size() + framesRecordBytes;
  }
  // A checkpoint cuts the span it falls in: one more frame record with it.
  if (checkpoint) bound += checkpointRecordBytes + framesRecordBytes;
  return bound;
}

// The settings files are measured as encoded. The game start gets a fixed reserve, whatever its
// values. Magic, format, picture set, seed, level digest and the largest end record are added to
// both.
std::size_t fixedBytesBound(const RecordedRun& run) {
  Writer header;
  header.text(run.keyFile);
  header.text(run.scoreFile);
  if (run.game) {
    header.fixed(0, 2 + 10 + 14 * 2 * 2 + 8 * 5 + 4 + 4 + 2);  // player count .. the heart
    writeChanges(header, InputSample{}, run.game->inputBefore);
    header.byte(tagStart);
  }
  return magicSize + 2 + 1 + 4 + 4 + header.size() + endRecordBytes;
}

std::string encodeRecording(const RecordedRun& run) {
  Writer w;
  // The magic follows run.game, as the decoder's header expects.
  for (std::size_t i = 0; i < magicSize; ++i) w.byte(std::uint8_t((run.game ? gameMagic : magic)[i]));
  w.fixed(recordingFormat, 2);
  w.byte(std::uint8_t(run.gfxSet));
  if (run.game) {
    w.byte(std::uint8_t(run.game->playerCount));
    w.byte(std::uint8_t(run.game->timeOfDay));
    w.count(run.game->randomDraws);
    for (std::size_t i = 0; i < run.game->boulderSlots.size(); ++i) {
      w.count(std::uint64_t(run.game->boulderSlots[i].countdown));
      w.count(std::uint64_t(run.game->boulderSlots[i].lastDraw));
    }
    for (const Box* box : {&run.game->boulderBoxA, &run.game->boulderBoxB})
      for (int v : {box->x, box->y, box->w, box->h}) w.signedCount(v);
    std::uint32_t x, y;
    std::memcpy(&x, &run.game->heartX, 4);
    std::memcpy(&y, &run.game->heartY, 4);
    w.fixed(x, 4);
    w.fixed(y, 4);
    w.count(std::uint64_t(run.game->heartAngle));
  }
  w.fixed(run.seed, 4);
  w.fixed(run.levelDigest, 4);
  w.text(run.keyFile);
  w.text(run.scoreFile);

  // Starts from a default sample, as the decoder's now_ does, so the first changes mean the same
  // on both sides.
  InputSample last;
  if (run.game) {
    writeChanges(w, last, run.game->inputBefore);
    w.byte(tagStart);
    last = run.game->inputBefore;
  }
  std::int64_t frame = 0;
  std::size_t nextCheckpoint = 0;
  // Writes every pending checkpoint at or before `upTo`, in order.
  auto checkpointsUpTo = [&](std::int64_t upTo) {
    while (nextCheckpoint < run.checkpoints.size() && run.checkpoints[nextCheckpoint].frame <= upTo) {
      w.byte(tagCheckpoint);
      w.count(std::uint64_t(run.checkpoints[nextCheckpoint].frame));
      w.fixed(run.checkpoints[nextCheckpoint].digest, 8);
      ++nextCheckpoint;
    }
  };
  for (const RecordedFrames& span : run.frames) {
    writeChanges(w, last, span.sample);
    last = span.sample;
    // A span is cut where a checkpoint falls inside it, so each digest follows its own frame.
    std::int64_t left = span.count;
    while (left > 0) {
      std::int64_t upTo = frame + left;
      // A 1000-frame span from frame 0 with a checkpoint at 600 gives frames 600, the checkpoint,
      // then frames 400. A checkpoint that falls on a span's last frame is not cut;
      // checkpointsUpTo writes it just after.
      if (nextCheckpoint < run.checkpoints.size() && run.checkpoints[nextCheckpoint].frame > frame &&
          run.checkpoints[nextCheckpoint].frame < upTo)
        upTo = run.checkpoints[nextCheckpoint].frame;
      w.byte(tagFrames);
      w.count(std::uint64_t(upTo - frame));
      left -= upTo - frame;
      frame = upTo;
      checkpointsUpTo(frame);
    }
  }
  // Writes any checkpoints still pending, up to the last frame.
  checkpointsUpTo(frame);
  w.byte(tagEnd);
  // The decoder compares this with the sum of the frame records.
  w.count(std::uint64_t(run.frameCount));
  w.signedCount(run.finalScore1);
  w.signedCount(run.finalScore2);
  w.fixed(run.finalDigest, 8);
  // Covers every byte written so far, the magic included.
  w.fixed(fnv1a32(w.bytes()), 4);
  return w.bytes();
}

bool decodeRecording(const std::string& bytes, RecordedRun& run, std::string& error) {
  return Decoder(bytes, run).decode(error);
}

namespace {

// Only called for paths that are not regular files.
std::string whatIsAt(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
  if (S_ISFIFO(info.st_mode)) return "a pipe";
  return "not a regular file";
}

}  // namespace

bool readRecordingFile(const std::string& path, RecordedRun& run, std::string& error) {
  // Looked at before it is opened: node's open waits for a pipe's writer whatever the flags say.
  struct stat info;
  // When stat fails, the code goes on to open, whose errno then names the cause.
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    error = shownPath(path) + ": " + whatIsAt(info) + ", not a recorded run";
    return false;
  }
  // Without blocking: a pipe with no writer must not hang the game before it says anything.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = shownPath(path) + ": " + std::strerror(errno);
    return false;
  }
  // Checked again on the open descriptor, since the path may have changed between stat and open.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = shownPath(path) + ": " + (S_ISREG(info.st_mode) ? std::string(std::strerror(errno)) : whatIsAt(info)) +
            ", not a recorded run";
    ::close(fd);
    return false;
  }
  // One byte more than the file holds tells one still growing (past the limit, or damaged when read).
  std::string bytes;
  // For a file of exactly 8 MiB that grows while it is read, 8 MiB + 1 bytes come back and are
  // refused below. A smaller file that grows shows up as stray bytes or a checksum mismatch.
  if (std::uint64_t(info.st_size) <= maxRecordingBytes) {
    bytes.resize(std::size_t(info.st_size) + 1);
    std::size_t got = 0;
    while (got < bytes.size()) {
      ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = shownPath(path) + ": " + std::strerror(errno);
        ::close(fd);
        return false;
      }
      // End of file: a file that shrank leaves `got` short, and the resize keeps only what was
      // read.
      if (n == 0) break;
      got += std::size_t(n);
    }
    bytes.resize(got);
  }
  ::close(fd);
  if (std::uint64_t(info.st_size) > maxRecordingBytes || bytes.size() > maxRecordingBytes) {
    error = shownPath(path) + ": longer than a recording can be (" + maxRecordingText + ")";
    return false;
  }
  // The decoder's one-line reason gets the shown path in front.
  if (!decodeRecording(bytes, run, error)) {
    error = shownPath(path) + ": " + error;
    return false;
  }
  return true;
}

// The whole file is encoded in memory first and handed to saveFile, whose error is passed on.
bool writeRecordingFile(const std::string& path, const RecordedRun& run, std::string& error) {
  SaveResult saved = saveFile(path, encodeRecording(run));
  error = saved.error;
  return bool(saved);
}

}  // namespace kivora

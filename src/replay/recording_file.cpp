#include "replay/recording_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kivora {

namespace {

const char magic[] = "KIVREC";  // 6 bytes, then the format as 2 bytes
constexpr std::size_t magicSize = 6;
constexpr std::size_t maxSettingsFile = 1 << 20;
constexpr std::int64_t maxFrames = std::int64_t(1) << 40;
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
};

class Writer {
 public:
  void byte(std::uint8_t b) { out_.push_back(char(b)); }
  void fixed(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) byte(std::uint8_t(v >> (8 * i)));
  }
  void count(std::uint64_t v) {
    while (v >= 0x80) {
      byte(std::uint8_t(v | 0x80));
      v >>= 7;
    }
    byte(std::uint8_t(v));
  }
  void signedCount(std::int64_t v) { count(v < 0 ? (std::uint64_t(-(v + 1)) << 1) | 1 : std::uint64_t(v) << 1); }
  void text(const std::optional<std::string>& t) {
    byte(t ? 1 : 0);
    if (!t) return;
    count(t->size());
    out_ += *t;
  }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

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
  std::int64_t signedCount() {
    std::uint64_t v = count();
    return (v & 1) ? -std::int64_t(v >> 1) - 1 : std::int64_t(v >> 1);
  }
  std::optional<std::string> text(const char* what) {
    std::uint8_t present = byte();
    if (failed() || present == 0) return std::nullopt;
    if (present != 1) {
      fail(std::string("damaged ") + what + " at byte " + std::to_string(pos_ - 1));
      return std::nullopt;
    }
    std::uint64_t size = count();
    if (failed()) return std::nullopt;
    if (size > maxSettingsFile) {
      fail(std::string(what) + " of " + std::to_string(size) + " bytes is too long");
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

}  // namespace

std::uint32_t fnv1a32(const std::string& bytes, std::uint32_t hash) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

std::string encodeRecording(const RecordedRun& run) {
  Writer w;
  for (std::size_t i = 0; i < magicSize; ++i) w.byte(std::uint8_t(magic[i]));
  w.fixed(recordingFormat, 2);
  w.byte(std::uint8_t(run.gfxSet));
  w.fixed(run.seed, 4);
  w.fixed(run.levelDigest, 4);
  w.text(run.keyFile);
  w.text(run.scoreFile);

  InputSample last;
  std::int64_t frame = 0;
  std::size_t nextCheckpoint = 0;
  auto checkpointsUpTo = [&](std::int64_t upTo) {
    while (nextCheckpoint < run.checkpoints.size() && run.checkpoints[nextCheckpoint].frame <= upTo) {
      w.byte(tagCheckpoint);
      w.count(std::uint64_t(run.checkpoints[nextCheckpoint].frame));
      w.fixed(run.checkpoints[nextCheckpoint].digest, 8);
      ++nextCheckpoint;
    }
  };
  for (const RecordedFrames& span : run.frames) {
    const InputSample& now = span.sample;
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
    if (now.mouseX != last.mouseX || now.mouseY != last.mouseY) {
      w.byte(tagPointer);
      w.signedCount(std::int64_t(now.mouseX) - last.mouseX);
      w.signedCount(std::int64_t(now.mouseY) - last.mouseY);
    }
    last = now;
    // A span is cut where a checkpoint falls inside it, so each digest follows its own frame.
    std::int64_t left = span.count;
    while (left > 0) {
      std::int64_t upTo = frame + left;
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
  checkpointsUpTo(frame);
  w.byte(tagEnd);
  w.count(std::uint64_t(run.frameCount));
  w.signedCount(run.finalScore1);
  w.signedCount(run.finalScore2);
  w.fixed(run.finalDigest, 8);
  w.fixed(fnv1a32(w.bytes()), 4);
  return w.bytes();
}

bool decodeRecording(const std::string& bytes, RecordedRun& run, std::string& error) {
  run = RecordedRun{};
  if (bytes.size() < magicSize + 2 || bytes.compare(0, magicSize, magic) != 0) {
    error = bytes.size() < magicSize ? "not a recorded run (too short)" : "not a recorded run";
    return false;
  }
  Reader r(bytes);
  for (std::size_t i = 0; i < magicSize; ++i) r.byte();
  int format = int(r.fixed(2));
  if (format != recordingFormat) {
    error = "recording format " + std::to_string(format) + " is not known (this game reads format " +
            std::to_string(recordingFormat) + ")";
    return false;
  }
  run.gfxSet = r.byte();
  if (!r.failed() && run.gfxSet != 1 && run.gfxSet != 2)
    r.fail("picture set " + std::to_string(run.gfxSet) + " does not exist");
  run.seed = std::uint32_t(r.fixed(4));
  run.levelDigest = std::uint32_t(r.fixed(4));
  run.keyFile = r.text("key file");
  run.scoreFile = r.text("score file");

  InputSample now;
  bool changed = true;  // input read since the last span
  bool ended = false;
  std::int64_t frame = 0;
  auto pointer = [&](int& value) {
    std::int64_t step = r.signedCount();
    if (r.failed()) return;
    // The step is checked on its own first: a damaged one can be as large as the file's number allows.
    std::int64_t moved = step >= -2 * std::int64_t(maxPointer) && step <= 2 * std::int64_t(maxPointer)
                             ? value + step
                             : std::int64_t(maxPointer) + 1;
    if (moved < -maxPointer || moved > maxPointer)
      r.fail("pointer position out of range at byte " + std::to_string(r.at()));
    else
      value = int(moved);
  };
  while (!r.failed() && !ended) {
    std::size_t where = r.at();
    std::uint8_t tag = r.byte();
    if (r.failed()) {
      r.fail("truncated at byte " + std::to_string(where) + " (no end record)");
      break;
    }
    switch (tag) {
      case tagKeyDown:
      case tagKeyUp: {
        std::uint64_t code = r.count();
        if (!r.failed() && (code < 1 || code >= std::uint64_t(keyCodeCount)))
          r.fail("key code " + std::to_string(code) + " out of range at byte " + std::to_string(where));
        else if (!r.failed())
          now.keys[std::size_t(code)] = tag == tagKeyDown;
        changed = true;
        break;
      }
      case tagButtonDown:
      case tagButtonUp: {
        std::uint64_t button = r.count();
        if (!r.failed() && (button < 1 || button > 2))
          r.fail("mouse button " + std::to_string(button) + " out of range at byte " + std::to_string(where));
        else if (!r.failed())
          now.buttons[std::size_t(button)] = tag == tagButtonDown;
        changed = true;
        break;
      }
      case tagPad: {
        std::uint64_t slot = r.count();
        std::uint8_t connected = r.byte();
        std::uint64_t buttons = r.count();
        std::int64_t axes[3] = {r.signedCount(), r.signedCount(), r.signedCount()};
        if (r.failed()) break;
        bool axesFit = true;
        for (std::int64_t a : axes) axesFit = axesFit && a >= -32768 && a <= 32767;
        if (slot < 1 || slot > std::uint64_t(padSlots) || connected > 1 || buttons > 0xffffffffu || !axesFit) {
          r.fail("damaged pad state at byte " + std::to_string(where));
          break;
        }
        PadState& pad = now.pads[std::size_t(slot)];
        pad.connected = connected == 1;
        pad.buttons = unsigned(buttons);
        pad.stickX = int(axes[0]), pad.stickY = int(axes[1]), pad.trigger = int(axes[2]);
        changed = true;
        break;
      }
      case tagPointer:
        pointer(now.mouseX);
        pointer(now.mouseY);
        changed = true;
        break;
      case tagFrames: {
        std::uint64_t n = r.count();
        if (r.failed()) break;
        if (n < 1 || n > std::uint64_t(maxFrames - frame)) {
          r.fail("damaged frame count at byte " + std::to_string(where));
          break;
        }
        if (!changed && !run.frames.empty())
          run.frames.back().count += std::int64_t(n);
        else
          run.frames.push_back(RecordedFrames{now, std::int64_t(n)});
        changed = false;
        frame += std::int64_t(n);
        break;
      }
      case tagCheckpoint: {
        RecordedCheckpoint c;
        c.frame = std::int64_t(r.count() & 0x7fffffffffffffff);
        c.digest = r.fixed(8);
        if (!r.failed() &&
            (c.frame != frame || c.frame == 0 || (!run.checkpoints.empty() && run.checkpoints.back().frame >= c.frame)))
          r.fail("checkpoint for frame " + std::to_string(c.frame) + " out of place at byte " + std::to_string(where));
        else
          run.checkpoints.push_back(c);
        break;
      }
      case tagEnd: {
        std::uint64_t frames = r.count();
        std::int64_t score1 = r.signedCount(), score2 = r.signedCount();
        run.finalDigest = r.fixed(8);
        if (r.failed()) break;
        if (frames != std::uint64_t(frame)) {
          r.fail("the end record counts " + std::to_string(frames) + " frames, the file holds " +
                 std::to_string(frame));
          break;
        }
        if (score1 < INT32_MIN || score1 > INT32_MAX || score2 < INT32_MIN || score2 > INT32_MAX) {
          r.fail("final score out of range");
          break;
        }
        run.frameCount = frame;
        run.finalScore1 = int(score1);
        run.finalScore2 = int(score2);
        std::size_t summed = r.at();
        std::uint32_t checksum = std::uint32_t(r.fixed(4));
        if (r.failed()) break;
        if (!r.atEnd())
          r.fail(std::to_string(bytes.size() - r.at()) + " stray bytes after the end record");
        else if (checksum != fnv1a32(bytes.substr(0, summed)))
          r.fail("damaged (the checksum does not match)");
        ended = true;
        break;
      }
      default:
        r.fail("damaged at byte " + std::to_string(where) + " (unknown record " + std::to_string(int(tag)) + ")");
    }
  }
  if (r.failed()) {
    error = r.error();
    run = RecordedRun{};
    return false;
  }
  return true;
}

bool readRecordingFile(const std::string& path, RecordedRun& run, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a folder, not a recorded run";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read (" + std::strerror(errno) + ")";
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) {
    error = path + ": cannot be read";
    return false;
  }
  if (!decodeRecording(bytes.str(), run, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool writeRecordingFile(const std::string& path, const RecordedRun& run, std::string& error) {
  std::string temporary = path + ".new";
  std::string bytes = encodeRecording(run);
  std::FILE* fp = std::fopen(temporary.c_str(), "wb");
  if (!fp) {
    error = "cannot write the recording " + temporary + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
  ok = std::fclose(fp) == 0 && ok;
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot write the recording " + path + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace kivora

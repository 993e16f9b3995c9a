/*
 * Implements the windowless platform. Each drawing-state setter changes a private DrawState and
 * records an Event holding a copy of it, so a test sees the state in force at every later draw.
 * Pictures and waves get handles that are indexes into vectors in load order. Failures are
 * scripted by file name through failingAssets, and real picture sizes come from PNG headers under
 * the asset root. Input reads only arrays the scripting calls fill. presentFrame moves the virtual
 * clock from the moment openDisplay ran.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cstdio>

namespace kivora {

namespace {
// Cuts after the last slash or backslash, so "data\gfx\rock.png" gives "rock.png"; a path with
// neither comes back whole. This is the name failingAssets, events and wavesPlayed use.
std::string baseName(const std::string& path) {
  std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}
}  // namespace

// fileRoot is not moved because Platform took a copy and it may still be needed as the asset root
// when assetRoot is empty.
HeadlessPlatform::HeadlessPlatform(std::string fileRoot, std::string assetRoot)
    : Platform(fileRoot), assetRoot_(assetRoot.empty() ? fileRoot : std::move(assetRoot)) {}

// Any number is accepted and only remembered; there is no renderer to fail.
bool HeadlessPlatform::selectBackEnd(int chosen) {
  backEnd = chosen;
  return true;
}

// Restarts the frame schedule: presents goes back to zero and the clock value at opening becomes
// frame 0's time.
bool HeadlessPlatform::openDisplay(int width, int height, int depth, int refresh) {
  displayWidth = width, displayHeight = height, displayDepth = depth, displayRefresh = refresh;
  state_ = DrawState{};
  state_.viewport = Rect{0, 0, width, height};
  displayOpenedAt_ = clock;
  presents = 0;
  return true;
}

// Opened at clock 500, presents 1, 2 and 3 set the clock to 516, 533 and 550, since integer
// division drops fractions. With refresh 0 or -1 the clock moves only through advanceClock.
void HeadlessPlatform::presentFrame() {
  ++presents;
  record(EventKind::present, "");
  // The virtual clock keeps the 60 Hz schedule: frame n is due n * 1000 / 60 ms after opening.
  if (displayRefresh > 0) clock = displayOpenedAt_ + std::uint32_t(std::uint64_t(presents) * 1000 / 60);
}

void HeadlessPlatform::clearFrame() { record(EventKind::clear, ""); }

void HeadlessPlatform::setColor(int r, int g, int b) {
  state_.r = r, state_.g = g, state_.b = b;
  record(EventKind::state, "color");
}
void HeadlessPlatform::setAlpha(float alpha) {
  state_.alpha = alpha;
  record(EventKind::state, "alpha");
}
void HeadlessPlatform::setBlend(BlendMode mode) {
  state_.blend = mode;
  record(EventKind::state, "blend");
}
void HeadlessPlatform::setScale(float sx, float sy) {
  state_.scaleX = sx, state_.scaleY = sy;
  record(EventKind::state, "scale");
}
void HeadlessPlatform::setRotation(float degrees) {
  state_.rotation = degrees;
  record(EventKind::state, "rotation");
}
void HeadlessPlatform::setClearColor(int r, int g, int b) {
  state_.clearR = r, state_.clearG = g, state_.clearB = b;
  record(EventKind::state, "clearColor");
}
void HeadlessPlatform::setMaskColor(int r, int g, int b) {
  state_.maskR = r, state_.maskG = g, state_.maskB = b;
  record(EventKind::state, "maskColor");
}
void HeadlessPlatform::setOrigin(float x, float y) {
  state_.originX = x, state_.originY = y;
  record(EventKind::state, "origin");
}
void HeadlessPlatform::setViewport(int x, int y, int w, int h) {
  state_.viewport = Rect{x, y, w, h};
  record(EventKind::state, "viewport");
}

// Only the base name is compared, so a listed "rock.png" fails from any folder.
bool HeadlessPlatform::failing(const std::string& path) const {
  return std::find(failingAssets.begin(), failingAssets.end(), baseName(path)) != failingAssets.end();
}

// Backslashes become slashes before joining to the asset root. The 24 bytes are the 8-byte
// signature and the first chunk's length and type, then width at bytes 16..19 and height at
// 20..23, both big-endian. A short file, a wrong signature or a size of zero or less gives false.
bool HeadlessPlatform::sizeFromPng(const std::string& path, int& width, int& height) const {
  std::string full = path;
  for (char& c : full)
    if (c == '\\') c = '/';
  full = assetRoot_ + "/" + full;
  std::FILE* fp = std::fopen(full.c_str(), "rb");
  if (!fp) return false;
  unsigned char head[24];
  std::size_t got = std::fread(head, 1, sizeof head, fp);
  std::fclose(fp);
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (got < 24 || !std::equal(signature, signature + 8, head)) return false;
  width = int(head[16]) << 24 | int(head[17]) << 16 | int(head[18]) << 8 | int(head[19]);
  height = int(head[20]) << 24 | int(head[21]) << 16 | int(head[22]) << 8 | int(head[23]);
  return width > 0 && height > 0;
}

// The path joins loadOrder before any check, so failed loads are listed too. On failure nothing is
// appended, which keeps handles equal to vector indexes.
int HeadlessPlatform::loadPicture(const std::string& path, int flags) {
  loadOrder.push_back(path);
  HeadlessPicture pic{path, baseName(path), fakeWidth, fakeHeight, 1, flags, 0, 0};
  pic.maskR = state_.maskR, pic.maskG = state_.maskG, pic.maskB = state_.maskB;
  if (failing(path) || (!fakePictureSizes && !sizeFromPng(path, pic.width, pic.height))) {
    error_ = "cannot load picture " + path;
    return -1;
  }
  pictures_.push_back(pic);
  return int(pictures_.size()) - 1;
}

int HeadlessPlatform::loadPictureCells(const std::string& path, int cellWidth, int cellHeight, int first, int count,
                                       int flags) {
  loadOrder.push_back(path);
  HeadlessPicture pic{path, baseName(path), fakeWidth, fakeHeight, count, flags, 0, 0};
  pic.maskR = state_.maskR, pic.maskG = state_.maskG, pic.maskB = state_.maskB;
  int width = cellWidth, height = cellHeight * ((first + count + 63) / 64 + 1);
  // With fake sizes the sheet is one row just wide enough. For example, 32x16 cells with first 2
  // and count 3 give 160x16, so across is 5, down is 1, and the check passes.
  if (fakePictureSizes) {
    width = cellWidth * (first + count), height = cellHeight;
  } else if (failing(path) || !sizeFromPng(path, width, height)) {
    error_ = "cannot load picture " + path;
    return -1;
  }
  // Only whole cells count. A 100x50 sheet of 32x32 cells gives across 3 and down 1, which is 3
  // cells. A cell size of 0 gives 0.
  int across = cellWidth > 0 ? width / cellWidth : 0;
  int down = cellHeight > 0 ? height / cellHeight : 0;
  // failing is tested again here so fake sizes still honour failingAssets. Such a failure gets
  // this message instead of the load message.
  if (failing(path) || across * down < first + count) {
    error_ = "picture " + path + " holds fewer than " + std::to_string(first + count) + " cells of " +
             std::to_string(cellWidth) + " x " + std::to_string(cellHeight);
    return -1;
  }
  pic.width = cellWidth, pic.height = cellHeight;
  pictures_.push_back(pic);
  return int(pictures_.size()) - 1;
}

// at() throws std::out_of_range for a bad handle, whereas the draw calls ignore one.
int HeadlessPlatform::pictureWidth(int picture) const { return pictures_.at(std::size_t(picture)).width; }
int HeadlessPlatform::pictureHeight(int picture) const { return pictures_.at(std::size_t(picture)).height; }

void HeadlessPlatform::setAnchor(int picture, int x, int y) {
  auto& pic = pictures_.at(std::size_t(picture));
  pic.anchorX = x, pic.anchorY = y;
}

// Handles out of range, including -1 from a failed load, are dropped without an event.
void HeadlessPlatform::drawPicture(int picture, float x, float y, int cell) {
  if (picture < 0 || picture >= int(pictures_.size())) return;
  record(EventKind::draw, pictures_[std::size_t(picture)].name, cell, x, y);
}

void HeadlessPlatform::tilePicture(int picture, float x, float y, int cell) {
  if (picture < 0 || picture >= int(pictures_.size())) return;
  record(EventKind::tile, pictures_[std::size_t(picture)].name, cell, x, y);
}

int HeadlessPlatform::loadWave(const std::string& path) {
  loadOrder.push_back(path);
  if (failing(path)) {
    error_ = "cannot load sound " + path;
    return -1;
  }
  waves_.push_back(baseName(path));
  return int(waves_.size()) - 1;
}

void HeadlessPlatform::playWave(int wave) {
  if (wave < 0 || wave >= int(waves_.size())) return;
  wavesPlayed.push_back(waves_[std::size_t(wave)]);
  record(EventKind::playWave, waves_[std::size_t(wave)]);
}

// Codes outside 0..255 read as not held.
bool HeadlessPlatform::keyState(int code) const {
  return code >= 0 && code < int(keys_.size()) && keys_[std::size_t(code)];
}

// Index 0 of buttons_ is never used; only buttons 1 and 2 exist.
bool HeadlessPlatform::mouseButtonState(int button) const {
  return button >= 1 && button <= 2 && buttons_[std::size_t(button)];
}

// An unplugged slot reads as a default PadState even if other fields were scripted.
PadState HeadlessPlatform::padState(int slot) const {
  if (slot < 1 || slot > padSlots || !pads_[std::size_t(slot)].connected) return {};
  return pads_[std::size_t(slot)];
}

void HeadlessPlatform::setPad(int slot, const PadState& state) {
  if (slot >= 1 && slot <= padSlots) pads_[std::size_t(slot)] = state;
}

void HeadlessPlatform::setKey(int code, bool held) {
  if (code >= 0 && code < int(keys_.size())) keys_[std::size_t(code)] = held;
}

// Pads keep their state; only keys and mouse buttons are cleared.
void HeadlessPlatform::releaseAllKeys() {
  keys_.fill(false);
  buttons_.fill(false);
}

void HeadlessPlatform::setMouseButton(int button, bool held) {
  if (button >= 1 && button <= 2) buttons_[std::size_t(button)] = held;
}

std::vector<Event> HeadlessPlatform::draws(const std::string& name) const {
  std::vector<Event> found;
  for (const Event& e : events)
    if ((e.kind == EventKind::draw || e.kind == EventKind::tile) && e.name == name) found.push_back(e);
  return found;
}

// With recording off, setters still change state_, so later events show the state correctly.
void HeadlessPlatform::record(EventKind kind, const std::string& name, int cell, float x, float y) {
  if (!recording) return;
  events.push_back(Event{kind, name, cell, x, y, state_});
}

}  // namespace kivora

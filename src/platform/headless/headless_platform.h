// A platform without a window: records every draw call and state change,
// takes scripted key and mouse states, runs a virtual millisecond clock and
// keeps files in a folder the caller chooses. Tests, benchmarks and the soak
// run the real game code on it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kivora {

struct DrawState {
  int r = 255, g = 255, b = 255;
  float alpha = 1;
  BlendMode blend = BlendMode::maskBlend;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;
  int clearR = 0, clearG = 0, clearB = 0;
  int maskR = 0, maskG = 0, maskB = 0;
  float originX = 0, originY = 0;
  Rect viewport{0, 0, 1024, 768};
};

enum class EventKind { draw, tile, clear, present, playWave, state };

struct Event {
  EventKind kind;
  std::string name;  // picture or wave file name (without folder), or the state changed
  int cell = 0;
  float x = 0, y = 0;  // as passed by the game (before origin and anchor)
  DrawState state;     // the drawing state in force at the call
};

struct HeadlessPicture {
  std::string path;           // game path as loaded
  std::string name;           // file name only, e.g. "rock.png"
  int width = 0, height = 0;  // of one cell
  int cells = 1;
  int flags = 0;
  int anchorX = 0, anchorY = 0;
  int maskR = 0, maskG = 0, maskB = 0;  // the mask colour in force when it was loaded
};

class HeadlessPlatform : public Platform {
 public:
  // fileRoot holds data\ for the game's files; assetRoot (defaults to fileRoot)
  // holds data\ for pictures and sounds, whose sizes come from the PNG headers.
  explicit HeadlessPlatform(std::string fileRoot, std::string assetRoot = "");

  bool selectBackEnd(int backEnd) override;
  bool openDisplay(int width, int height, int depth, int refresh) override;
  void setWindowTitle(const std::string& title) override { windowTitle = title; }
  Rect desktopRect() override { return desktop; }
  void moveWindow(int x, int y) override { windowX = x, windowY = y; }
  void movePointer(int x, int y) override { mouse_x = x, mouse_y = y; }
  void hidePointer() override { pointerHidden = true; }
  void presentFrame() override;
  void clearFrame() override;

  void setColor(int r, int g, int b) override;
  void setAlpha(float alpha) override;
  void setBlend(BlendMode mode) override;
  void setScale(float sx, float sy) override;
  void setRotation(float degrees) override;
  void setClearColor(int r, int g, int b) override;
  void setMaskColor(int r, int g, int b) override;
  void setOrigin(float x, float y) override;
  void setViewport(int x, int y, int w, int h) override;

  int loadPicture(const std::string& path, int flags) override;
  int loadPictureCells(const std::string& path, int cellWidth, int cellHeight, int first, int count,
                       int flags) override;
  int pictureWidth(int picture) const override;
  int pictureHeight(int picture) const override;
  void setAnchor(int picture, int x, int y) override;
  void drawPicture(int picture, float x, float y, int cell = 0) override;
  void tilePicture(int picture, float x, float y, int cell = 0) override;

  int loadWave(const std::string& path) override;
  void playWave(int wave) override;

  void pumpEvents() override {}
  bool keyState(int code) const override;
  bool mouseButtonState(int button) const override;
  int mouseX() const override { return mouse_x; }
  int mouseY() const override { return mouse_y; }
  bool closeRequested() override { return closeWanted; }
  PadState padState(int slot) const override;

  std::uint32_t clockMs() override { return clock; }

  // --- scripting -------------------------------------------------------------------
  void setKey(int code, bool held);
  void releaseAllKeys();
  void setMouse(int x, int y) { mouse_x = x, mouse_y = y; }
  void setMouseButton(int button, bool held);
  // A pad in slot 1..padSlots (state.connected false unplugs it).
  void setPad(int slot, const PadState& state);
  void requestClose() { closeWanted = true; }
  void advanceClock(std::uint32_t ms) { clock += ms; }
  // Pictures and waves whose load must fail (by file name), to test error paths.
  std::vector<std::string> failingAssets;
  // Skip reading PNG headers: every picture loads with this size (fast for benchmarks).
  bool fakePictureSizes = false;
  int fakeWidth = 64, fakeHeight = 64;

  // --- what was recorded --------------------------------------------------------------
  bool recording = true;
  std::vector<Event> events;
  void clearEvents() { events.clear(); }
  std::vector<Event> draws(const std::string& name) const;  // draw and tile calls of one picture
  int presents = 0;
  const DrawState& state() const { return state_; }
  const HeadlessPicture& picture(int handle) const { return pictures_.at(std::size_t(handle)); }
  int pictureCount() const { return int(pictures_.size()); }
  std::vector<std::string> loadOrder;  // game paths of pictures and waves, in loading order
  std::vector<std::string> wavesPlayed;

  std::string windowTitle;
  Rect desktop{0, 0, 1920, 1080};
  int windowX = 0, windowY = 0;
  bool pointerHidden = false;
  int displayWidth = 0, displayHeight = 0, displayDepth = 0, displayRefresh = 0;
  int backEnd = 0;
  bool closeWanted = false;
  std::uint32_t clock = 0;

 private:
  void record(EventKind kind, const std::string& name, int cell = 0, float x = 0, float y = 0);
  bool sizeFromPng(const std::string& path, int& width, int& height) const;
  bool failing(const std::string& path) const;

  std::string assetRoot_;
  DrawState state_;
  std::vector<HeadlessPicture> pictures_;
  std::vector<std::string> waves_;
  std::array<bool, 256> keys_{};
  std::array<bool, 3> buttons_{};
  std::array<PadState, padSlots + 1> pads_{};
  int mouse_x = 0, mouse_y = 0;
  std::uint32_t displayOpenedAt_ = 0;
};

}  // namespace kivora

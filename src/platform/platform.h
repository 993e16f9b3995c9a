// The operations the game takes from its 2-D platform. Game code reaches the
// display, sound, input, clock, random numbers and files only through this
// interface; the SDL back end (the game) and the headless back end (tests,
// benchmarks, automation) implement it.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"

namespace kivora {

enum class BlendMode { maskBlend, alphaBlend };

// Picture flags.
constexpr int pictureMasked = 1;    // pixels of the mask colour become transparent (pictures without alpha)
constexpr int pictureSmoothed = 2;  // filtered when drawn enlarged
constexpr int pictureDefault = -1;  // masked and smoothed

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// A game controller in the common layout (south button A, east button B).
enum PadButton : unsigned {
  padButtonA = 1u << 0,
  padButtonB = 1u << 1,
  padButtonStart = 1u << 2,
  padButtonUp = 1u << 3,  // d-pad
  padButtonDown = 1u << 4,
  padButtonLeft = 1u << 5,
  padButtonRight = 1u << 6,
  padButtonLeftShoulder = 1u << 7,
  padButtonRightShoulder = 1u << 8,
};

constexpr int padSlots = 2;  // the first pad plays player 1, the second player 2

struct PadState {
  bool connected = false;
  unsigned buttons = 0;        // PadButton bits held
  int stickX = 0, stickY = 0;  // left stick, -32768..32767, y downwards
  int trigger = 0;             // right trigger, 0..32767
  bool operator==(const PadState&) const = default;
};

class Platform {
 public:
  // fileRoot: the folder that holds data\ (paths of the game are relative to it).
  explicit Platform(std::string fileRoot) : files_(std::move(fileRoot)) {}
  virtual ~Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // --- display ---------------------------------------------------------------
  // 1 OpenGL, 2 the second renderer. False when neither can be used.
  virtual bool selectBackEnd(int backEnd) = 0;
  // depth 0 a window, 32 full screen; refresh -1 never waits. Resets the drawing state.
  virtual bool openDisplay(int width, int height, int depth, int refresh) = 0;
  virtual std::string lastError() const { return error_; }
  virtual void setWindowTitle(const std::string& title) = 0;
  virtual Rect desktopRect() = 0;
  virtual void moveWindow(int x, int y) = 0;  // no resize, not top-most
  virtual void movePointer(int x, int y) = 0;
  virtual void hidePointer() = 0;
  // Shows the back buffer (its content survives) and paces the frame.
  virtual void presentFrame() = 0;
  // Fills the current viewport, and only it, with the clear colour.
  virtual void clearFrame() = 0;

  // --- drawing state ------------------------------------------------------------
  virtual void setColor(int r, int g, int b) = 0;
  virtual void setAlpha(float alpha) = 0;
  virtual void setBlend(BlendMode mode) = 0;
  virtual void setScale(float sx, float sy) = 0;
  virtual void setRotation(float degrees) = 0;  // clockwise on screen
  virtual void setClearColor(int r, int g, int b) = 0;
  virtual void setMaskColor(int r, int g, int b) = 0;
  virtual void setOrigin(float x, float y) = 0;
  virtual void setViewport(int x, int y, int w, int h) = 0;  // a clip rectangle in screen pixels

  // --- pictures -------------------------------------------------------------------
  // Handles are >= 0; -1 means the picture could not be loaded (see lastError()).
  // The pictures about to be loaded, in order: a back end may start reading them.
  virtual void expectPictures(const std::vector<std::string>& /*paths*/) {}
  virtual int loadPicture(const std::string& path, int flags) = 0;
  // Cells left to right, top to bottom; fails when the picture holds fewer whole cells.
  virtual int loadPictureCells(const std::string& path, int cellWidth, int cellHeight, int first, int count,
                               int flags) = 0;
  virtual int pictureWidth(int picture) const = 0;   // of one cell
  virtual int pictureHeight(int picture) const = 0;  // of one cell
  virtual void setAnchor(int picture, int x, int y) = 0;
  // Anchor on (x, y) + origin, scaled and rotated about the anchor.
  virtual void drawPicture(int picture, float x, float y, int cell = 0) = 0;
  // Fills the viewport with unscaled copies aligned to (x, y) + origin.
  virtual void tilePicture(int picture, float x, float y, int cell = 0) = 0;

  // --- sound ------------------------------------------------------------------------
  virtual int loadWave(const std::string& path) = 0;  // -1 when it cannot be loaded
  virtual void playWave(int wave) = 0;                // every call starts a new playback

  // --- input (window messages are handled here) ------------------------------------
  virtual void pumpEvents() = 0;
  virtual bool keyState(int code) const = 0;            // Windows virtual-key code, held
  virtual bool mouseButtonState(int button) const = 0;  // 1 left, 2 right
  virtual int mouseX() const = 0;                       // in game-picture pixels
  virtual int mouseY() const = 0;
  // True once the user has asked the window to close; kept until asked.
  virtual bool closeRequested() = 0;
  // Pad slot 1..padSlots, as of the last pumpEvents; a free slot reads as not connected.
  virtual PadState padState(int slot) const {
    (void)slot;
    return {};
  }

  // --- time and chance ---------------------------------------------------------------
  virtual std::uint32_t clockMs() = 0;
  void seedRandom(std::uint32_t seed) { random_.seed(seed); }
  // Uniform, both ends included.
  int randomInt(int low, int high) {
    if (high < low) return low;
    // Multiply-and-reject over the generator's 32 bits, written out (the numbers libstdc++'s
    // uniform_int_distribution gives) so that a recording replays under any standard library.
    const std::uint32_t range = std::uint32_t(std::int64_t(high) - low + 1);  // 0: all 2^32 values
    if (range == 0) return int(std::uint32_t(random_()) + std::uint32_t(low));
    std::uint64_t product = std::uint64_t(std::uint32_t(random_())) * range;
    if (std::uint32_t(product) < range) {
      const std::uint32_t threshold = (0u - range) % range;
      while (std::uint32_t(product) < threshold) product = std::uint64_t(std::uint32_t(random_())) * range;
    }
    return int(std::int64_t(low) + std::int64_t(product >> 32));
  }

  // --- files (paths with backslashes, relative to the file root) --------------------
  FileStore& files() { return files_; }
  int openRead(const std::string& path) { return files_.openRead(path); }
  int openWrite(const std::string& path) { return files_.openWrite(path); }
  std::int32_t readInt32(int file) { return files_.readInt32(file); }
  std::string readText(int file, int count) { return files_.readText(file, count); }
  void writeInt32(int file, std::int32_t value) { files_.writeInt32(file, value); }
  void writeText(int file, const std::string& text) { files_.writeText(file, text); }
  // For a file opened for writing: replaces the old file only when every write worked.
  bool closeFile(int file) { return files_.closeFile(file); }

 protected:
  std::string error_;

 private:
  FileStore files_;
  std::mt19937 random_{1};
};

}  // namespace kivora

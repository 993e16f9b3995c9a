// The operations the game takes from its 2-D platform. Game code reaches the
// display, sound, input, clock and files only through this
// interface; the SDL back end (the game) and the headless back end (tests,
// benchmarks, automation) implement it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/files.h"

namespace kivora {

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

class Platform : public Canvas {
 public:
  // fileRoot: the folder that holds data\ (paths of the game are relative to it).
  explicit Platform(std::string fileRoot) : files_(std::move(fileRoot)) {}
  ~Platform() override = default;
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

  // --- loading state ------------------------------------------------------------
  virtual void setMaskColor(int r, int g, int b) = 0;

  // --- pictures -------------------------------------------------------------------
  // Handles are >= 0; -1 means the picture could not be loaded (see lastError()).
  // The pictures about to be loaded, in order: a back end may start reading them.
  virtual void expectPictures(const std::vector<std::string>& /*paths*/) {}
  virtual int loadPicture(const std::string& path, int flags) = 0;
  // Cells left to right, top to bottom; fails when the picture holds fewer whole cells.
  virtual int loadPictureCells(const std::string& path, int cellWidth, int cellHeight, int first, int count,
                               int flags) = 0;
  virtual void setAnchor(int picture, int x, int y) = 0;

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

  // --- time -------------------------------------------------------------------------
  virtual std::uint32_t clockMs() = 0;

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
};

}  // namespace kivora

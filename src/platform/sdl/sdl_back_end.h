// The SDL platform's class, shared by the files of this folder only.
#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/cover_bands.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/picture_decoder.h"
#include "platform/sdl/png_loader.h"
#include "platform/sdl/sdl_audio.h"

namespace kivora {

// A texture with the state last set on it, so a draw sets only what changed.
struct StatefulTexture {
  SDL_Texture* texture = nullptr;
  SDL_Texture* plain = nullptr;  // the same pixels never blended, for the fully covered runs (software renderer)
  bool failed = false;           // creation failed once; not retried every frame
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
};

// A copy of a picture with a drawing colour multiplied in, so the software
// renderer copies it without its slow per-pixel colour modulation.
struct TintedTexture {
  StatefulTexture texture;
  Uint8 r = 255, g = 255, b = 255;
  bool cut = false;
  std::uint64_t lastFrame = 0;  // the frame it was last drawn in
};

struct SdlPicture {
  std::string path;
  RgbaImage image;  // kept so the textures can be rebuilt for another renderer or after a device reset
  std::vector<SDL_Rect> cells;
  int cellWidth = 0, cellHeight = 0;
  int anchorX = 0, anchorY = 0;
  bool smoothed = false;
  bool opaque = false;                  // every pixel fully covered
  bool binaryAlpha = false;             // every alpha 0 or 255: the cut copy equals the picture
  StatefulTexture full;                 // original alpha, for alphaBlend
  StatefulTexture cut;                  // alpha cut to 0 or 255 at one half, for maskBlend
  std::array<TintedTexture, 2> tinted;  // two: the two views may have different tints
  // Per cell, as the original and the cut alpha cover the screen (software renderer, large cells only).
  std::array<std::vector<std::vector<CoverBand>>, 2> bands;
  std::array<bool, 2> coveredRuns{};  // some band has a fully covered run worth copying plainly
};

// A press no sample has read yet reads as held once, even if it was let go
// before the sample: a quick tap inside one slow frame is not lost. A latch
// that a sample has read ends at the next pump.
struct PressLatch {
  bool pressed = false;
  mutable bool read = false;
};

// A large cell turned on the processor, kept while it is drawn (software renderer only).
struct TurnedEntry {
  int picture = -1, cell = 0;
  float degrees = 0, scaleX = 1, scaleY = 1;
  bool cut = false;
  Uint8 r = 255, g = 255, b = 255;  // the colour multiplied in
  int offsetX = 0, offsetY = 0, width = 0, height = 0;
  StatefulTexture texture;
  std::vector<CoverBand> bands;
  std::uint64_t lastUse = 0;
};

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(std::string fileRoot);
  ~SdlPlatform() override;

  bool selectBackEnd(int backEnd) override;
  bool openDisplay(int width, int height, int depth, int refresh) override;
  void setWindowTitle(const std::string& title) override;
  Rect desktopRect() override;
  void moveWindow(int x, int y) override;
  void movePointer(int x, int y) override;
  void hidePointer() override;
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

  void expectPictures(const std::vector<std::string>& paths) override;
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

  void pumpEvents() override;
  bool keyState(int code) const override;
  bool mouseButtonState(int button) const override;
  int mouseX() const override { return mouseX_; }
  int mouseY() const override { return mouseY_; }
  bool closeRequested() override;
  PadState padState(int slot) const override;

  std::uint32_t clockMs() override { return SDL_GetTicks(); }

  // The game display (depth 32) as a window of its own size instead of full screen.
  void setWindowed(bool windowed) { windowed_ = windowed; }
  bool windowed() const { return windowed_; }

  // For the pixel tests: the back buffer as 0xAARRGGBB, row by row.
  std::vector<std::uint32_t> readBackBuffer();
  const std::string& rendererName() const { return rendererName_; }

 private:
  // display
  bool createRenderer(const char* driver, int flags);
  void destroyDisplay();
  void dropTextures();
  bool createTarget();
  void applyClip();
  SDL_Rect letterbox(int outWidth, int outHeight) const;
  void switchWindowMode();
  // drawing
  StatefulTexture* prepare(SdlPicture& picture, bool& cut);
  StatefulTexture* tintedCopy(SdlPicture& picture, bool cut);
  const std::vector<CoverBand>* cellBands(SdlPicture& picture, int cell, bool cut);
  bool fillTexture(StatefulTexture& slot, const std::vector<std::uint8_t>& pixels, int width, int height, bool smoothed,
                   bool withPlain);
  void copyCell(const StatefulTexture& slot, const std::vector<CoverBand>* bands, const SDL_Rect& source, int x, int y);
  static void destroyTextures(StatefulTexture& slot);
  void applyState(StatefulTexture& slot, SDL_BlendMode blend, Uint8 alpha, bool tinted = false);
  bool drawTurned(int picture, int cell, int x, int y);
  bool makeTexture(SdlPicture& picture, StatefulTexture& slot, bool cut);
  int addPicture(const std::string& path, int cellWidth, int cellHeight, int first, int count, int flags, bool cells);
  // input
  void handleEvent(const SDL_Event& event);
  void releaseAll();
  void endReadLatches();
  void pointerToPicture(int windowX, int windowY);
  // pads
  void startPads();
  void stopPads();
  void padAdded(int deviceIndex);
  void padRemoved(SDL_JoystickID id);
  bool padIsOpen(SDL_JoystickID id) const;

  std::unique_ptr<SdlAudio> audio_;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  SDL_Surface* canvasBuffer_ = nullptr;  // the page's back buffer under the software renderer (browser)
  SDL_Rect shownSize_{};  // where the back buffer went on the window at the last present
  std::string rendererName_;
  std::string title_ = "Kivora";
  int backEnd_ = 1;
  int width_ = 0, height_ = 0, depth_ = 0, refresh_ = 0;
  bool vsyncOn_ = false;
  bool windowed_ = false;   // the game display is a window (--window, Alt+Enter)
  bool turnOnCpu_ = false;  // the renderer turns pictures slowly itself
  FramePacer pacer_;

  // drawing state
  Uint8 colorR_ = 255, colorG_ = 255, colorB_ = 255;
  float alpha_ = 1;
  BlendMode blend_ = BlendMode::maskBlend;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  Uint8 clearR_ = 0, clearG_ = 0, clearB_ = 0;
  MaskColor mask_;
  float originX_ = 0, originY_ = 0;
  SDL_Rect viewport_{0, 0, 0, 0};

  std::vector<SdlPicture> pictures_;
  std::unique_ptr<PictureDecoder> decoder_;  // while the expected pictures load
  std::vector<TurnedEntry> turned_;
  std::uint64_t turnedUses_ = 0;
  std::uint64_t frameNo_ = 0;  // presents so far

  // input
  std::array<int, 256> keyHeldCount_{};                          // per virtual-key code, physical keys held
  std::array<std::uint8_t, SDL_NUM_SCANCODES> keyOfScancode_{};  // the code each held key went down as
  std::array<bool, 3> buttons_{};
  std::array<PressLatch, 256> keyLatches_{};
  std::array<PressLatch, 3> buttonLatches_{};
  int mouseX_ = 0, mouseY_ = 0;
  bool closeWanted_ = false;
  bool padsStarted_ = false;
  std::array<SDL_GameController*, padSlots + 1> pads_{};  // [slot 1..padSlots]
  std::vector<SDL_GameController*> sparePads_;            // plugged beyond the slots, in order
};

}  // namespace kivora

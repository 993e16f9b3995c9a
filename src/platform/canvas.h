// The drawing half of the platform: what drawing is handed.
#pragma once

namespace kivora {

enum class BlendMode { maskBlend, alphaBlend };

// The drawing part of the platform, all that drawing (src/render, the menus'
// and the text's drawing) is handed: pictures, the drawing state, the
// viewport and its clearing. No input, sound, clock, files or presenting.
class Canvas {
 public:
  Canvas() = default;
  virtual ~Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Fills the current viewport, and only it, with the clear colour.
  virtual void clearFrame() = 0;

  // --- drawing state ------------------------------------------------------------
  virtual void setColor(int r, int g, int b) = 0;
  virtual void setAlpha(float alpha) = 0;
  virtual void setBlend(BlendMode mode) = 0;
  virtual void setScale(float sx, float sy) = 0;
  virtual void setRotation(float degrees) = 0;  // clockwise on screen
  virtual void setClearColor(int r, int g, int b) = 0;
  virtual void setOrigin(float x, float y) = 0;
  virtual void setViewport(int x, int y, int w, int h) = 0;  // a clip rectangle in screen pixels

  // --- pictures (handles >= 0, as Platform::loadPicture gave them) ----------------
  virtual int pictureWidth(int picture) const = 0;   // of one cell
  virtual int pictureHeight(int picture) const = 0;  // of one cell
  // Anchor on (x, y) + origin, scaled and rotated about the anchor.
  virtual void drawPicture(int picture, float x, float y, int cell = 0) = 0;
  // Fills the viewport with unscaled copies aligned to (x, y) + origin.
  virtual void tilePicture(int picture, float x, float y, int cell = 0) = 0;
};

}  // namespace kivora

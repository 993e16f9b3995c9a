// Pictures and the drawing state: colour, alpha, blend mode, scale, rotation,
// origin and the viewport as a clip rectangle.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/sdl_back_end.h"
#include "platform/sdl/turned_pictures.h"

namespace kivora {

namespace {
Uint8 channel(int value) { return static_cast<Uint8>(std::clamp(value, 0, 255)); }

// Cells at least this large are turned once on the processor under the software renderer.
constexpr int turnOnceArea = 64 * 64;
// Pictures placed farther than this from the origin of the back buffer cannot
// reach it; below it, positions, widths and anchors add up safely as int.
constexpr float farAway = float(1 << 24);
constexpr std::size_t turnedEntries = 32;
constexpr std::int64_t turnedPixelBudget = 8 << 20;

// Multiplies a colour into BGRA pixels as SDL's colour modulation does, so a
// tinted copy draws the very pixels a modulated draw would.
void multiplyColor(std::vector<std::uint8_t>& pixels, Uint8 r, Uint8 g, Uint8 b) {
  if (r == 255 && g == 255 && b == 255) return;
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    pixels[i] = static_cast<std::uint8_t>(pixels[i] * b / 255);
    pixels[i + 1] = static_cast<std::uint8_t>(pixels[i + 1] * g / 255);
    pixels[i + 2] = static_cast<std::uint8_t>(pixels[i + 2] * r / 255);
  }
}

// A tinted copy unused this many frames may be made over for another colour;
// a colour that changes every frame (a glow) is left to the renderer.
constexpr std::uint64_t tintKeepFrames = 60;

// The grid position at or before `from` of a grid through `start` with step `step`.
int gridStart(int start, int from, int step) {
  int offset = (from - start) % step;
  if (offset < 0) offset += step;
  return from - offset;
}
}  // namespace

void SdlPlatform::setColor(int r, int g, int b) { colorR_ = channel(r), colorG_ = channel(g), colorB_ = channel(b); }
void SdlPlatform::setAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }
void SdlPlatform::setBlend(BlendMode mode) { blend_ = mode; }
void SdlPlatform::setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
void SdlPlatform::setRotation(float degrees) { rotation_ = degrees; }
void SdlPlatform::setClearColor(int r, int g, int b) {
  clearR_ = channel(r), clearG_ = channel(g), clearB_ = channel(b);
}
void SdlPlatform::setMaskColor(int r, int g, int b) { mask_ = MaskColor{channel(r), channel(g), channel(b)}; }
void SdlPlatform::setOrigin(float x, float y) { originX_ = x, originY_ = y; }

void SdlPlatform::setViewport(int x, int y, int w, int h) {
  viewport_ = SDL_Rect{x, y, std::max(w, 0), std::max(h, 0)};
  applyClip();
}

void SdlPlatform::expectPictures(const std::vector<std::string>& paths) {
#ifdef __EMSCRIPTEN__
  // No threads in the browser build: each picture is decoded when the game asks for it.
  (void)paths;
  return;
#endif
  std::vector<std::string> systemPaths;
  for (const std::string& path : paths) systemPaths.push_back(files().resolve(path));
  decoder_ = std::make_unique<PictureDecoder>(std::move(systemPaths));
}

int SdlPlatform::loadPicture(const std::string& path, int flags) { return addPicture(path, 0, 0, 0, 1, flags, false); }

int SdlPlatform::loadPictureCells(const std::string& path, int cellWidth, int cellHeight, int first, int count,
                                  int flags) {
  return addPicture(path, cellWidth, cellHeight, first, count, flags, true);
}

int SdlPlatform::addPicture(const std::string& path, int cellWidth, int cellHeight, int first, int count, int flags,
                            bool cells) {
  if (flags == pictureDefault) flags = pictureMasked | pictureSmoothed;
  SdlPicture picture;
  picture.path = path;
  picture.smoothed = (flags & pictureSmoothed) != 0;
  std::string why;
  const std::string systemPath = files().resolve(path);
  bool decoded = false;
  if (decoder_ && decoder_->take(systemPath, picture.image, decoded, why)) {
    if (decoder_->finished()) decoder_.reset();
    if (decoded && (flags & pictureMasked)) maskPicture(picture.image, mask_);
  } else {
    decoded = loadPng(systemPath, (flags & pictureMasked) ? &mask_ : nullptr, picture.image, why);
  }
  if (!decoded) {
    error_ = why;
    return -1;
  }
  const RgbaImage& image = picture.image;
  if (!cells) {
    cellWidth = image.width, cellHeight = image.height, first = 0, count = 1;
  }
  if (cellWidth <= 0 || cellHeight <= 0 || first < 0 || count <= 0) {
    error_ = "picture " + path + ": no cells of " + std::to_string(cellWidth) + " x " + std::to_string(cellHeight);
    return -1;
  }
  int across = image.width / cellWidth, down = image.height / cellHeight;
  if (std::int64_t(across) * down < std::int64_t(first) + count) {
    error_ = "picture " + path + " holds fewer than " + std::to_string(std::int64_t(first) + count) + " cells of " +
             std::to_string(cellWidth) + " x " + std::to_string(cellHeight);
    return -1;
  }
  picture.cellWidth = cellWidth, picture.cellHeight = cellHeight;
  for (int c = first; c < first + count; ++c)
    picture.cells.push_back(SDL_Rect{(c % across) * cellWidth, (c / across) * cellHeight, cellWidth, cellHeight});

  picture.opaque = picture.binaryAlpha = true;
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
    std::uint8_t a = image.pixels[i];
    if (a != 255) picture.opaque = false;
    if (a != 0 && a != 255) {
      picture.binaryAlpha = false;
      break;
    }
  }
  pictures_.push_back(std::move(picture));
  return int(pictures_.size()) - 1;
}

int SdlPlatform::pictureWidth(int picture) const {
  return picture >= 0 && picture < int(pictures_.size()) ? pictures_[std::size_t(picture)].cellWidth : 0;
}

int SdlPlatform::pictureHeight(int picture) const {
  return picture >= 0 && picture < int(pictures_.size()) ? pictures_[std::size_t(picture)].cellHeight : 0;
}

void SdlPlatform::setAnchor(int picture, int x, int y) {
  if (picture < 0 || picture >= int(pictures_.size())) return;
  pictures_[std::size_t(picture)].anchorX = x;
  pictures_[std::size_t(picture)].anchorY = y;
}

bool SdlPlatform::fillTexture(StatefulTexture& slot, const std::vector<std::uint8_t>& pixels, int width, int height,
                              bool smoothed, bool withPlain) {
  auto make = [&](SDL_Texture*& texture) {
    if (!texture) {
      texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, width, height);
      if (!texture) return false;
      SDL_SetTextureScaleMode(texture, smoothed ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    return true;
  };
  if (!make(slot.texture)) return false;
  if (withPlain) {
    bool fresh = !slot.plain;
    // Without its twin the picture is still drawn, only blended throughout.
    if (make(slot.plain) && fresh) SDL_SetTextureBlendMode(slot.plain, SDL_BLENDMODE_NONE);
  }
  return true;
}

void SdlPlatform::destroyTextures(StatefulTexture& slot) {
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  if (slot.plain) SDL_DestroyTexture(slot.plain);
  slot = StatefulTexture{};
}

namespace {
// Alpha test at one half: a pixel is either drawn whole or not at all.
std::vector<std::uint8_t> cutAlpha(std::vector<std::uint8_t> pixels) {
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = pixels[i] >= 128 ? 255 : 0;
  return pixels;
}
}  // namespace

const std::vector<CoverBand>* SdlPlatform::cellBands(SdlPicture& picture, int cell, bool cut) {
  // Only the software renderer blends pixel by pixel on the processor; a small
  // cell would cost more in draw calls than its bands save.
  if (!turnOnCpu_ || picture.cellWidth * picture.cellHeight < turnOnceArea) return nullptr;
  std::vector<std::vector<CoverBand>>& cells = picture.bands[cut ? 1 : 0];
  if (cells.empty()) {
    for (const SDL_Rect& rect : picture.cells) {
      cells.push_back(coverBands(picture.image.pixels, picture.image.width, rect, cut));
      for (const CoverBand& band : cells.back())
        if (band.o1 > band.o0) picture.coveredRuns[cut ? 1 : 0] = true;
    }
  }
  return &cells[std::size_t(cell)];
}

bool SdlPlatform::makeTexture(SdlPicture& picture, StatefulTexture& slot, bool cut) {
  const RgbaImage& image = picture.image;
  const bool withPlain = cellBands(picture, 0, cut) && picture.coveredRuns[cut ? 1 : 0];
  slot = StatefulTexture{};
  if (!fillTexture(slot, cut ? cutAlpha(image.pixels) : image.pixels, image.width, image.height, picture.smoothed,
                   withPlain)) {
    std::fprintf(stderr, "kivora: picture %s cannot be drawn: %s\n", picture.path.c_str(), SDL_GetError());
    destroyTextures(slot);
    slot.failed = true;
    return false;
  }
  return true;
}

StatefulTexture* SdlPlatform::tintedCopy(SdlPicture& picture, bool cut) {
  TintedTexture* use = nullptr;
  for (TintedTexture& t : picture.tinted)
    if (t.texture.texture && t.cut == cut && t.r == colorR_ && t.g == colorG_ && t.b == colorB_) use = &t;
  if (!use) {
    for (TintedTexture& t : picture.tinted)
      if (!use && (!t.texture.texture || t.lastFrame + tintKeepFrames < frameNo_)) use = &t;
    if (!use) return nullptr;
    const RgbaImage& image = picture.image;
    std::vector<std::uint8_t> pixels = cut ? cutAlpha(image.pixels) : image.pixels;
    multiplyColor(pixels, colorR_, colorG_, colorB_);
    const bool withPlain = cellBands(picture, 0, cut) && picture.coveredRuns[cut ? 1 : 0];
    if (!fillTexture(use->texture, pixels, image.width, image.height, picture.smoothed, withPlain)) {
      destroyTextures(use->texture);
      return nullptr;
    }
    use->cut = cut, use->r = colorR_, use->g = colorG_, use->b = colorB_;
  }
  use->lastFrame = frameNo_;
  return &use->texture;
}

StatefulTexture* SdlPlatform::prepare(SdlPicture& picture, bool& cut) {
  bool mask = blend_ == BlendMode::maskBlend;
  bool useCut = mask && !picture.binaryAlpha;
  cut = useCut;
  // A fully covered picture under the alpha test is a plain copy.
  SDL_BlendMode blend = mask && picture.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  Uint8 alpha = mask ? 255 : static_cast<Uint8>(alpha_ * 255.0f + 0.5f);
  // The software renderer modulates colour pixel by pixel at a quarter of its
  // plain copying speed: large pictures under a tint are drawn from a tinted copy.
  bool white = colorR_ == 255 && colorG_ == 255 && colorB_ == 255;
  if (turnOnCpu_ && !white && picture.cellWidth * picture.cellHeight >= turnOnceArea) {
    if (StatefulTexture* tinted = tintedCopy(picture, useCut)) {
      applyState(*tinted, blend, alpha, true);
      return tinted;
    }
  }
  StatefulTexture& slot = useCut ? picture.cut : picture.full;
  if (!slot.texture && (slot.failed || !makeTexture(picture, slot, useCut))) return nullptr;
  applyState(slot, blend, alpha);
  return &slot;
}

void SdlPlatform::copyCell(const StatefulTexture& slot, const std::vector<CoverBand>* bands, const SDL_Rect& source,
                           int x, int y) {
  if (!bands || slot.blend != SDL_BLENDMODE_BLEND) {
    SDL_Rect place{x, y, source.w, source.h};
    SDL_RenderCopy(renderer_, slot.texture, &source, &place);
    return;
  }
  // The twin copies only where blending would copy: unmodulated and unfaded.
  const bool plain = slot.plain && slot.r == 255 && slot.g == 255 && slot.b == 255 && slot.a == 255;
  // An empty viewport clips nothing.
  const SDL_Rect clip = SDL_RectEmpty(&viewport_) ? SDL_Rect{0, 0, width_, height_} : viewport_;
  for (const CoverBand& band : *bands) {
    const int top = y + band.y0, rows = band.y1 - band.y0;
    if (top + rows <= clip.y || top >= clip.y + clip.h) continue;
    auto copy = [&](SDL_Texture* texture, int from, int to) {
      if (to <= from || x + to <= clip.x || x + from >= clip.x + clip.w) return;
      SDL_Rect part{source.x + from, source.y + band.y0, to - from, rows};
      SDL_Rect place{x + from, top, to - from, rows};
      SDL_RenderCopy(renderer_, texture, &part, &place);
    };
    if (plain && band.o1 > band.o0) {
      copy(slot.texture, band.x0, band.o0);
      copy(slot.plain, band.o0, band.o1);
      copy(slot.texture, band.o1, band.x1);
    } else {
      copy(slot.texture, band.x0, band.x1);
    }
  }
}

void SdlPlatform::applyState(StatefulTexture& slot, SDL_BlendMode blend, Uint8 alpha, bool tinted) {
  // A tinted copy carries the colour in its pixels.
  const Uint8 r = tinted ? 255 : colorR_, g = tinted ? 255 : colorG_, b = tinted ? 255 : colorB_;
  if (slot.r != r || slot.g != g || slot.b != b) {
    SDL_SetTextureColorMod(slot.texture, r, g, b);
    slot.r = r, slot.g = g, slot.b = b;
  }
  if (slot.a != alpha) {
    SDL_SetTextureAlphaMod(slot.texture, alpha);
    slot.a = alpha;
  }
  if (slot.blend != blend) {
    SDL_SetTextureBlendMode(slot.texture, blend);
    slot.blend = blend;
  }
}

bool SdlPlatform::drawTurned(int picture, int cell, int x, int y) {
  SdlPicture& p = pictures_[std::size_t(picture)];
  bool cut = blend_ == BlendMode::maskBlend && !p.binaryAlpha;
  TurnedEntry* found = nullptr;
  for (TurnedEntry& e : turned_)
    if (e.picture == picture && e.cell == cell && e.degrees == rotation_ && e.scaleX == scaleX_ &&
        e.scaleY == scaleY_ && e.cut == cut && e.r == colorR_ && e.g == colorG_ && e.b == colorB_)
      found = &e;
  if (!found) {
    TurnedCell t = turnCell(p.image, p.cells[std::size_t(cell)], p.anchorX, p.anchorY, rotation_, scaleX_, scaleY_,
                            p.smoothed, cut);
    // The colour goes into the turned pixels, as for the tinted copies.
    multiplyColor(t.image.pixels, colorR_, colorG_, colorB_);
    std::vector<CoverBand> bands =
        coverBands(t.image.pixels, t.image.width, SDL_Rect{0, 0, t.image.width, t.image.height}, false);
    bool covered = std::any_of(bands.begin(), bands.end(), [](const CoverBand& b) { return b.o1 > b.o0; });
    StatefulTexture texture;
    if (!fillTexture(texture, t.image.pixels, t.image.width, t.image.height, p.smoothed, covered)) {
      destroyTextures(texture);
      return false;
    }
    // Keep within a few entries and megabytes, dropping what was drawn longest ago.
    auto pixels = [&] {
      std::int64_t sum = 0;
      for (const TurnedEntry& e : turned_) sum += std::int64_t(e.width) * e.height;
      return sum;
    };
    while (!turned_.empty() && (turned_.size() >= turnedEntries ||
                                pixels() + std::int64_t(t.image.width) * t.image.height > turnedPixelBudget)) {
      auto oldest = std::min_element(turned_.begin(), turned_.end(),
                                     [](const TurnedEntry& a, const TurnedEntry& b) { return a.lastUse < b.lastUse; });
      destroyTextures(oldest->texture);
      turned_.erase(oldest);
    }
    TurnedEntry entry;
    entry.picture = picture, entry.cell = cell, entry.degrees = rotation_;
    entry.scaleX = scaleX_, entry.scaleY = scaleY_, entry.cut = cut;
    entry.r = colorR_, entry.g = colorG_, entry.b = colorB_;
    entry.offsetX = t.offsetX, entry.offsetY = t.offsetY, entry.width = t.image.width, entry.height = t.image.height;
    entry.texture = texture;
    entry.bands = std::move(bands);
    turned_.push_back(std::move(entry));
    found = &turned_.back();
  }
  found->lastUse = ++turnedUses_;
  applyState(found->texture, SDL_BLENDMODE_BLEND,
             blend_ == BlendMode::maskBlend ? 255 : static_cast<Uint8>(alpha_ * 255.0f + 0.5f), true);
  copyCell(found->texture, &found->bands, SDL_Rect{0, 0, found->width, found->height}, x + found->offsetX,
           y + found->offsetY);
  return true;
}

void SdlPlatform::drawPicture(int picture, float x, float y, int cell) {
  if (!renderer_ || picture < 0 || picture >= int(pictures_.size())) return;
  SdlPicture& p = pictures_[std::size_t(picture)];
  if (cell < 0 || cell >= int(p.cells.size())) return;
  const SDL_Rect& source = p.cells[std::size_t(cell)];
  // Whole screen pixels, so a picture drawn at rest is never blurred between two.
  float px = std::floor(x + originX_), py = std::floor(y + originY_);
  // An edited level can put an object near the end of the int range: far off any
  // back buffer, and it must never reach an int conversion (NaN fails the test too).
  if (!(std::fabs(px) < farAway && std::fabs(py) < farAway)) return;
  if (scaleX_ == 1 && scaleY_ == 1 && rotation_ == 0) {
    SDL_Rect place{int(px) - p.anchorX, int(py) - p.anchorY, source.w, source.h};
    // Most of the world lies outside the view: no texture work for it.
    if (!SDL_RectEmpty(&viewport_) && !SDL_HasIntersection(&place, &viewport_)) return;
    bool cut = false;
    if (StatefulTexture* slot = prepare(p, cut)) copyCell(*slot, cellBands(p, cell, cut), source, place.x, place.y);
    return;
  }
  bool cut = false;
  StatefulTexture* slot = prepare(p, cut);
  if (!slot) return;
  SDL_Texture* texture = slot->texture;
  float w = float(source.w) * std::fabs(scaleX_), h = float(source.h) * std::fabs(scaleY_);
  if (w <= 0 || h <= 0) return;
  // The anchor stays on (px, py); a negative scale mirrors the picture about it.
  float ax = scaleX_ >= 0 ? float(p.anchorX) * scaleX_ : float(source.w - p.anchorX) * -scaleX_;
  float ay = scaleY_ >= 0 ? float(p.anchorY) * scaleY_ : float(source.h - p.anchorY) * -scaleY_;
  SDL_FRect place{px - ax, py - ay, w, h};
  int flip = (scaleX_ < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scaleY_ < 0 ? SDL_FLIP_VERTICAL : 0);
  if (rotation_ == 0 && flip == 0) {
    SDL_RenderCopyF(renderer_, texture, &source, &place);
    return;
  }
  // Turning is costly in software even for a copy that lands outside the clip
  // rectangle: skip those, the world's slopes are drawn in full.
  float reach = std::hypot(std::max(ax, w - ax), std::max(ay, h - ay));
  if (px + reach < float(viewport_.x) || px - reach > float(viewport_.x + viewport_.w) ||
      py + reach < float(viewport_.y) || py - reach > float(viewport_.y + viewport_.h))
    return;
  if (turnOnCpu_ && source.w * source.h >= turnOnceArea && drawTurned(picture, cell, int(px), int(py))) return;
  SDL_FPoint centre{ax, ay};
  SDL_RenderCopyExF(renderer_, texture, &source, &place, double(rotation_), &centre, SDL_RendererFlip(flip));
}

void SdlPlatform::tilePicture(int picture, float x, float y, int cell) {
  if (!renderer_ || picture < 0 || picture >= int(pictures_.size())) return;
  SdlPicture& p = pictures_[std::size_t(picture)];
  if (cell < 0 || cell >= int(p.cells.size()) || viewport_.w <= 0 || viewport_.h <= 0) return;
  bool cut = false;
  StatefulTexture* slot = prepare(p, cut);
  if (!slot) return;
  SDL_Texture* texture = slot->texture;
  const SDL_Rect& source = p.cells[std::size_t(cell)];
  int px = int(std::floor(x + originX_)), py = int(std::floor(y + originY_));
  int left = gridStart(px, viewport_.x, source.w), top = gridStart(py, viewport_.y, source.h);
  for (int ty = top; ty < viewport_.y + viewport_.h; ty += source.h) {
    for (int tx = left; tx < viewport_.x + viewport_.w; tx += source.w) {
      SDL_Rect place{tx, ty, source.w, source.h};
      SDL_RenderCopy(renderer_, texture, &source, &place);
    }
  }
}

}  // namespace kivora

// The window, the renderer, the back buffer and the paced present.
#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl_back_end.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace kivora {

namespace {

#ifdef __EMSCRIPTEN__
// A canvas keeps the first kind of context it gave (WebGL or 2-D) for good, so each
// window gets a fresh one: the launcher's renderer and the game's may differ.
// JavaScript inside: clang-format would break it.
// clang-format off
EM_JS(void, freshCanvas, (), {
  var old = Module['canvas'];
  if (!old || !old.parentNode) return;
  var fresh = old.cloneNode(false);
  var focused = document.activeElement === old;
  old.parentNode.replaceChild(fresh, old);
  Module['canvas'] = fresh;
  if (focused) fresh.focus();
});
// clang-format on

// SDL's own canvas update converts every pixel in JavaScript. The page's back buffer
// (RGBA bytes, every pixel opaque) goes to the canvas in one call instead.
// clang-format off
EM_JS(void, fillCanvas, (const void* pixels, int width, int height), {
  var canvas = Module['canvas'];
  var fill = Module['kivoraCanvasFill'];
  if (!fill || fill.canvas !== canvas || fill.pixels !== pixels || fill.heap !== HEAPU8.buffer ||
      fill.image.width !== width || fill.image.height !== height) {
    // A view over the wasm memory, made again when the memory grows.
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    fill = Module['kivoraCanvasFill'] = {
      canvas: canvas, pixels: pixels, heap: HEAPU8.buffer,
      context: canvas.getContext('2d', { alpha: false }), image: new ImageData(bytes, width, height)
    };
  }
  if (fill.context) fill.context.putImageData(fill.image, 0, 0);
});
// clang-format on
#endif

#ifdef __EMSCRIPTEN__
// WebGL that the browser can only draw on the processor (no graphics processor, or one it
// refuses: SwiftShader, llvmpipe) costs several times SDL's software renderer and its one
// copy to a 2-D canvas: 35 frames a second against 60 in two-player play. Such a page draws
// in software for either back end; `?webgl=always` in the page's address keeps WebGL.
// clang-format off
EM_JS(int, webGlDrawsOnGraphicsProcessor, (), {
  var onGpu = true;
  try {
    var probe = document.createElement('canvas');
    var gl = probe.getContext('webgl', { failIfMajorPerformanceCaveat: true });
    if (!gl) {
      onGpu = false;
    } else {
      var info = gl.getExtension('WEBGL_debug_renderer_info');
      var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
      onGpu = !/swiftshader|llvmpipe|softpipe|software/i.test(name);
      var lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
    }
  } catch (e) {
    onGpu = false;
  }
  if (new URLSearchParams(location.search).get('webgl') === 'always') onGpu = true;
  Module['kivoraWebGl'] = onGpu;
  return onGpu ? 1 : 0;
});
// clang-format on
#endif

const char* driverOf(int backEnd) {
#ifdef __EMSCRIPTEN__
  // A browser offers WebGL, which SDL reaches through its OpenGL ES 2 renderer.
  static const bool webGlIsFast = webGlDrawsOnGraphicsProcessor() != 0;
  if (backEnd == 1 && webGlIsFast) return "opengles2";
#else
  if (backEnd == 1) return "opengl";
#endif
#ifdef _WIN32
  return "direct3d";
#else
  return "software";
#endif
}

int driverIndex(const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

}  // namespace

bool SdlPlatform::selectBackEnd(int backEnd) {
  backEnd_ = backEnd == 2 ? 2 : 1;
  if (driverIndex(driverOf(1)) < 0 && driverIndex(driverOf(2)) < 0) {
    error_ = std::string("neither the ") + driverOf(1) + " nor the " + driverOf(2) + " renderer is available";
    return false;
  }
  return true;
}

bool SdlPlatform::createRenderer(const char* driver, int flags) {
  int index = driverIndex(driver);
  if (index < 0) {
    error_ = std::string("the ") + driver + " renderer is not available";
    return false;
  }
  bool gl = std::strcmp(driver, "opengl") == 0 || std::strcmp(driver, "opengles2") == 0;
  // The software renderer's picture goes to the window through shared memory.
  // SDL may put an OpenGL texture in between, which through a software OpenGL
  // costs several times all our drawing; read when the window gets its surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, gl ? "1" : "0");
  // A full-screen window is made as large as the desktop, so that it covers it even
  // where no window manager takes it to full screen.
  SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_};
  if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP && SDL_GetDisplayBounds(0, &place) == 0)
    flags |= SDL_WINDOW_BORDERLESS;
  else
    place = SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_};
#ifdef __EMSCRIPTEN__
  freshCanvas();
#endif
  window_ = SDL_CreateWindow(title_.c_str(), place.x, place.y, place.w, place.h,
                             Uint32(flags) | (gl ? SDL_WINDOW_OPENGL : 0));
  if (!window_) {
    error_ = std::string("the ") + driver + " renderer cannot open a window: " + SDL_GetError();
    return false;
  }
  turnOnCpu_ = std::strcmp(driver, "software") == 0;
#ifdef __EMSCRIPTEN__
  if (turnOnCpu_) {
    // The page draws in software straight into memory that fills the canvas. Its alpha
    // byte is real and kept at 255: SDL writes 0 into an unused one on unblended, tinted
    // and faded copies, and Chromium 156 shows such pixels white even on an opaque canvas.
    canvasBuffer_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ABGR8888);
    renderer_ = canvasBuffer_ ? SDL_CreateSoftwareRenderer(canvasBuffer_) : nullptr;
    // The opaque context is taken before anyone asks the canvas for another.
    if (renderer_) fillCanvas(canvasBuffer_->pixels, width_, height_);
    // Without its renderer the buffer would stand in for a window renderer's back buffer.
    if (!renderer_ && canvasBuffer_) {
      SDL_FreeSurface(canvasBuffer_);
      canvasBuffer_ = nullptr;
    }
  }
#endif
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, index, SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_ || !createTarget()) {
    error_ = std::string("the ") + driver + " renderer cannot be used: " + SDL_GetError();
    destroyDisplay();
    return false;
  }
  rendererName_ = driver;
  return true;
}

bool SdlPlatform::openDisplay(int width, int height, int depth, int refresh) {
  destroyDisplay();
  width_ = width, height_ = height, depth_ = depth, refresh_ = refresh;
  // We never touch the renderer behind SDL's back, so it may batch draws.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // Full screen keeps the desktop's mode; the picture is scaled to fit.
  int flags = SDL_WINDOW_SHOWN;
#ifndef __EMSCRIPTEN__
  // In a page the canvas keeps the display's size and the page scales it.
  if (depth == 32) flags |= windowed_ ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
  const char* chosen = driverOf(backEnd_);
  const char* other = driverOf(backEnd_ == 1 ? 2 : 1);
  if (!createRenderer(chosen, flags)) {
    std::string why = error_;
    std::fprintf(stderr, "kivora: %s; using the %s renderer instead\n", why.c_str(), other);
    if (!createRenderer(other, flags)) {
      error_ = why + "; " + error_;
      return false;
    }
  }
  // Text typed into a name goes through the key codes; no input method pop-ups.
  SDL_StopTextInput();

  colorR_ = colorG_ = colorB_ = 255;
  alpha_ = 1;
  blend_ = BlendMode::maskBlend;
  scaleX_ = scaleY_ = 1;
  rotation_ = 0;
  clearR_ = clearG_ = clearB_ = 0;
  mask_ = MaskColor{};
  originX_ = originY_ = 0;
  viewport_ = SDL_Rect{0, 0, width, height};
  applyClip();
  clearFrame();

#ifdef __EMSCRIPTEN__
  // The page runs one frame per due animation step; a present must never wait there.
  refresh = 0;
#endif
  bool trySync = depth == 32 && refresh == 60 && SDL_RenderSetVSync(renderer_, 1) == 0;
  vsyncOn_ = trySync;
  pacer_.start(SDL_GetTicks64(), refresh, trySync);
  return true;
}

bool SdlPlatform::createTarget() {
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
  // The page's back buffer is the renderer's own surface.
  if (!canvasBuffer_) {
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!target_) return false;
    // Every pixel of the back buffer is opaque: copied to the window, not blended.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    shownSize_ = SDL_Rect{};  // the scale mode is chosen at the next present
    if (SDL_SetRenderTarget(renderer_, target_) != 0) return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  return true;
}

void SdlPlatform::dropTextures() {
  for (TurnedEntry& entry : turned_)
    if (renderer_) destroyTextures(entry.texture);
  turned_.clear();
  for (SdlPicture& picture : pictures_) {
    for (StatefulTexture* slot :
         {&picture.full, &picture.cut, &picture.tinted[0].texture, &picture.tinted[1].texture}) {
      if (renderer_) destroyTextures(*slot);
      *slot = StatefulTexture{};
    }
    picture.tinted = {};
  }
}

void SdlPlatform::destroyDisplay() {
  dropTextures();
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (canvasBuffer_) SDL_FreeSurface(canvasBuffer_);
  if (window_) SDL_DestroyWindow(window_);
  target_ = nullptr, renderer_ = nullptr, canvasBuffer_ = nullptr, window_ = nullptr;
  rendererName_.clear();
}

void SdlPlatform::applyClip() {
  if (renderer_) SDL_RenderSetClipRect(renderer_, &viewport_);
}

SDL_Rect SdlPlatform::letterbox(int outWidth, int outHeight) const {
  if (width_ <= 0 || height_ <= 0 || outWidth <= 0 || outHeight <= 0) return SDL_Rect{0, 0, width_, height_};
  // The larger picture that fits, centred, with black bars on two sides.
  if (std::int64_t(outWidth) * height_ <= std::int64_t(outHeight) * width_) {
    int h = int(std::int64_t(outWidth) * height_ / width_);
    return SDL_Rect{0, (outHeight - h) / 2, outWidth, h};
  }
  int w = int(std::int64_t(outHeight) * width_ / height_);
  return SDL_Rect{(outWidth - w) / 2, 0, w, outHeight};
}

// Alt+Enter on the game display. The picture is letterboxed into whatever the
// window is and the mouse mapped back through the same rectangle, so neither
// needs more than the new window size.
void SdlPlatform::switchWindowMode() {
  if (!window_ || depth_ != 32) return;
  windowed_ = !windowed_;
  if (windowed_) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowResizable(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, width_, height_);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return;
  }
  // As at opening: desktop-sized and borderless, so it covers the desktop even
  // where no window manager takes it to full screen.
  int display = SDL_GetWindowDisplayIndex(window_);
  SDL_Rect bounds;
  SDL_SetWindowResizable(window_, SDL_FALSE);
  SDL_SetWindowBordered(window_, SDL_FALSE);
  if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) == 0) {
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
  }
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlPlatform::presentFrame() {
  ++frameNo_;
  if (canvasBuffer_) {
#ifdef __EMSCRIPTEN__
    SDL_RenderFlush(renderer_);  // batched draws land in the surface first
    fillCanvas(canvasBuffer_->pixels, width_, height_);
#endif
  } else if (renderer_) {
    int outWidth = 0, outHeight = 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &outWidth, &outHeight);
    SDL_Rect shown = letterbox(outWidth, outHeight);
    if (shown.w != shownSize_.w || shown.h != shownSize_.h) {
      // Scaled to a desktop larger or smaller than the picture: smooth. At its
      // own size a plain pixel copy, which the renderers do much faster.
      bool ownSize = shown.w == width_ && shown.h == height_;
      SDL_SetTextureScaleMode(target_, ownSize ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      shownSize_ = shown;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Black bars where the picture leaves room; nothing to clear where it covers all.
    if (shown.x != 0 || shown.y != 0 || shown.w != outWidth || shown.h != outHeight) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, target_, nullptr, &shown);
    SDL_RenderPresent(renderer_);
    // Drawing goes on into the same picture: its content survives the present.
    SDL_SetRenderTarget(renderer_, target_);
    applyClip();
  }
  std::uint32_t sleep = pacer_.afterPresent(SDL_GetTicks64());
  if (vsyncOn_ && !pacer_.synced()) {
    SDL_RenderSetVSync(renderer_, 0);
    vsyncOn_ = false;
  }
  if (sleep > 0) SDL_Delay(sleep);
  pumpEvents();
}

void SdlPlatform::clearFrame() {
  if (!renderer_) return;
  // SDL_RenderClear would ignore the clip rectangle.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clearR_, clearG_, clearB_, 255);
  SDL_RenderFillRect(renderer_, &viewport_);
}

std::vector<std::uint32_t> SdlPlatform::readBackBuffer() {
  std::vector<std::uint32_t> pixels(std::size_t(width_) * std::size_t(height_));
  if (!renderer_ || pixels.empty()) return {};
  SDL_Rect whole{0, 0, width_, height_};
  if (SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width_ * 4) != 0) return {};
  return pixels;
}

}  // namespace kivora

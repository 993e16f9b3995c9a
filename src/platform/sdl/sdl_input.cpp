// Window messages: keys by Windows virtual-key code, the mouse in picture
// coordinates, pads plugged and unplugged, focus changes and the close request.
#include "platform/stop_signals.h"
#include "platform/sdl/key_codes.h"
#include "platform/sdl/sdl_back_end.h"

namespace kivora {

void SdlPlatform::pumpEvents() {
  endReadLatches();
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
}

namespace {
template <std::size_t n>
void endLatches(std::array<PressLatch, n>& latches, bool readOnly) {
  for (auto& latch : latches)
    if (!readOnly || latch.read) latch = {};
}

bool heldOrLatched(bool held, const PressLatch& latch) {
  if (latch.pressed) latch.read = true;
  return held || latch.pressed;
}
}  // namespace

void SdlPlatform::endReadLatches() {
  endLatches(keyLatches_, true);
  endLatches(buttonLatches_, true);
}

// A focus change lets go of everything, and a press from before it no longer counts.
void SdlPlatform::releaseAll() {
  keyHeldCount_.fill(0);
  keyOfScancode_.fill(0);
  buttons_.fill(false);
  endLatches(keyLatches_, false);
  endLatches(buttonLatches_, false);
}

void SdlPlatform::pointerToPicture(int windowX, int windowY) {
  if (!window_ || width_ <= 0 || height_ <= 0) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_Rect shown = letterbox(w, h);
  if (shown.w <= 0 || shown.h <= 0) return;
  int x = int(std::int64_t(windowX - shown.x) * width_ / shown.w);
  int y = int(std::int64_t(windowY - shown.y) * height_ / shown.h);
  // On the black bars the pointer stays on the picture's edge.
  mouseX_ = x < 0 ? 0 : x >= width_ ? width_ - 1 : x;
  mouseY_ = y < 0 ? 0 : y >= height_ ? height_ - 1 : y;
}

void SdlPlatform::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closeWanted_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        releaseAll();
      // A window that moved or changed size under a still pointer (Alt+Enter) puts
      // it over another part of the picture; no motion event says so.
      if (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        int screenX = 0, screenY = 0, windowX = 0, windowY = 0;
        SDL_GetGlobalMouseState(&screenX, &screenY);
        if (window_) SDL_GetWindowPosition(window_, &windowX, &windowY);
        pointerToPicture(screenX - windowX, screenY - windowY);
      }
      break;
    case SDL_KEYDOWN: {
      SDL_Scancode scancode = event.key.keysym.scancode;
      if (event.key.repeat || scancode <= 0 || scancode >= SDL_NUM_SCANCODES || keyOfScancode_[scancode]) break;
      // Alt+Enter switches window and full screen; its Enter never reaches the game
      // (it would commit a name being typed).
      bool enter = scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
      if (enter && (event.key.keysym.mod & KMOD_ALT) && depth_ == 32) {
        switchWindowMode();
        break;
      }
      int code = windowsKeyCode(scancode, event.key.keysym.sym, (event.key.keysym.mod & KMOD_NUM) != 0);
      if (code <= 0 || code > 255) break;
      // The release goes to the code of the press, whatever the layout or Num Lock say by then.
      keyOfScancode_[scancode] = std::uint8_t(code);
      ++keyHeldCount_[std::size_t(code)];
      keyLatches_[std::size_t(code)] = {true, false};
      break;
    }
    case SDL_KEYUP: {
      SDL_Scancode scancode = event.key.keysym.scancode;
      if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) break;
      int code = keyOfScancode_[scancode];
      if (code == 0) break;
      keyOfScancode_[scancode] = 0;
      if (keyHeldCount_[std::size_t(code)] > 0) --keyHeldCount_[std::size_t(code)];
      break;
    }
    case SDL_MOUSEMOTION:
      pointerToPicture(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      pointerToPicture(event.button.x, event.button.y);
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      int button = event.button.button == SDL_BUTTON_LEFT ? 1 : event.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
      if (button == 0) break;
      buttons_[std::size_t(button)] = down;
      if (down) buttonLatches_[std::size_t(button)] = {true, false};
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      padAdded(event.cdevice.which);  // a device index
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      padRemoved(event.cdevice.which);  // an instance id
      break;
    case SDL_RENDER_TARGETS_RESET:
      // The back buffer's content is gone; the next frame draws it again.
      if (renderer_) {
        createTarget();
        applyClip();
      }
      break;
    case SDL_RENDER_DEVICE_RESET:
      if (renderer_) {
        dropTextures();  // rebuilt from the kept pixels when next drawn
        createTarget();
        applyClip();
      }
      break;
    default:
      break;
  }
}

bool SdlPlatform::keyState(int code) const {
  if (code <= 0 || code >= int(keyHeldCount_.size())) return false;
  return heldOrLatched(keyHeldCount_[std::size_t(code)] > 0, keyLatches_[std::size_t(code)]);
}

bool SdlPlatform::mouseButtonState(int button) const {
  if (button < 1 || button > 2) return false;
  return heldOrLatched(buttons_[std::size_t(button)], buttonLatches_[std::size_t(button)]);
}

bool SdlPlatform::closeRequested() {
  // A terminating signal ends the program as closing the window does: a recording is written first.
  bool wanted = closeWanted_ || stopSignal() != 0;
  closeWanted_ = false;
  return wanted;
}

}  // namespace kivora

// Game controllers through SDL's game controller API, so every known pad has
// the same layout. A pad takes the lowest free slot when it is plugged in and
// gives it up when unplugged; pads beyond the slots wait for a free one.
#include "platform/sdl/sdl_back_end.h"

namespace kivora {

namespace {
SDL_JoystickID instanceOf(SDL_GameController* pad) {
  return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}
}  // namespace

void SdlPlatform::startPads() {
  // No controller support (no device access, say) only means no pads.
  padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void SdlPlatform::stopPads() {
  for (SDL_GameController*& pad : pads_) {
    if (pad) SDL_GameControllerClose(pad);
    pad = nullptr;
  }
  for (SDL_GameController* pad : sparePads_) SDL_GameControllerClose(pad);
  sparePads_.clear();
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  padsStarted_ = false;
}

bool SdlPlatform::padIsOpen(SDL_JoystickID id) const {
  for (std::size_t slot = 1; slot < pads_.size(); ++slot)
    if (pads_[slot] && instanceOf(pads_[slot]) == id) return true;
  for (SDL_GameController* pad : sparePads_)
    if (instanceOf(pad) == id) return true;
  return false;
}

void SdlPlatform::padAdded(int deviceIndex) {
  // SDL announces the pads present at start-up too; one may be announced twice.
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || padIsOpen(id)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  for (std::size_t slot = 1; slot < pads_.size(); ++slot) {
    if (!pads_[slot]) {
      pads_[slot] = pad;
      return;
    }
  }
  sparePads_.push_back(pad);
}

void SdlPlatform::padRemoved(SDL_JoystickID id) {
  for (auto spare = sparePads_.begin(); spare != sparePads_.end(); ++spare) {
    if (instanceOf(*spare) == id) {
      SDL_GameControllerClose(*spare);
      sparePads_.erase(spare);
      return;
    }
  }
  for (std::size_t slot = 1; slot < pads_.size(); ++slot) {
    if (pads_[slot] && instanceOf(pads_[slot]) == id) {
      SDL_GameControllerClose(pads_[slot]);
      pads_[slot] = nullptr;
      if (!sparePads_.empty()) {
        pads_[slot] = sparePads_.front();
        sparePads_.erase(sparePads_.begin());
      }
      return;
    }
  }
}

PadState SdlPlatform::padState(int slot) const {
  if (slot < 1 || slot >= int(pads_.size()) || !pads_[std::size_t(slot)]) return {};
  SDL_GameController* pad = pads_[std::size_t(slot)];
  struct ButtonBit {
    SDL_GameControllerButton button;
    unsigned bit;
  };
  static constexpr ButtonBit buttonBits[] = {
      {SDL_CONTROLLER_BUTTON_A, padButtonA},
      {SDL_CONTROLLER_BUTTON_B, padButtonB},
      {SDL_CONTROLLER_BUTTON_START, padButtonStart},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, padButtonUp},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, padButtonDown},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, padButtonLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, padButtonRight},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, padButtonLeftShoulder},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, padButtonRightShoulder},
  };
  PadState state;
  state.connected = true;
  for (const ButtonBit& b : buttonBits)
    if (SDL_GameControllerGetButton(pad, b.button)) state.buttons |= b.bit;
  state.stickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  state.stickY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  state.trigger = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  return state;
}

}  // namespace kivora

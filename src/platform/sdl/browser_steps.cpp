#ifdef __EMSCRIPTEN__
#include "platform/sdl/browser_steps.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <array>

#include "platform/sdl/key_codes.h"
#include "platform/sdl/step_gate.h"

namespace kivora {

namespace {

struct Steps {
  std::function<bool()> frame;
  std::function<int()> finish;
  StepGate gate;
};

// Game frames run, the milliseconds spent in them and the time of the first, read by
// the browser benchmark.
// JavaScript inside: clang-format would break it.
// clang-format off
EM_JS(void, countFrame, (double ms), {
  Module['kivoraFrames'] = (Module['kivoraFrames'] | 0) + 1;
  Module['kivoraStepMs'] = (Module['kivoraStepMs'] || 0) + ms;
  if (!Module['kivoraFirstFrame']) Module['kivoraFirstFrame'] = performance.now();
});
// clang-format on

// JavaScript inside: clang-format would break it.
// clang-format off
EM_JS(void, tellPageEnded, (int exitCode), {
  if (Module['kivoraEnded']) Module['kivoraEnded'](exitCode);
});
// clang-format on

EM_BOOL animationStep(double now, void* data) {
  auto* steps = static_cast<Steps*>(data);
  if (!steps->gate.due(now)) return EM_TRUE;
  double begun = emscripten_get_now();
  bool more = steps->frame();
  countFrame(emscripten_get_now() - begun);
  if (more) return EM_TRUE;
  int exitCode = steps->finish();
  delete steps;
  tellPageEnded(exitCode);
  return EM_FALSE;
}

// The first scancode whose key the game reads as `code`, for each code.
const std::array<SDL_Scancode, 256>& scancodeOfCode() {
  static const std::array<SDL_Scancode, 256> table = [] {
    std::array<SDL_Scancode, 256> made{};
    for (int s = SDL_NUM_SCANCODES - 1; s > 0; --s) {
      int code = windowsKeyCode(s, SDL_GetKeyFromScancode(SDL_Scancode(s)), true);
      if (code > 0 && code < 256) made[std::size_t(code)] = SDL_Scancode(s);
    }
    return made;
  }();
  return table;
}

}  // namespace

// A key pressed or let go by the page (its touch controls, the phone's keyboard),
// by the game's key code: it joins SDL's queue as the keyboard's keys do, so the
// game, a recording and its replay see a key. 0 when no key gives the code.
extern "C" EMSCRIPTEN_KEEPALIVE int kivora_page_key(int code, int down) {
  if (code <= 0 || code > 255) return 0;
  SDL_Scancode scancode = scancodeOfCode()[std::size_t(code)];
  if (scancode == SDL_SCANCODE_UNKNOWN) return 0;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  event.key.keysym.mod = KMOD_NUM;  // as the table above was made
  return SDL_PushEvent(&event) == 1 ? 1 : 0;
}

void runBrowserSteps(std::function<bool()> frame, std::function<int()> finish) {
  emscripten_request_animation_frame_loop(animationStep, new Steps{std::move(frame), std::move(finish), {}});
}

}  // namespace kivora
#endif

#ifdef __EMSCRIPTEN__
#include "platform/sdl/browser_steps.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/sdl/step_gate.h"

namespace kivora {

namespace {

struct Steps {
  std::function<bool()> frame;
  std::function<int()> finish;
  StepGate gate;
};

// Game frames run and the time of the first, read by the browser benchmark.
// JavaScript inside: clang-format would break it.
// clang-format off
EM_JS(void, countFrame, (), {
  Module['kivoraFrames'] = (Module['kivoraFrames'] | 0) + 1;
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
  bool more = steps->frame();
  countFrame();
  if (more) return EM_TRUE;
  int exitCode = steps->finish();
  delete steps;
  tellPageEnded(exitCode);
  return EM_FALSE;
}

}  // namespace

void runBrowserSteps(std::function<bool()> frame, std::function<int()> finish) {
  emscripten_request_animation_frame_loop(animationStep, new Steps{std::move(frame), std::move(finish), {}});
}

}  // namespace kivora
#endif

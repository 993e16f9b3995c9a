#include "platform/sdl/step_gate.h"

namespace kivora {

bool StepGate::due(double now) {
  if (!started_ || now < start_) {
    // The first step, or a clock that went back: a schedule from now.
    started_ = true;
    start_ = now;
    frame_ = 0;
    return true;
  }
  double next = start_ + double(frame_ + 1) * period;
  if (now < next - early) return false;
  // A frame late (a hidden tab, a slow machine): start again from now, never catch up.
  if (now >= next + period) {
    start_ = now;
    frame_ = 0;
    return true;
  }
  ++frame_;
  return true;
}

}  // namespace kivora

// Holds a game driven by the browser's animation steps at 60 frames a second.
// Screens refresh at 60, 75, 120 or 144 Hz and every timer of the game counts
// frames, so a step that comes before the next frame is due runs none.
// Pure arithmetic on the step times, so it can be checked without a browser.
#pragma once

namespace kivora {

class StepGate {
 public:
  // now: the animation step's time in milliseconds. True when a game frame is due.
  bool due(double now);

 private:
  // Frame n is due at start_ + n * period, a little early allowed for the jitter of the steps.
  static constexpr double period = 1000.0 / 60.0;
  static constexpr double early = period / 4;
  bool started_ = false;
  double start_ = 0;
  long long frame_ = 0;
};

}  // namespace kivora

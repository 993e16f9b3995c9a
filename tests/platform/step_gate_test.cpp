#include "platform/sdl/step_gate.h"

#include <gtest/gtest.h>

namespace kivora {
namespace {

// Game frames run in `seconds` of animation steps at `hz`, the steps jittered by +-0.3 ms.
int framesRun(double hz, int seconds, double firstStep = 1000) {
  StepGate gate;
  int frames = 0;
  int steps = int(hz * seconds);
  for (int i = 0; i < steps; ++i) {
    double jitter = (i % 3 - 1) * 0.3;
    if (gate.due(firstStep + i * 1000.0 / hz + jitter)) ++frames;
  }
  return frames;
}

TEST(StepGate, SixtyGameFramesASecondAtAnyRefreshRateOfSixtyOrMore) {
  struct Case {
    double hz;
    int low, high;
  };
  // Over ten seconds: 600 frames, give or take the one at the edge.
  for (Case c : {Case{60, 599, 600}, Case{59.94, 598, 600}, Case{75, 599, 601}, Case{120, 599, 601},
                 Case{144, 599, 601}, Case{240, 599, 601}}) {
    int frames = framesRun(c.hz, 10);
    EXPECT_GE(frames, c.low) << c.hz << " Hz";
    EXPECT_LE(frames, c.high) << c.hz << " Hz";
  }
}

TEST(StepGate, StepsBetweenGameFramesFollowTheScreenRate) {
  struct Case {
    double hz;
    int fewest, most;  // screen steps from one game frame to the next
  };
  for (Case c : {Case{60, 1, 1}, Case{120, 2, 2}, Case{144, 2, 3}, Case{165, 2, 3}, Case{240, 3, 5}}) {
    StepGate gate;
    int last = -1;
    for (int i = 0; i < 2000; ++i) {
      if (!gate.due(i * 1000.0 / c.hz)) continue;
      if (last >= 0) {
        EXPECT_GE(i - last, c.fewest) << c.hz << " Hz, step " << i;
        EXPECT_LE(i - last, c.most) << c.hz << " Hz, step " << i;
      }
      last = i;
    }
  }
}

TEST(StepGate, SlowScreenRunsAFrameEveryStepAndALateStepRestartsTheSchedule) {
  EXPECT_EQ(framesRun(30, 10), 300);  // a machine that cannot keep up plays slower, never skips
  StepGate gate;
  EXPECT_TRUE(gate.due(0));
  EXPECT_FALSE(gate.due(10));  // before frame 1 (due at 16.7) less the jitter allowance
  EXPECT_TRUE(gate.due(13));
  EXPECT_TRUE(gate.due(500));  // a hidden tab: one frame, no catching up ...
  EXPECT_FALSE(gate.due(505));
  EXPECT_TRUE(gate.due(516.7));  // ... and the next one a frame later
}

}  // namespace
}  // namespace kivora

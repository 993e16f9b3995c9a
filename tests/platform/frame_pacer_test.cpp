#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kivora {
namespace {

// Runs `frames` frames of `work` ms each and returns the clock afterwards.
std::uint64_t runFrames(FramePacer& pacer, std::uint64_t now, int frames, std::uint64_t work) {
  for (int i = 0; i < frames; ++i) {
    now += work;
    now += pacer.afterPresent(now);
  }
  return now;
}

TEST(FramePacer, TimerKeepsSixtyFramesASecondWithoutDrift) {
  FramePacer pacer;
  pacer.start(1000, 60, false);
  EXPECT_EQ(runFrames(pacer, 1000, 60, 3), 2000u);
  EXPECT_EQ(runFrames(pacer, 2000, 600, 9), 12000u);
}

TEST(FramePacer, LateFrameRestartsTheScheduleWithoutCatchingUp) {
  FramePacer pacer;
  pacer.start(0, 60, false);
  EXPECT_EQ(pacer.afterPresent(10), 6u);       // frame 1 due at 16
  EXPECT_EQ(pacer.afterPresent(16 + 40), 0u);  // frame 2 was due at 33: late
  EXPECT_EQ(pacer.afterPresent(56 + 2), 14u);  // due 16 after the late one, not earlier
}

TEST(FramePacer, FrameASecondEarlyRestartsTheSchedule) {
  FramePacer pacer;
  pacer.start(5000, 60, false);
  EXPECT_EQ(pacer.afterPresent(3000), 0u);   // frame 1 due at 5016, more than 1000 ms ahead
  EXPECT_EQ(pacer.afterPresent(3001), 15u);  // the schedule now runs from 3000
}

TEST(FramePacer, LauncherIsNeverPaced) {
  FramePacer pacer;
  pacer.start(0, -1, false);
  EXPECT_EQ(runFrames(pacer, 0, 100, 1), 100u);
}

TEST(FramePacer, ThreeSyncedPresentsOfSixteenMillisecondsKeepVsync) {
  FramePacer pacer;
  pacer.start(0, 60, true);
  EXPECT_TRUE(pacer.synced());
  // The first present comes after loading: a stall, which restarts the trial.
  EXPECT_EQ(pacer.afterPresent(1500), 0u);
  std::uint64_t t = 1500;
  for (std::uint64_t took : {17, 16, 17}) EXPECT_EQ(pacer.afterPresent(t += took), 0u);
  EXPECT_TRUE(pacer.confirmedSync());
  EXPECT_EQ(pacer.afterPresent(t + 40), 0u);  // the display paces from now on
  EXPECT_TRUE(pacer.synced());
}

TEST(FramePacer, PresentsThatAreNotHeldFallBackToTheTimerAfterASecond) {
  struct Display {
    const char* what;
    std::uint64_t refreshPeriodTenths;  // the display's vblank period in 0.1 ms; 0 none
    std::uint64_t work;
  };
  const Display displays[] = {
      {"no vertical sync", 0, 2},
      {"a 144 Hz display", 69, 2},
      {"a machine too slow for 60", 167, 20},
  };
  for (const Display& d : displays) {
    FramePacer pacer;
    pacer.start(0, 60, true);
    std::uint64_t tenths = 0;
    while (pacer.synced() && tenths < 20000) {
      tenths += d.work * 10;
      // A synced present returns at the next vblank.
      if (d.refreshPeriodTenths) tenths = (tenths / d.refreshPeriodTenths + 1) * d.refreshPeriodTenths;
      tenths += pacer.afterPresent(tenths / 10) * 10;
    }
    EXPECT_FALSE(pacer.synced()) << d.what;
    EXPECT_FALSE(pacer.confirmedSync()) << d.what;
    EXPECT_LE(tenths, 11000u) << d.what;  // decided within the first second or so
  }
}

}  // namespace
}  // namespace kivora

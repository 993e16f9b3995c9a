#include "platform/sdl/frame_pacer.h"

namespace kivora {

namespace {
constexpr std::uint64_t trialLength = 1000;
// A gap this long (loading, a dragged window) is no frame; the trial starts again after it.
constexpr std::uint64_t stall = 250;
}  // namespace

void FramePacer::start(std::uint64_t now, int refresh, bool trySync) {
  refresh_ = refresh;
  scheduleStart_ = trialStart_ = lastPresent_ = now;
  frame_ = 0;
  streak_ = 0;
  sleptBefore_ = false;
  if (refresh <= 0)
    mode_ = Mode::unpaced;
  else
    mode_ = trySync ? Mode::trial : Mode::timer;
}

std::uint32_t FramePacer::timerSleep(std::uint64_t now) {
  ++frame_;
  std::uint64_t due = scheduleStart_ + frame_ * 1000 / std::uint64_t(refresh_);
  // Late, or absurdly early (the clock jumped): start again from now, never catch up.
  if (now > due || due - now >= 1000) {
    scheduleStart_ = now;
    frame_ = 0;
    return 0;
  }
  return std::uint32_t(due - now);
}

std::uint32_t FramePacer::afterPresent(std::uint64_t now) {
  switch (mode_) {
    case Mode::unpaced:
    case Mode::synced:
      return 0;
    case Mode::timer:
      return timerSleep(now);
    case Mode::trial:
      break;
  }
  std::uint64_t took = now - lastPresent_;
  std::uint64_t frameMs = 1000 / std::uint64_t(refresh_);
  lastPresent_ = now;
  if (took > stall) {
    trialStart_ = now;
    streak_ = 0;
  } else if (!sleptBefore_ && took + 1 >= frameMs && took <= frameMs + 1) {
    // 16 +- 1 ms at 60 Hz, held by the display alone.
    if (++streak_ == 3) {
      mode_ = Mode::synced;
      return 0;
    }
  } else {
    streak_ = 0;
  }
  if (now - trialStart_ >= trialLength) {
    mode_ = Mode::timer;
    scheduleStart_ = now;
    frame_ = 0;
    return 0;
  }
  // A present that came back too soon is not held by the display: keep to the timer meanwhile.
  std::uint32_t sleep = took < frameMs - 1 ? std::uint32_t(frameMs - took) : 0;
  sleptBefore_ = sleep > 0;
  return sleep;
}

}  // namespace kivora

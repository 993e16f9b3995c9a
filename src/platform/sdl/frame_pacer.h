// Holds the game display at 60 frames a second: vertical sync when the
// display shows it keeps 60 Hz, else sleeping to a millisecond schedule.
// Pure arithmetic on clock readings, so it can be checked without a display.
#pragma once

#include <cstdint>

namespace kivora {

class FramePacer {
 public:
  // refresh <= 0: never wait. trySync: presents are synced to the display
  // for now and the first second decides whether that stays.
  void start(std::uint64_t now, int refresh, bool trySync);
  // Called right after a present returned; the milliseconds to sleep before the next frame.
  std::uint32_t afterPresent(std::uint64_t now);
  // Whether presents should stay synced to the display.
  bool synced() const { return mode_ == Mode::trial || mode_ == Mode::synced; }
  bool confirmedSync() const { return mode_ == Mode::synced; }

 private:
  enum class Mode { unpaced, trial, synced, timer };
  std::uint32_t timerSleep(std::uint64_t now);

  Mode mode_ = Mode::unpaced;
  int refresh_ = 0;
  // Timer schedule: frame n is due at scheduleStart_ + n * 1000 / refresh.
  std::uint64_t scheduleStart_ = 0;
  std::uint64_t frame_ = 0;
  // Sync trial.
  std::uint64_t trialStart_ = 0;
  std::uint64_t lastPresent_ = 0;
  int streak_ = 0;
  bool sleptBefore_ = false;
};

}  // namespace kivora

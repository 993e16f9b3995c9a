// The time of day a game is played at: chosen on the main menu, it picks the
// play drawing's skies and tint.
#pragma once

namespace kivora {

// None until the main menu is first built, which starts at day.
enum class TimeOfDay : int { none = 0, day = 1, evening = 2, night = 3 };

// The main menu's button steps day, evening, night and round again.
constexpr TimeOfDay nextTimeOfDay(TimeOfDay t) {
  switch (t) {
    case TimeOfDay::day:
      return TimeOfDay::evening;
    case TimeOfDay::evening:
      return TimeOfDay::night;
    default:
      return TimeOfDay::day;
  }
}

}  // namespace kivora

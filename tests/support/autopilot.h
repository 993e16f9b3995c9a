// A driver for whole-course tests: before every frame it sets the bound keys of
// each rider (and nothing else), deciding from the world it reads. It plans
// jumps and crouches a second ahead with the rules of the obstacle boxes,
// watches the tortoises and the creature at the crossings, meets the bird,
// takes the lake jump fast enough and dodges the boulders.
#pragma once

#include <array>
#include <vector>

#include "app/game.h"
#include "platform/headless/headless_platform.h"

namespace kivora::test {

struct RiderKeys {
  bool left = false, right = false, jump = false, crouch = false, speed = false;
};

class Autopilot {
 public:
  // cruiseSpeed: the speed ridden where nothing asks for another.
  Autopilot(Game& game, HeadlessPlatform& platform, float cruiseSpeed = 220);

  // Sets the keys for the next frame.
  void steer();

  void setCruiseSpeed(int playerNo, float speed) { cruise_[std::size_t(playerNo)] = speed; }

  // What the last steer() chose for a player (1 or 2).
  const RiderKeys& keys(int playerNo) const { return keys_[std::size_t(playerNo)]; }
  // How many frames ahead the last riding plan could keep a way open (0: none).
  int lastReach = 0;

 private:
  RiderKeys decide(const Player& p);
  RiderKeys ride(const Player& p);
  RiderKeys cross(const Player& p);
  void collectWorld();
  void apply(int playerNo, const RiderKeys& k);

  Game& game_;
  HeadlessPlatform& platform_;
  std::array<float, 3> cruise_{};
  std::vector<WorldObject> statics_;               // kinds 1..6, by x
  std::vector<std::vector<WorldObject>> hazards_;  // rolling rocks and boulders over the frames ahead
  int builtFor_ = -1;
  std::array<RiderKeys, 3> keys_{};
};

}  // namespace kivora::test

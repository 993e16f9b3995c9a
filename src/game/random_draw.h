// The game's random generator. It lives in the world and the play step reaches
// it through PlayContext::randomInt only; drawing, handed the const world,
// cannot draw from it. Seeded once before the main loop (a recording keeps the
// seed), so a seeded run replays the same frame for frame.
#pragma once

#include <cstdint>
#include <random>

namespace kivora {

class RandomDraw {
 public:
  void seed(std::uint32_t seed) {
    engine_.seed(seed);
    draws_ = 0;
  }
  // How many numbers the generator gave since it was seeded: with the seed, its whole state
  // (a run of one game starts from it).
  std::uint64_t draws() const { return draws_; }
  // Moves on as `count` draws would.
  void skip(std::uint64_t count) {
    engine_.discard(count);
    draws_ += count;
  }
  // Uniform, both ends included.
  int randomInt(int low, int high) {
    if (high < low) return low;
    // Multiply-and-reject over the generator's 32 bits, written out (the numbers libstdc++'s
    // uniform_int_distribution gives) so that a recording replays under any standard library.
    const std::uint32_t range = std::uint32_t(std::int64_t(high) - low + 1);  // 0: all 2^32 values
    if (range == 0) return int(next() + std::uint32_t(low));
    std::uint64_t product = std::uint64_t(next()) * range;
    if (std::uint32_t(product) < range) {
      const std::uint32_t threshold = (0u - range) % range;
      while (std::uint32_t(product) < threshold) product = std::uint64_t(next()) * range;
    }
    return int(std::int64_t(low) + std::int64_t(product >> 32));
  }

 private:
  std::uint32_t next() {
    ++draws_;
    return std::uint32_t(engine_());
  }
  std::mt19937 engine_{1};
  std::uint64_t draws_ = 0;
};

}  // namespace kivora

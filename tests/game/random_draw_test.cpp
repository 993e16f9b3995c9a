#include "game/random_draw.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <utility>
#include <vector>

namespace kivora {
namespace {

// The draw every recording depends on: these numbers must come out under any standard library.
TEST(RandomDraw, SeededSequenceIsPinned) {
  RandomDraw draw;
  draw.seed(12345);
  std::vector<int> got;
  for (int i = 0; i < 8; ++i) got.push_back(draw.randomInt(1, 100));
  got.push_back(draw.randomInt(-1000, 1000));
  got.push_back(draw.randomInt(INT_MIN, INT_MAX));
  EXPECT_EQ(got, (std::vector<int>{93, 90, 32, 14, 19, 4, 21, 83, 136, 137773602}));
}

TEST(RandomDraw, StaysInsideBothEndsAndAnEmptyRangeGivesItsLowEnd) {
  RandomDraw draw;
  draw.seed(7);
  for (int i = 0; i < 2000; ++i) {
    int v = draw.randomInt(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LE(v, 3);
  }
  EXPECT_EQ(draw.randomInt(5, 5), 5);
  EXPECT_EQ(draw.randomInt(9, 2), 9);
}

#ifdef __GLIBCXX__
// Under libstdc++ the written-out draw gives exactly the library's numbers, so recordings made
// before it replay unchanged.
TEST(RandomDraw, MatchesLibstdcxxDistribution) {
  const std::vector<std::pair<int, int>> ranges = {
      {0, 1}, {1, 6}, {-5, 5}, {0, 99}, {1, 3}, {0, 65535}, {-1000000, 1000000}, {0, INT_MAX}, {INT_MIN, INT_MAX}};
  for (auto [low, high] : ranges) {
    for (std::uint32_t seed : {1u, 42u, 4000000000u}) {
      RandomDraw draw;
      draw.seed(seed);
      std::mt19937 reference(seed);
      for (int i = 0; i < 500; ++i) {
        std::uniform_int_distribution<int> pick(low, high);
        ASSERT_EQ(draw.randomInt(low, high), pick(reference)) << low << ".." << high << " seed " << seed;
      }
    }
  }
}
#endif

}  // namespace
}  // namespace kivora

// Obstacles against the ground they stand on, measured on the pictures: the
// evening and night colours multiply an obstacle and the ground behind it
// alike, so a contrast between the two pictures is the contrast a player gets
// in the dark. Where they meet, the mean luminance of one must be at least
// 2.5 times the other's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/asset_files.h"
#include "support/test_game.h"

namespace kivora {
namespace {

constexpr double wantedRatio = 2.5;
constexpr int band = 24;  // rows either side of the meeting line that count

// Relative luminance of an sRGB colour (plain: no flare term).
double luminance(const std::uint8_t* p) {
  auto linear = [](std::uint8_t v) {
    double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

bool opaque(const test::Png& png, int x, int y) {
  return x >= 0 && y >= 0 && x < png.width && y < png.height && png.at(x, y)[3] >= 128;
}

enum class Lie { inFront, behind, againstBackdrop };

struct Meeting {
  const char* obstacle;
  int centreY;  // world y the game centres the obstacle on
  const char* ground;
  int groundTop;  // world y of the ground picture's top
  int line;       // world y where they meet: the ground's top row, or a hanging thorn's point
  Lie lie;
};

struct Means {
  double obstacle = 0, ground = 0;
  int obstaclePixels = 0, groundPixels = 0;
  double ratio() const {
    double low = std::min(obstacle, ground), high = std::max(obstacle, ground);
    return low > 0 ? high / low : 1e9;
  }
};

// The obstacle's visible pixels within `band` rows of the meeting line (those
// the ground covers do not count when the ground is drawn over it), against
// the ground's pixels in the `band` rows below the line (either side of it for
// a backdrop), across the whole ground picture, since the game lays the ground
// under obstacles wherever they stand.
Means measure(const test::Png& obstacle, const test::Png& ground, const Meeting& m) {
  Means means;
  const int obstacleTop = m.centreY - obstacle.height / 2;
  const int obstacleLeft = ground.width / 2 - obstacle.width / 2;
  for (int wy = m.line - band; wy < m.line + band; ++wy) {
    const int y = wy - obstacleTop;
    for (int x = 0; x < obstacle.width; ++x) {
      if (!opaque(obstacle, x, y)) continue;
      if (m.lie == Lie::behind && opaque(ground, obstacleLeft + x, wy - m.groundTop)) continue;
      means.obstacle += luminance(obstacle.at(x, y));
      ++means.obstaclePixels;
    }
  }
  const int from = m.lie == Lie::againstBackdrop ? m.line - band : m.line;
  for (int wy = from; wy < m.line + band; ++wy)
    for (int x = 0; x < ground.width; ++x)
      if (opaque(ground, x, wy - m.groundTop)) {
        means.ground += luminance(ground.at(x, wy - m.groundTop));
        ++means.groundPixels;
      }
  if (means.obstaclePixels) means.obstacle /= means.obstaclePixels;
  if (means.groundPixels) means.ground /= means.groundPixels;
  return means;
}

// Where every obstacle meets what it stands on: the lawn of the flat ground and
// of the hill and plateau, the cave floor, and the cave's back wall behind the
// hanging thorns' points.
const Meeting meetings[] = {
    {"rock.png", 646, "Grass.png", 640, 640, Lie::inFront},
    {"heal.png", 655, "Grass.png", 640, 640, Lie::inFront},
    {"rock2.png", 647, "Grass.png", 640, 640, Lie::inFront},
    {"log.png", 652, "Grass.png", 640, 640, Lie::inFront},
    {"boulder.png", 644, "Grass.png", 640, 640, Lie::inFront},
    {"tree.png", 456, "Grass.png", 640, 640, Lie::behind},
    {"ThornDown.png", 612, "Grass.png", 640, 640, Lie::behind},
    {"rock.png", -8166, "BigGrass.png", -8172, -8172, Lie::inFront},
    {"rock2.png", -8164, "BigGrass.png", -8172, -8172, Lie::inFront},
    {"log.png", -8160, "BigGrass.png", -8172, -8172, Lie::inFront},
    {"rock.png", 646, "cavedown.png", 600, 631, Lie::inFront},
    {"ThornDown.png", 612, "cavedown.png", 600, 631, Lie::behind},
    {"ThornUp.png", 404, "caveback.png", 366, 436, Lie::againstBackdrop},
};

TEST(NightReadability, EveryObstacleStandsOffItsGround) {
  for (int set = 1; set <= 2; ++set)
    for (const Meeting& m : meetings) {
      const std::string folder = test::buildDir() + "/data/gfx-" + std::to_string(set) + "/";
      SCOPED_TRACE("gfx-" + std::to_string(set) + ": " + m.obstacle + " on " + m.ground);
      test::Png obstacle = test::readPng(folder + m.obstacle);
      test::Png ground = test::readPng(folder + m.ground);
      ASSERT_TRUE(obstacle.ok && ground.ok) << obstacle.error << ground.error;
      Means means = measure(obstacle, ground, m);
      ASSERT_GT(means.obstaclePixels, 40) << "the obstacle hardly shows where it meets the ground";
      ASSERT_GT(means.groundPixels, 0);
      EXPECT_GE(means.ratio(), wantedRatio)
          << "mean luminance " << means.obstacle << " against " << means.ground << ": " << means.ratio() << ":1";
    }
}

test::Png filled(int width, int height, std::uint8_t grey, int opaqueFrom = 0) {
  test::Png png;
  png.ok = true;
  png.width = width;
  png.height = height;
  png.rgba.assign(std::size_t(width) * std::size_t(height) * 4, 0);
  for (int y = opaqueFrom; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &png.rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
      p[0] = p[1] = p[2] = grey, p[3] = 255;
    }
  return png;
}

// The measure itself: a grey stone on a lawn of its own value fails, a light
// one passes; a thorn that is light only where the ground hides it still fails.
TEST(NightReadability, TheMeasureSeesWhatShows) {
  const test::Png lawn = filled(64, 40, 60);
  const Meeting onLawn{"", 20, "", 10, 10, Lie::inFront};
  EXPECT_LT(measure(filled(16, 16, 60), lawn, onLawn).ratio(), 1.01);
  EXPECT_GE(measure(filled(16, 16, 160), lawn, onLawn).ratio(), wantedRatio);

  test::Png thorn = filled(16, 30, 60);
  for (int y = 20; y < 30; ++y)
    for (int x = 0; x < 16; ++x) std::fill_n(&thorn.rgba[(std::size_t(y) * 16 + std::size_t(x)) * 4], 3, 250);
  const Meeting behindLawn{"", 15, "", 20, 20, Lie::behind};  // thorn rows 0..29 = world 0..29, lawn from 20
  EXPECT_LT(measure(thorn, filled(64, 40, 60), behindLawn).ratio(), 1.01);
  EXPECT_GE(measure(thorn, filled(64, 40, 60), Meeting{"", 15, "", 20, 20, Lie::inFront}).ratio(), wantedRatio);
}

}  // namespace
}  // namespace kivora

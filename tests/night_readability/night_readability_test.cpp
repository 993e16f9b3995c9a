// Obstacles, riders and tortoises against what is around them on screen: a
// real frame of each place of the course in the dark, drawn by the software
// renderer with the game's pictures and colours, is drawn again without one
// kind's pictures; the pixels that change are that kind's, and the ring 3 to
// 10 px around them is what a player reads its outline against. At night the
// mean linear luminance of one must be at least 2.5 times the other's. The
// evening's last row has the night's colour but its own sky, whose glow a
// rider on the plateau still meets: there 1.4 times (the pictures of before
// came down to 1.01).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench_world.h"

namespace kivora {
namespace {

constexpr double wantedRatio = 2.5;
constexpr double wantedInTheEvening = 1.4;
constexpr int width = 1024, height = 768;
constexpr int ringFrom = 3, ringTo = 10;  // px from the nearest drawn pixel
constexpr int fewestPixels = 60;          // less than this of a kind is not measured

// Relative luminance of an sRGB colour (plain: no flare term).
double luminance(std::uint32_t argb) {
  auto linear = [](std::uint32_t v) {
    double c = double(v & 0xff) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(argb >> 16) + 0.7152 * linear(argb >> 8) + 0.0722 * linear(argb);
}

struct Means {
  double drawn = 0, ring = 0;
  int drawnPixels = 0, ringPixels = 0;
  double ratio() const {
    double low = std::min(drawn, ring), high = std::max(drawn, ring);
    return low > 0 ? high / low : 1e9;
  }
};

// The kind's pixels are those that differ between the two frames; the ring,
// the other pixels of the frame with them whose distance to the nearest of
// them is ringFrom..ringTo.
Means measure(const std::vector<std::uint32_t>& with, const std::vector<std::uint32_t>& without, int w, int h) {
  const int far = ringTo + 1;
  std::vector<bool> drawn(with.size());
  for (std::size_t i = 0; i < with.size(); ++i) drawn[i] = (with[i] & 0xffffff) != (without[i] & 0xffffff);
  // Distance along each column to the nearest drawn pixel (capped), then the
  // exact distance over the neighbouring columns.
  std::vector<int> column(with.size(), far);
  for (int x = 0; x < w; ++x) {
    int last = -far;
    for (int y = 0; y < h; ++y) {
      if (drawn[std::size_t(y * w + x)]) last = y;
      column[std::size_t(y * w + x)] = std::min(far, y - last);
    }
    last = h + far;
    for (int y = h - 1; y >= 0; --y) {
      if (drawn[std::size_t(y * w + x)]) last = y;
      int& c = column[std::size_t(y * w + x)];
      c = std::min(c, last - y);
    }
  }
  Means m;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t i = std::size_t(y * w + x);
      if (drawn[i]) {
        m.drawn += luminance(with[i]);
        ++m.drawnPixels;
        continue;
      }
      int best = far * far;
      for (int dx = -ringTo; dx <= ringTo; ++dx) {
        if (x + dx < 0 || x + dx >= w) continue;
        const int c = column[i + std::size_t(dx)];
        best = std::min(best, dx * dx + c * c);
      }
      if (best >= ringFrom * ringFrom && best <= ringTo * ringTo) {
        m.ring += luminance(with[i]);
        ++m.ringPixels;
      }
    }
  if (m.drawnPixels) m.drawn /= m.drawnPixels;
  if (m.ringPixels) m.ring /= m.ringPixels;
  return m;
}

struct Kind {
  const char* name;
  std::vector<Pic> pictures;
};

// The rolling rocks are drawn with the rock's picture, and count with the rocks.
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = {
      {"rock", {Pic::rock}},
      {"flat rock", {Pic::heal}},
      {"high flat rock", {Pic::rock2}},
      {"log", {Pic::log}},
      {"tree", {Pic::tree}},
      {"boulder", {Pic::boulder}},
      {"hanging thorn", {Pic::thornUp}},
      {"ground thorn", {Pic::thornDown}},
      {"tortoise", {Pic::tortoise}},
      {"rider",
       {Pic::plr, Pic::plrJump, Pic::plrCrouch, Pic::plrGrimace, Pic::plrGrimace2, Pic::plrSmile, Pic::plrFallen,
        Pic::wheel, Pic::severedLeg, Pic::foreLegJump}},
  };
  return all;
}

// One set's game on the SDL software renderer, no window.
class Frames {
 public:
  explicit Frames(int set) {
    platform_ = bench::makeDummySdl(dir_.root());
    if (!platform_) return;
    game_ = std::make_unique<Game>(*platform_);
    game_->frame.gfxSet = set;
    if (!bench::startUnpaced(*game_, error_)) game_.reset();
  }
  bool ok() const { return game_ != nullptr; }
  // A boulder on its way out fades; nobody needs to read it then, and it is taken away.
  void dropFadingBoulders() {
    game_->world.worldObjects.removeIf([](const WorldObject& o) { return o.kind == kindBoulder && o.fade > 0; });
  }
  const std::string& error() const { return error_; }

  // One rider held at the place while hazards gather, in the dark: at night,
  // or in the evening's last row.
  void goTo(const bench::Place& place, TimeOfDay time) {
    game_->frame.paused = false;
    bench::beginPlay(*game_, 1, time);
    bench::holdStill(*game_, place, 300);
    game_->world.duskStep = 17;
  }

  // The frame as drawn, without the pictures given.
  std::vector<std::uint32_t> frame(const std::vector<Pic>& hidden = {}) {
    Assets kept = game_->assets;
    for (Pic p : hidden) game_->assets.pictures[std::size_t(p)] = -1;  // draws nothing
    platform_->setClearColor(0, 0, 0);
    platform_->clearFrame();
    game_->frame.paused = true;  // drawn, neither presented nor cleared
    showPlayFrame(*game_);
    game_->assets = kept;
    return readBackBuffer(*platform_);
  }

 private:
  bench::DataDir dir_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Game> game_;
  std::string error_;
};

// The busiest place of each level (on the hill a little before it, where a flat
// rock would lie under the rider), and where the flat rocks and ground thorns
// stand in the open.
std::vector<bench::Place> places() {
  std::vector<bench::Place> all;
  for (bench::Place p : bench::busyPlaces()) {
    if (p.level == 4) p.x -= 300;
    all.push_back(p);
  }
  all.push_back({"level2 thorns", 2, float(levelBase(2)) + 5500, flatGroundY, 0});
  all.push_back({"plateau stones", 5, float(levelBase(5)) + 1600, highGroundY, highViewY});
  all.push_back({"boulder field's end", 7, float(levelBase(7)) + 10200, flatGroundY, 0});
  return all;
}

TEST(NightReadability, EveryKindStandsOffItsSurroundings) {
  for (int set = 1; set <= 2; ++set) {
    Frames frames(set);
    ASSERT_TRUE(frames.ok()) << frames.error();
    std::set<std::string> measured;
    for (TimeOfDay time : {TimeOfDay::night, TimeOfDay::evening})
      for (const bench::Place& place : places()) {
        frames.goTo(place, time);
        for (const Kind& kind : kinds()) {
          if (kind.pictures[0] == Pic::boulder) frames.dropFadingBoulders();
          const Means m = measure(frames.frame(), frames.frame(kind.pictures), width, height);
          if (m.drawnPixels < fewestPixels) continue;
          measured.insert(kind.name);
          const std::string where = "gfx-" + std::to_string(set) + (time == TimeOfDay::night ? " night " : " evening ") +
                                    place.name + ": " + kind.name;
          std::printf("%-40s %5.2f:1  (%.4f in %d px against %.4f)\n", where.c_str(), m.ratio(), m.drawn,
                      m.drawnPixels, m.ring);
          EXPECT_GE(m.ratio(), time == TimeOfDay::night ? wantedRatio : wantedInTheEvening) << where << ": mean luminance " << m.drawn << " against " << m.ring;
        }
      }
    for (const Kind& kind : kinds()) EXPECT_TRUE(measured.count(kind.name)) << kind.name << " met nowhere in set " << set;
  }
}

// The measure itself, on small frames: a grey patch on a field of its own value
// fails, a light one passes, and the ring stays 3..10 px away from the patch.
TEST(NightReadability, TheMeasureSeesWhatShows) {
  const int w = 64, h = 64;
  auto field = [&](std::uint32_t background, std::uint32_t patch) {
    std::vector<std::uint32_t> f(std::size_t(w * h), background);
    for (int y = 28; y < 36; ++y)
      for (int x = 28; x < 36; ++x) f[std::size_t(y * w + x)] = patch;
    return f;
  };
  const std::vector<std::uint32_t> empty = field(0xff3c3c3c, 0xff3c3c3c);
  EXPECT_LT(measure(field(0xff3c3c3c, 0xff3d3d3d), empty, w, h).ratio(), 1.05);
  const Means light = measure(field(0xff3c3c3c, 0xffa0a0a0), empty, w, h);
  EXPECT_GE(light.ratio(), wantedRatio);
  EXPECT_EQ(light.drawnPixels, 64);
  // Around an 8 x 8 square: the 28 x 28 square less its four rounded corners (31 pixels
  // each farther than 10 px) and less the 12 x 12 square within 2 px of it.
  EXPECT_EQ(light.ringPixels, 28 * 28 - 4 * 31 - 12 * 12);
  // Light pixels 1..2 px away are not in the ring; light ones 3 px away are.
  std::vector<std::uint32_t> near = field(0xff3c3c3c, 0xffa0a0a0), nearEmpty = empty;
  for (int y = 28; y < 36; ++y) near[std::size_t(y * w + 37)] = nearEmpty[std::size_t(y * w + 37)] = 0xffffffff;
  EXPECT_DOUBLE_EQ(measure(near, nearEmpty, w, h).ring, light.ring);
  for (int y = 28; y < 36; ++y) near[std::size_t(y * w + 38)] = nearEmpty[std::size_t(y * w + 38)] = 0xffffffff;
  EXPECT_GT(measure(near, nearEmpty, w, h).ring, light.ring);
}

}  // namespace
}  // namespace kivora

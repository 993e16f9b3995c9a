// Where generated pictures meet: tiles laid beside themselves must join without
// a visible line, and the cave floor's top edge must be where the wheels roll.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "asset_files.h"
#include "game/stage_sections.h"
#include "render/play_drawing.h"
#include "support/test_game.h"

namespace kivora {
namespace {

std::string picturePath(int set, const std::string& file) {
  return test::buildDir() + "/data/gfx-" + std::to_string(set) + "/" + file;
}

// Colour and coverage of a pixel as it shows: the colour is weighted by alpha,
// so the colour of a transparent pixel never counts.
int difference(const test::Png& one, int x1, int y1, const test::Png& other, int x2, int y2) {
  const std::uint8_t* a = one.at(x1, y1);
  const std::uint8_t* b = other.at(x2, y2);
  int sum = std::abs(int(a[3]) - int(b[3]));
  for (int c = 0; c < 3; ++c) sum += std::abs(int(a[c]) * a[3] / 255 - int(b[c]) * b[3] / 255);
  return sum;
}
int difference(const test::Png& png, int x1, int y1, int x2, int y2) { return difference(png, x1, y1, png, x2, y2); }

// Rows (down to world row `lastRow`) where column `leftLast` of `left` and
// column `rightFirst` of `right`, meeting with their tops at the given heights,
// differ clearly more than each picture does three pixels inside. Three pixels
// span one block of the pixel-art set, so a block's own edge is never taken
// for a seam.
int joinLines(const test::Png& left, int leftLast, int leftTop, const test::Png& right, int rightFirst, int rightTop,
              int lastRow = INT_MAX - 1) {
  const int from = std::max(leftTop, rightTop);
  const int to = std::min({leftTop + left.height, rightTop + right.height, lastRow + 1});
  int seams = 0;
  for (int y = from; y < to; ++y) {
    const int l = y - leftTop, r = y - rightTop;
    const int join = difference(left, leftLast, l, right, rightFirst, r);
    const int inside =
        (difference(left, leftLast - 3, l, leftLast, l) + difference(right, rightFirst, r, rightFirst + 3, r)) / 2;
    if (join - inside > 24) ++seams;
  }
  return seams;
}
// A picture laid beside itself `step` pixels apart.
int seamLines(const test::Png& png, int step) { return joinLines(png, step - 1, 0, png, 0, 0); }

test::Png turned(const test::Png& png) {
  test::Png out = png;
  out.width = png.height;
  out.height = png.width;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      std::copy_n(png.at(y, x), 4, &out.rgba[(std::size_t(y) * std::size_t(out.width) + std::size_t(x)) * 4]);
  return out;
}

struct LaidPicture {
  const char* file;
  int step;         // how far apart the game lays it: its width, less any overlap
  bool alsoUpDown;  // tiled down the screen too
};

// The pictures the game lays beside themselves, and how: the ground rows, the
// hilltop's slope pieces (1018 apart, 6 px overlap), the forest canopy, the
// cave pieces and the scenery bands (the menus' backing covers the screen in one piece).
const LaidPicture laidPictures[] = {
    {"Grass.png", 1024, false},  {"BigGrass.png", 1018, false}, {"treeline.png", 1024, false},
    {"caveup.png", 1024, false}, {"cavedown.png", 1024, false}, {"caveback.png", 1024, false},
    {"Scen1.png", 1024, false},  {"Scen2.png", 1024, false},
};

TEST(WorldJoins, PicturesLaidBesideThemselvesShowNoSeam) {
  for (int set = 1; set <= 2; ++set)
    for (const LaidPicture& laid : laidPictures) {
      SCOPED_TRACE("gfx-" + std::to_string(set) + "/" + laid.file);
      test::Png png = test::readPng(picturePath(set, laid.file));
      ASSERT_TRUE(png.ok) << png.error;
      ASSERT_LE(laid.step, png.width);
      // Fewer than three rows out of line: a pebble's rim, never a line down the join.
      EXPECT_LT(seamLines(png, laid.step), 3) << "a visible line where the picture meets itself";
      if (laid.alsoUpDown) {
        EXPECT_LT(seamLines(turned(png), png.height), 3) << "a visible line across the join";
      }
    }
}

struct Join {
  const char* left;
  int leftTop;
  const char* right;
  int rightTop;
  // Where a picture is laid over another rather than beside it: the columns that
  // meet (-1: the left picture's last) and the last world row that must match.
  int leftLast = -1, rightFirst = 0, lastRow = INT_MAX - 1;
};

// Different pictures the game lays edge to edge, with the world heights of
// their tops: the canopy's ends, the lake's banks between the grass rows and
// the grass before the uphill's first piece. Then the mud pit's lips, laid over
// the hilltop, which carry its lawn on down to the lawn's lower edge at world
// -8136 (the hilltop's pieces are laid every 1018 px from L5, the pit at
// L5 + 10500, its lips' outer columns 15 and 524).
const Join joins[] = {
    {"TreeStart.png", 0, "treeline.png", 0},
    {"treeline.png", 0, "TreeEnd.png", 0},
    {"Grass.png", 640, "lakeside1.png", 611},
    {"lakeside1.png", 611, "lakeside2.png", 611},
    {"lakeside2.png", 611, "Grass.png", 640},
    {"Grass.png", 640, "Changer1.png", 643},
    {"BigGrass.png", -8172, "deepmud.png", -8169, (10500 + 15) % 1018 - 1, 15, -8136},
    {"deepmud.png", -8169, "BigGrass.png", -8172, 524, (10500 + 525) % 1018, -8136},
};

TEST(WorldJoins, DifferentPicturesLaidEdgeToEdgeMeetWithoutAStep) {
  for (int set = 1; set <= 2; ++set)
    for (const Join& join : joins) {
      SCOPED_TRACE("gfx-" + std::to_string(set) + ": " + join.left + " | " + join.right);
      test::Png left = test::readPng(picturePath(set, join.left));
      test::Png right = test::readPng(picturePath(set, join.right));
      ASSERT_TRUE(left.ok && right.ok) << left.error << right.error;
      const int leftLast = join.leftLast < 0 ? left.width - 1 : join.leftLast;
      EXPECT_LT(joinLines(left, leftLast, join.leftTop, right, join.rightFirst, join.rightTop, join.lastRow), 3);
    }
}

bool lawnColoured(const std::uint8_t* p) { return p[3] >= 128 && p[1] > p[0] + 16 && p[1] > p[2] + 16; }
bool waterColoured(const std::uint8_t* p) { return p[3] >= 128 && p[2] > p[0] + 30 && p[2] >= p[1]; }

// The crossing's near bank (mud.png's first 64 columns, its lawn from picture row
// 12 = world 646): in every row the lawn ends where the bank's face begins, and
// no water shows above the lawn's top.
TEST(WorldJoins, TheCrossingsNearBankEndsAtItsFace) {
  for (int set = 1; set <= 2; ++set) {
    SCOPED_TRACE("gfx-" + std::to_string(set));
    test::Png mud = test::readPng(picturePath(set, "mud.png"));
    ASSERT_TRUE(mud.ok) << mud.error;
    int jutting = 0, water = 0;
    for (int y = 0; y < 40; ++y) {
      bool faceMet = false;
      for (int x = 0; x + 1 < 64; ++x) {
        const std::uint8_t* p = mud.at(x, y);
        if (y < 12 && waterColoured(p)) ++water;
        if (y < 12 || p[3] < 128) continue;
        // Two lawn pixels in a row: a lone blend of soil and water is no lawn.
        if (!lawnColoured(p))
          faceMet = true;
        else if (faceMet && lawnColoured(mud.at(x + 1, y)))
          ++jutting;
      }
    }
    EXPECT_EQ(jutting, 0) << "lawn pixels past the bank's face";
    EXPECT_EQ(water, 0) << "water above the lawn's top";
  }
}

// The check itself: a tile whose outline runs down its left side (as the forest
// canopy's did) is a seam; the same tile drawn on past its side is not.
TEST(WorldJoins, AnOutlineDownTheTilesSideIsASeam) {
  test::Png tile;
  tile.ok = true;
  tile.width = 64;
  tile.height = 40;
  tile.rgba.assign(64 * 40 * 4, 0);
  auto paint = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::uint8_t* p = &tile.rgba[(std::size_t(y) * 64 + std::size_t(x)) * 4];
    p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
  };
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 64; ++x) paint(x, y, 47, 106, 42);  // leaves
  EXPECT_EQ(seamLines(tile, 64), 0);
  for (int y = 0; y < 30; ++y) paint(0, y, 58, 34, 18), paint(1, y, 58, 34, 18);  // outline on the side
  EXPECT_GE(seamLines(tile, 64), 3);
}

// The wheel's lowest opaque row below its centre, from the picture itself.
int wheelReach(int set) {
  test::Png wheel = test::readPng(picturePath(set, "wheel.png"));
  EXPECT_TRUE(wheel.ok) << wheel.error;
  for (int y = wheel.height - 1; y >= 0; --y)
    for (int x = 0; x < wheel.width; ++x)
      if (wheel.at(x, y)[3] >= 128) return y + 1 - wheel.height / 2;
  return 0;
}

TEST(WorldJoins, CaveFloorTopEdgeIsWhereTheWheelsRoll) {
  for (int set = 1; set <= 2; ++set) {
    SCOPED_TRACE("picture set " + std::to_string(set));
    test::TestGame t(true);
    t.game.frame.gfxSet = set;
    t.start();
    Game& game = t.game;
    game.menu.playerCount = 1;
    game.menu.timeOfDay = TimeOfDay::day;
    game.frame.gameMode = modePlaying;
    Player& p = game.world.players.append();
    p.playerNo = 1;
    p.stage = stageCave;
    p.lives = 5;
    p.x = float(levelBase(9)) + 500;
    p.y = 540;
    p.camera.x = p.x - 200;
    PlayContext play = playContext(game);
    runFinish(play, p);  // the cave's own riding height

    t.platform.clearEvents();
    showPlayFrame(game);
    std::vector<Event> wheels = t.platform.draws("wheel.png");
    std::vector<Event> floors = t.platform.draws("cavedown.png");
    ASSERT_EQ(wheels.size(), 1u);
    ASSERT_FALSE(floors.empty());
    const float contact = wheels[0].y + float(wheelReach(set));

    test::Png floor = test::readPng(picturePath(set, "cavedown.png"));
    ASSERT_TRUE(floor.ok) << floor.error;
    int highest = floor.height, lowest = -1;
    for (int x = 0; x < floor.width; ++x) {
      int top = 0;
      while (top < floor.height && floor.at(x, top)[3] < 128) ++top;
      highest = std::min(highest, top);
      lowest = std::max(lowest, top);
    }
    // Within a few pixels everywhere: wheels neither sink into the floor nor float over it.
    EXPECT_NEAR(floors[0].y + float(highest), contact, 3.0f);
    EXPECT_NEAR(floors[0].y + float(lowest), contact, 3.0f);
  }
}

}  // namespace
}  // namespace kivora

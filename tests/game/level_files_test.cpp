#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include "play_fixture.h"

namespace kivora {
namespace {

using test::PlayFixture;
using Cells = std::map<std::pair<int, int>, std::int32_t>;  // (row, column) -> value

// The bytes of a level file: 10 rows of 51 little-endian ints.
std::vector<char> levelBytes(const Cells& cells) {
  std::vector<char> bytes;
  for (int row = 1; row <= 10; ++row)
    for (int column = 0; column <= 50; ++column) {
      auto it = cells.find({row, column});
      std::uint32_t v = std::uint32_t(it == cells.end() ? 0 : it->second);
      for (int b = 0; b < 4; ++b) bytes.push_back(char((v >> (8 * b)) & 0xff));
    }
  return bytes;
}

void writeLevel(PlayFixture& f, int level, const std::vector<char>& bytes) {
  std::ofstream out(f.t.dir.data() / ("level" + std::to_string(level) + ".map"), std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

struct Built {
  ObjectKind kind;
  float x, y;
  int column;
};

// The world objects right after the new game, before anything moves.
std::vector<Built> buildFrom(PlayFixture& f) {
  f.t.start();
  f.t.platform.recording = false;
  f.game.menu.playerCount = 1;
  f.game.frame.gameMode = modePlaying;
  f.world.newGame = true;
  f.t.frames(1);
  std::vector<Built> out;
  for (const WorldObject& o : f.world.worldObjects)
    if (o.kind != kindRollingRock && o.kind != kindBoulder) out.push_back({o.kind, o.x, o.y, o.column});
  return out;
}

TEST(LevelFiles, ValuesBecomeObjectsAtTheLevelsPlaceAndHeight) {
  struct Case {
    const char* name;
    int level, row, column;
    std::int32_t value;
    bool made;
    float x, y;
  } cases[] = {
      {"tree in level 3", 3, 3, 1, 100, true, levelBase(3) + 100.0f, 456},
      {"zero is an empty slot", 3, 3, 2, 0, false, 0, 0},
      {"negative is an empty slot", 1, 1, 5, -40, false, 0, 0},
      {"column 0 is never an object", 2, 1, 0, 500, false, 0, 0},
      {"rock on the hill", 4, 1, 1, 3580, true, levelBase(4) + 3580.0f, 646 - 1000},
      {"rock before the hill lies lower", 4, 1, 1, 100, true, levelBase(4) + 100.0f, 646 + 740},
      {"log on the high ground", 5, 4, 50, 700, true, levelBase(5) + 700.0f, 652 - 8811},
      {"flat rock on the downhill", 6, 2, 7, 2048, true, levelBase(6) + 2048.0f, 657 + 16 - (8811 - 500)},
      {"thorn keeps y 0", 9, 5, 3, 10, true, levelBase(9) + 10.0f, 0},
      {"kind 10 is kept", 1, 10, 1, 77, true, 77, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayFixture f;
    writeLevel(f, c.level, levelBytes({{{c.row, c.column}, c.value}}));
    std::vector<Built> built = buildFrom(f);
    ASSERT_EQ(built.size(), c.made ? 1u : 0u);
    if (!c.made) continue;
    EXPECT_EQ(built[0].kind, ObjectKind(c.row));  // the row is the kind
    EXPECT_EQ(built[0].column, c.column);
    EXPECT_FLOAT_EQ(built[0].x, c.x);
    EXPECT_FLOAT_EQ(built[0].y, c.y);
  }
}

// List order is level, then kind, then column, whatever the order in the file.
TEST(LevelFiles, ObjectsAreListedByLevelKindAndColumn) {
  PlayFixture f;
  writeLevel(f, 2, levelBytes({{{1, 9}, 50}, {{1, 2}, 900}}));
  writeLevel(f, 1, levelBytes({{{4, 1}, 300}, {{3, 50}, 200}}));
  std::vector<Built> built = buildFrom(f);
  ASSERT_EQ(built.size(), 4u);
  EXPECT_EQ(built[0].kind, kindTree);
  EXPECT_EQ(built[1].kind, kindLog);
  EXPECT_FLOAT_EQ(built[2].x, 16384 + 900);
  EXPECT_FLOAT_EQ(built[3].x, 16384 + 50);
}

TEST(LevelFiles, IdenticalFilesGiveThePatternOneLevelApart) {
  PlayFixture f;
  Cells cells{{{1, 1}, 500}, {{3, 4}, 2000}, {{6, 50}, 9000}};
  writeLevel(f, 1, levelBytes(cells));
  writeLevel(f, 2, levelBytes(cells));
  std::vector<Built> built = buildFrom(f);
  ASSERT_EQ(built.size(), 6u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(built[i + 3].kind, built[i].kind);
    EXPECT_FLOAT_EQ(built[i + 3].x - built[i].x, 16384);
    EXPECT_FLOAT_EQ(built[i + 3].y, built[i].y);
  }
}

// A short file ends in empty slots (a cut value keeps the bytes it has);
// bytes past the tenth row are never read.
TEST(LevelFiles, ShortAndLongFiles) {
  PlayFixture f;
  std::vector<char> shortFile = levelBytes({{{1, 1}, 100}, {{1, 2}, 65536 + 400}, {{1, 3}, 500}});
  shortFile.resize(4 * 2 + 2);  // row 1: column 0, 1, and half of column 2
  writeLevel(f, 1, shortFile);
  std::vector<char> longFile = levelBytes({{{2, 1}, 100}});
  for (int i = 0; i < 51 * 4; ++i) longFile.push_back(char(1));
  writeLevel(f, 2, longFile);
  std::vector<Built> built = buildFrom(f);
  ASSERT_EQ(built.size(), 3u);
  EXPECT_FLOAT_EQ(built[0].x, 100);
  EXPECT_FLOAT_EQ(built[1].x, 400);  // the missing high bytes read as zero
  EXPECT_FLOAT_EQ(built[2].x, 16384 + 100);
  EXPECT_EQ(built[2].kind, kindFlatRock);
}

// A damaged value far out of range makes a far-away object, not a fault.
TEST(LevelFiles, HugeValueStaysFarAway) {
  PlayFixture f;
  writeLevel(f, 9, levelBytes({{{1, 1}, 2147483647}}));
  std::vector<Built> built = buildFrom(f);
  ASSERT_EQ(built.size(), 1u);
  EXPECT_GT(built[0].x, 2.1e9f);
  EXPECT_TRUE(f.t.frames(20));
  EXPECT_EQ(f.rider().crash.state, crashRiding);
}

TEST(LevelFiles, NoFilesStillPlays) {
  PlayFixture f;
  EXPECT_TRUE(buildFrom(f).empty());
  EXPECT_TRUE(f.t.frames(300));
  EXPECT_EQ(f.game.frame.gameMode, modePlaying);
  EXPECT_FLOAT_EQ(f.rider().x, 200 + 6 * 301);
}

}  // namespace
}  // namespace kivora

namespace kivora {
namespace {

// A level file that cannot be read still plays as an empty level, but not
// silently: one line each, naming the real file; readable ones say nothing.
TEST(LevelFiles, AMissingOrUnreadableFileIsToldOnceByItsRealPath) {
  PlayFixture f;
  for (int level = 1; level <= 9; ++level) writeLevel(f, level, levelBytes({{{1, 1}, 100}}));
  std::filesystem::remove(f.t.dir.data() / "level3.map");
  std::filesystem::remove(f.t.dir.data() / "level7.map");
  std::filesystem::create_directory(f.t.dir.data() / "level7.map");
  testing::internal::CaptureStderr();
  std::vector<Built> built = buildFrom(f);
  std::string said = testing::internal::GetCapturedStderr();
  for (int level = 1; level <= 9; ++level) {
    std::string path = (f.t.dir.data() / ("level" + std::to_string(level) + ".map")).string();
    std::size_t lines = 0;
    for (std::size_t at = said.find(path + " "); at != std::string::npos; at = said.find(path + " ", at + 1)) ++lines;
    EXPECT_EQ(lines, level == 3 || level == 7 ? 1u : 0u) << "level " << level << ": " << said;
  }
  EXPECT_EQ(built.size(), 7u);
}

}  // namespace
}  // namespace kivora

// The level generator and the course checker, run as the build runs them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/test_game.h"

namespace kivora::test {
namespace {

namespace fs = std::filesystem;

// Holds the result of one tool run. `status` stays -1 if the pipe cannot be opened or the tool did
// not exit normally, and `output` holds stdout and stderr merged.
struct ToolRun {
  int status = -1;
  std::string output;
};

// Runs a tool from the build's tools/levels folder through the shell. The tool path is quoted so a
// build directory with spaces still works, and 2>&1 makes error messages part of `output`.
ToolRun runTool(const std::string& tool, const std::string& args) {
  ToolRun r;
  std::string command = "\"" + buildDir() + "/tools/levels/" + tool + "\" " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) r.output += buf;
  int raw = pclose(pipe);
  // A tool killed by a signal has no exit code, so it is reported as -1, which every status check
  // treats as a failure.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

std::string quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

// Nine sources: the given level gets `text`, the others are empty.
void writeSources(const fs::path& folder, int level, const std::string& text) {
  fs::create_directories(folder);
  // All nine files are written, the empty ones included, so each tool run sees a complete set of
  // sources.
  for (int n = 1; n <= 9; ++n)
    std::ofstream(folder / ("level" + std::to_string(n) + ".txt")) << (n == level ? text : "");
}

TEST(CourseCheck, TheRealCourseCanBeRiddenAtEverySpeed) {
  ToolRun r = runTool("kivora_coursecheck", quoted(fs::path(buildDir()) / "data"));
  EXPECT_EQ(r.status, 0) << r.output;
  for (int level = 1; level <= 9; ++level)
    EXPECT_NE(r.output.find("level " + std::to_string(level) + ":"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("course at speed 120"), std::string::npos);
  EXPECT_NE(r.output.find("course at speed 220"), std::string::npos);
  // A "note:" line marks an obstacle that can hurt nobody, and the real course must contain none.
  EXPECT_EQ(r.output.find("note:"), std::string::npos) << "an obstacle that can hurt nobody:\n" << r.output;
  std::printf("%s", r.output.c_str());
}

TEST(CourseCheck, GeneratedFilesHoldTheSourcesInTheirRows) {
  TempDir dir;
  writeSources(dir.path / "src", 2, "# a comment line\n\nlog 900  # why\nrock 100\nrock 300\nthornup 7\n");
  ToolRun gen = runTool("kivora_levelgen", quoted(dir.path / "src") + " " + quoted(dir.path / "out"));
  ASSERT_EQ(gen.status, 0) << gen.output;
  std::ifstream in(dir.path / "out" / "level2.map", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 2040 bytes is 10 rows of 51 four-byte values: 51 × 4 × 10.
  ASSERT_EQ(bytes.size(), 2040u);
  auto value = [&](int row, int column) {
    // Rows are counted from 1 and column 0 is the row header. For example, row 4 column 1 starts
    // at byte ((3 × 51) + 1) × 4 = 616, read as a little-endian int.
    std::size_t at = std::size_t(((row - 1) * 51 + column) * 4);
    return int(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8 | std::uint8_t(bytes[at + 2]) << 16 |
               std::uint8_t(bytes[at + 3]) << 24);
  };
  EXPECT_EQ(value(1, 0), 0);  // the row header stays empty
  EXPECT_EQ(value(1, 1), 100);
  EXPECT_EQ(value(1, 2), 300);
  EXPECT_EQ(value(1, 3), 0);
  // The log came first in the source yet sits in row 4, so rows follow the obstacle kind rather
  // than line order. The trailing "# why" and the blank line leave no trace.
  EXPECT_EQ(value(4, 1), 900);
  EXPECT_EQ(value(5, 1), 7);
  // Row 3 got no source line and stays zero.
  EXPECT_EQ(value(3, 1), 0);
}

TEST(CourseCheck, BadSourcesFailNamingFileAndLine) {
  std::string fiftyOne;
  for (int i = 1; i <= 51; ++i) fiftyOne += "rock " + std::to_string(i * 10) + "\n";
  const struct {
    std::string text, expected;
  } cases[] = {
      {"rock 100\nrok 200\n", "level4.txt:2: unknown obstacle 'rok'"},
      {"tree\n", "level4.txt:1: 'tree' needs a distance"},
      {"log -5\n", "level4.txt:1: distance '-5'"},
      {"log 0\n", "level4.txt:1: distance '0'"},
      {"log 12x\n", "level4.txt:1: distance '12x'"},
      {"log 400 500\n", "level4.txt:1: unexpected '500'"},
      {fiftyOne, "level4.txt:51: more than 50 of kind 'rock'"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    writeSources(dir.path / "src", 4, c.text);
    ToolRun gen = runTool("kivora_levelgen", quoted(dir.path / "src") + " " + quoted(dir.path / "out"));
    EXPECT_NE(gen.status, 0) << c.text;
    EXPECT_NE(gen.output.find(c.expected), std::string::npos) << gen.output;
    // A rejected source must also leave no partial map behind.
    EXPECT_FALSE(fs::exists(dir.path / "out" / "level4.map")) << "a bad source must not leave a level file";
  }
}

TEST(CourseCheck, FindsPlacesThatCannotBePassed) {
  const struct {
    int level;
    std::string text, expected;
  } cases[] = {
      // The branch comes while the rider is still jumping the rock.
      {1, "rock 3000\ntree 3040\n", "no way through at speed"},
      // Two rocks too far apart for one jump, too close for two.
      {2, "rock 3000\nrock 3125\n", "no way through at speed"},
      // The view stops at the water and the keys with it.
      {3, "rock 700\n", "lies in the first crossing"},
      {5, "rock 10500\n", "lies in the bird's approach"},
      // Past the foot of the downhill the slope formula buries level 6's objects.
      {6, "log 19500\n", "note: log at level 6 + 19500"},
      // Thorns on flat ground pass over the rider's head: a note, not a failure.
      {1, "thornup 3000\n", "note: thornup at level 1 + 3000"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    writeSources(dir.path / "src", c.level, c.text);
    ASSERT_EQ(runTool("kivora_levelgen", quoted(dir.path / "src") + " " + quoted(dir.path / "out")).status, 0);
    ToolRun r = runTool("kivora_coursecheck", quoted(dir.path / "out"));
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.text << "\n" << r.output;
    // The tool must fail exactly when the expected text is not a note. `rfind(.., 0) != 0` is true
    // when the text does not start with "note".
    EXPECT_EQ(r.status != 0, c.expected.rfind("note", 0) != 0) << r.output;
  }
}

TEST(CourseCheck, MissingOrShortLevelFileIsAnError) {
  TempDir dir;
  writeSources(dir.path / "src", 1, "rock 900\n");
  ASSERT_EQ(runTool("kivora_levelgen", quoted(dir.path / "src") + " " + quoted(dir.path / "out")).status, 0);
  // Level 5 is cut short and level 7 removed. Only the short file's name is required in the
  // output.
  fs::resize_file(dir.path / "out" / "level5.map", 100);
  fs::remove(dir.path / "out" / "level7.map");
  ToolRun r = runTool("kivora_coursecheck", quoted(dir.path / "out"));
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("level5.map"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace kivora::test

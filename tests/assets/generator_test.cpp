// Runs the generator on small fixtures: what it does with a missing or
// mis-sized source, and with a world picture that is not drawn yet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "asset_files.h"
#include "support/test_game.h"

#ifdef KIVORA_ASSETGEN
namespace kivora {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

std::string square(int w, int h) {
  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\" viewBox=\"0 0 " << w
    << " " << h << "\"><circle cx=\"" << w / 2 << "\" cy=\"" << h / 2 << "\" r=\"" << w / 3
    << "\" fill=\"#c08040\"/></svg>";
  return s.str();
}

struct Outcome {
  int status;
  std::string output;
};

Outcome generate(const fs::path& root) {
  std::string log = (root / "log.txt").string();
  std::string command = std::string("'") + KIVORA_ASSETGEN + "' '" + (root / "assets").string() + "' '" +
                        (root / "data").string() + "' >'" + log + "' 2>&1";
  int status = std::system(command.c_str());
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  return {status, text.str()};
}

std::string line(const char* file, int w, int h, const char* background) {
  return std::string(file) + "\t" + std::to_string(w) + "\t" + std::to_string(h) + "\t0\t0\t1\t" + background +
         "\tsets\ta test picture of the fixture\n";
}

struct Fixture {
  test::TempDir dir;
  fs::path assets() const { return dir.path / "assets"; }
  Fixture() { write(assets() / "sounds" / "tick.txt", "length 0.05\ntone sine 0 0.05 440 440 1 0.001 10\n"); }
};

TEST(Generator, WritesBothSetsWithTheKeyColourExact) {
  Fixture f;
  write(f.assets() / "manifest-ui.tsv", line("ball.png", 30, 24, "green") + line("shade.png", 26, 25, "alpha"));
  write(f.assets() / "svg" / "ball.svg", square(30, 24));
  write(f.assets() / "svg" / "shade.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"26\" height=\"25\"><rect width=\"26\" "
        "height=\"25\" fill=\"#140c08\"/></svg>");
  Outcome run = generate(f.dir.path);
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* set : {"gfx-1", "gfx-2"}) {
    test::Png png = test::readPng((f.dir.path / "data" / set / "ball.png").string());
    ASSERT_TRUE(png.ok) << png.error;
    EXPECT_EQ(png.width, 30);
    EXPECT_EQ(png.height, 24);
    const std::uint8_t* corner = png.at(0, 0);
    EXPECT_TRUE(corner[0] == 0 && corner[1] == 255 && corner[2] == 0) << set;
    const std::uint8_t* middle = png.at(15, 12);
    EXPECT_FALSE(middle[0] == 0 && middle[1] == 255 && middle[2] == 0) << set;
  }
  // A full shade whose size is not a multiple of 3 stays solid to its last pixel in the pixel set.
  test::Png shade = test::readPng((f.dir.path / "data" / "gfx-2" / "shade.png").string());
  ASSERT_TRUE(shade.ok) << shade.error;
  for (int y = 0; y < 25; ++y)
    for (int x : {0, 24, 25}) EXPECT_EQ(shade.at(x, y)[3], 255) << x << "," << y;
  test::Wave tick = test::readWave((f.dir.path / "data" / "sfx" / "tick.wav").string());
  EXPECT_TRUE(tick.ok) << tick.error;
}

TEST(Generator, FailsNamingTheFileWhenASourceIsMissingOrMisSized) {
  struct Case {
    const char* svgSize;  // nullptr: no SVG at all
    const char* expected;
  };
  for (Case c : {Case{nullptr, "ball.svg"}, Case{"40x24", "ball.svg: is 40 x 24, the manifest says 30 x 24"}}) {
    Fixture f;
    write(f.assets() / "manifest-ui.tsv", line("ball.png", 30, 24, "alpha"));
    if (c.svgSize) write(f.assets() / "svg" / "ball.svg", square(40, 24));
    Outcome run = generate(f.dir.path);
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
  }
}

// Set 2's picture `name` (w x h) generated from an svg whose root carries `request`.
test::Png setTwoPicture(const std::string& name, int w, int h, const std::string& request, const std::string& shapes) {
  Fixture f;
  write(f.assets() / "manifest-ui.tsv", line((name + ".png").c_str(), w, h, "alpha"));
  write(f.assets() / "svg" / (name + ".svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
                                                  "\" height=\"" + std::to_string(h) + "\"" + request + ">" + shapes +
                                                  "</svg>");
  Outcome run = generate(f.dir.path);
  EXPECT_EQ(run.status, 0) << run.output;
  return test::readPng((f.dir.path / "data" / "gfx-2" / (name + ".png")).string());
}

// A picture laid 2 rows off the grass's rows of blocks asks for a first row of
// blocks 2 tall; without the request the first block mixes in the third row.
TEST(Generator, SetTwoStartsItsRowsOfBlocksWhereTheSvgAsks) {
  for (const char* request : {" data-first-block-rows=\"2\"", ""}) {
    test::Png bands = setTwoPicture("bands", 9, 8, request,
                                    "<rect width=\"9\" height=\"2\" fill=\"#c83228\"/>"
                                    "<rect y=\"2\" width=\"9\" height=\"6\" fill=\"#2c5296\"/>");
    ASSERT_TRUE(bands.ok) << bands.error;
    const bool asked = *request != '\0';
    const std::uint8_t* red = bands.at(4, 0);
    const std::uint8_t* third = bands.at(4, 2);
    EXPECT_EQ(red[0] == third[0] && red[1] == third[1] && red[2] == third[2], !asked) << request;
  }
}

// A picture the game turns keeps its own pixels in set 2, only its colours go to
// the palette: a one-pixel line stays one pixel wide instead of a 3-pixel block.
TEST(Generator, SetTwoKeepsAPictureAtFullSizeWhenTheSvgAsks) {
  for (const char* request : {" data-palette-only=\"1\"", ""}) {
    test::Png turned = setTwoPicture("turned", 9, 9, request,
                                     "<rect width=\"9\" height=\"9\" fill=\"#fafafa\"/>"
                                     "<rect x=\"4\" width=\"1\" height=\"9\" fill=\"#141414\"/>");
    ASSERT_TRUE(turned.ok) << turned.error;
    const bool asked = *request != '\0';
    const std::uint8_t* line = turned.at(4, 4);
    const std::uint8_t* beside = turned.at(3, 4);
    EXPECT_EQ(line[0] < 40 && beside[0] > 200, asked) << request;
    if (asked) {
      EXPECT_EQ(int(beside[0]), 255) << "the palette's white";
    }
  }
}

TEST(Generator, SkipsAWorldPictureNotDrawnYetButBuildsTheRest) {
  Fixture f;
  write(f.assets() / "manifest-ui.tsv", line("ball.png", 30, 24, "alpha"));
  write(f.assets() / "manifest-world.tsv", line("rock.png", 40, 36, "white"));
  write(f.assets() / "svg" / "ball.svg", square(30, 24));
  Outcome run = generate(f.dir.path);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("rock.svg does not exist yet"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::exists(f.dir.path / "data" / "gfx-1" / "ball.png"));
  EXPECT_FALSE(fs::exists(f.dir.path / "data" / "gfx-1" / "rock.png"));
}

// A glyph file with every printable ASCII character as one dot, then `extra`.
std::string glyphFile(const std::string& extra, char leaveOut = 0) {
  std::string text = "# fixture\n== U+20\n";
  for (char c = 33; c <= 126; ++c)
    if (c != leaveOut) text += std::string("== ") + c + "\n.#.\n";
  return text + extra;
}

TEST(Generator, FontFromTheGlyphFileOrAnErrorNamingTheLine) {
  struct Case {
    std::string glyphs;
    const char* expected;  // nullptr: builds
  };
  const Case cases[] = {
      {glyphFile("== U+C4 A :dots\n== :dots\n#...#\n"), "glyphs.txt:191: ':dots' is not drawn above this line"},
      {glyphFile("== U+C5\n.........#\n"), "glyphs.txt:192: a glyph is at most 8 x 8"},
      {glyphFile("", '~'), "character 126 is not drawn"},
      {glyphFile("== :dots\n#...#\n== U+C4 A :dots\n"), nullptr},
  };
  for (const Case& c : cases) {
    Fixture f;
    write(f.assets() / "manifest-ui.tsv", "font.png\t160\t160\t10\t10\t256\talpha\tsets\tthe font of the fixture\n");
    write(f.assets() / "font" / "glyphs.txt", c.glyphs);
    Outcome run = generate(f.dir.path);
    if (c.expected) {
      EXPECT_NE(run.status, 0) << run.output;
      EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
      continue;
    }
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* set : {"gfx-1", "gfx-2"}) {
      test::Png font = test::readPng((f.dir.path / "data" / set / "font.png").string());
      ASSERT_TRUE(font.ok) << font.error;
      // Cell 0xC4 - 32 = 164 (row 10, column 4): A's dot and the two marks, drawn from 1,1 and ringed in dark.
      auto at = [&](int x, int y) { return font.at(40 + x, 100 + y); };
      for (int x : {1, 2, 5}) {
        EXPECT_EQ(at(x, 1)[0], 255) << set << " x " << x;
        EXPECT_EQ(at(x, 1)[3], 255) << set << " x " << x;
      }
      for (auto [x, y] : {std::pair{0, 0}, {3, 1}, {6, 2}}) {
        EXPECT_EQ(at(x, y)[3], 255) << set << " " << x << "," << y;
        EXPECT_LT(at(x, y)[0], 64) << set << " " << x << "," << y;
      }
      EXPECT_EQ(at(8, 8)[3], 0);  // nothing away from the strokes
    }
  }
}

}  // namespace
}  // namespace kivora
#endif

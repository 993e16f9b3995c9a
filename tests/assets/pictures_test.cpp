#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "asset_files.h"
#include "core/assets.h"
#include "support/test_game.h"

namespace kivora {
namespace {

namespace fs = std::filesystem;

std::string dataDir() { return test::buildDir() + "/data"; }

bool isKeyed(const std::string& background) { return background != "alpha"; }

void keyOf(const std::string& background, int rgb[3]) {
  rgb[0] = rgb[1] = rgb[2] = 0;
  if (background == "white") rgb[0] = rgb[1] = rgb[2] = 255;
  if (background == "green") rgb[1] = 255;
}

// The folders one manifest line is written to.
std::vector<std::string> foldersOf(const test::ManifestLine& m) {
  if (m.fields[7] == "gfx") return {"gfx"};
  if (m.fields[7] == "set1") return {"gfx-1"};
  return {"gfx-1", "gfx-2"};
}

bool sourceExists(const test::ManifestLine& m) {
  if (m.file() == "font.png") return true;  // drawn by the generator itself
  std::string svg = m.file().substr(0, m.file().size() - 4) + ".svg";
  return fs::exists(test::sourceDir() + "/assets/svg/" + (m.fields[7] == "gfx" ? "gfx/" : "") + svg);
}

TEST(Manifests, LinesAreWellFormedAndUnique) {
  std::vector<test::ManifestLine> lines = test::readManifests();
  ASSERT_FALSE(lines.empty());
  std::set<std::string> seen;
  const std::set<std::string> backgrounds = {"alpha", "white", "green", "black"};
  const std::set<std::string> folders = {"sets", "set1", "gfx"};
  for (const auto& m : lines) {
    SCOPED_TRACE(m.manifest + ":" + std::to_string(m.line));
    ASSERT_EQ(m.fields.size(), 9u);
    EXPECT_TRUE(seen.insert(m.fields[7] + "/" + m.file()).second) << m.file() << " listed twice";
    int w = m.number(1), h = m.number(2), cw = m.number(3), ch = m.number(4), cells = m.number(5);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    if (cw == 0 && ch == 0) {
      EXPECT_EQ(cells, 1);
    } else {
      ASSERT_GT(cw, 0);
      ASSERT_GT(ch, 0);
      EXPECT_EQ(w % cw, 0) << m.file();
      EXPECT_EQ(h % ch, 0) << m.file();
      EXPECT_GE((w / cw) * (h / ch), cells) << m.file();
    }
    EXPECT_TRUE(backgrounds.count(m.fields[6])) << m.fields[6];
    EXPECT_TRUE(folders.count(m.fields[7])) << m.fields[7];
    EXPECT_GE(m.fields[8].size(), 10u) << m.file() << ": say where the size comes from";
  }
}

// The cell layouts the game cuts must be the ones the pictures hold.
TEST(Manifests, ListEveryPictureTheGameLoadsWithItsCells) {
  std::map<std::string, test::ManifestLine> byName;
  for (const auto& m : test::readManifests()) byName.emplace(m.file(), m);
  bool worldListed = fs::exists(test::sourceDir() + "/assets/manifest-world.tsv");
  for (const PictureEntry& e : pictureTable()) {
    auto found = byName.find(e.file);
    if (found == byName.end()) {
      // The world pictures are listed by their own manifest; only its absence excuses them.
      EXPECT_FALSE(worldListed) << e.file << " is not in any manifest";
      continue;
    }
    const test::ManifestLine& m = found->second;
    EXPECT_EQ(m.fields[7], "sets") << e.file;
    if (e.cellWidth > 0) {
      EXPECT_EQ(m.number(3), e.cellWidth) << e.file;
      EXPECT_EQ(m.number(4), e.cellHeight) << e.file;
      EXPECT_GE(m.number(5), e.cellCount) << e.file;
    }
    // Group 9 is loaded with the green key; a picture without alpha there must be green-keyed.
    if (e.group == 9) {
      EXPECT_EQ(m.fields[6], "green") << e.file;
    }
  }
  for (const char* name : {"loading.png", "fps.png"}) {
    ASSERT_TRUE(byName.count(name)) << name;
    EXPECT_EQ(byName.at(name).fields[7], "set1");
  }
  for (const char* name : {"back.png", "rungame.png", "api1.png", "api.png", "gfx1.png", "gfx.png", "exit.png"}) {
    ASSERT_TRUE(byName.count(name)) << name;
    EXPECT_EQ(byName.at(name).fields[7], "gfx");
  }
  EXPECT_EQ(byName.at("api.png").number(3), 381);
  EXPECT_EQ(byName.at("api.png").number(5), 2);
  EXPECT_EQ(byName.at("gfx.png").number(3), 314);
  EXPECT_EQ(byName.at("gfx.png").number(5), 2);
}

// Every generated picture: its size, its alpha channel or its exact key colour
// without a fringe of near-key pixels, and a real pixel-art second set.
TEST(GeneratedPictures, MatchTheirManifestLines) {
  int checked = 0;
  for (const auto& m : test::readManifests()) {
    if (!sourceExists(m)) continue;  // a world picture still being drawn
    for (const std::string& folder : foldersOf(m)) {
      std::string path = dataDir() + "/" + folder + "/" + m.file();
      SCOPED_TRACE(path);
      test::Png png = test::readPng(path);
      ASSERT_TRUE(png.ok) << png.error;
      ++checked;
      EXPECT_EQ(png.width, m.number(1));
      EXPECT_EQ(png.height, m.number(2));
      if (!isKeyed(m.fields[6])) {
        EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_RGBA);
        continue;
      }
      EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_RGB);
      EXPECT_FALSE(png.hasTrns);
      int key[3];
      keyOf(m.fields[6], key);
      int fringe = 0;
      for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) {
          const std::uint8_t* p = png.at(x, y);
          int d = std::abs(p[0] - key[0]) + std::abs(p[1] - key[1]) + std::abs(p[2] - key[2]);
          if (d > 0 && d < 60) ++fringe;
        }
      EXPECT_EQ(fringe, 0) << "pixels close to the key colour would show as a fringe";
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(GeneratedPictures, ColourKeyedButtonsHaveTheKeyInTheirCorners) {
  for (const char* name : {"m_start.png", "m_hiscores.png", "m_keys.png", "m_exit.png", "m_done.png"})
    for (const char* set : {"gfx-1", "gfx-2"}) {
      test::Png png = test::readPng(dataDir() + "/" + set + "/" + name);
      ASSERT_TRUE(png.ok) << png.error;
      for (auto [x, y] : {std::pair{0, 0}, {png.width - 1, 0}, {0, png.height - 1}, {png.width - 1, png.height - 1}}) {
        const std::uint8_t* p = png.at(x, y);
        EXPECT_TRUE(p[0] == 0 && p[1] == 255 && p[2] == 0) << set << "/" << name << " corner " << x << "," << y;
      }
    }
}

TEST(GeneratedPictures, SetTwoIsAFewColouredRedrawingOfSetOne) {
  for (const auto& m : test::readManifests()) {
    if (m.fields[7] != "sets" || m.file() == "font.png" || !sourceExists(m)) continue;
    SCOPED_TRACE(m.file());
    test::Png one = test::readPng(dataDir() + "/gfx-1/" + m.file());
    test::Png two = test::readPng(dataDir() + "/gfx-2/" + m.file());
    ASSERT_TRUE(one.ok && two.ok);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < two.rgba.size(); i += 4)
      if (two.rgba[i + 3] > 0)
        colours.insert(std::uint32_t(two.rgba[i]) << 16 | std::uint32_t(two.rgba[i + 1]) << 8 | two.rgba[i + 2]);
    EXPECT_LE(colours.size(), 32u) << "set 2 keeps to its small palette";
    if (m.number(1) * m.number(2) > 64 * 64 && colours.size() > 1) {
      EXPECT_NE(one.rgba, two.rgba) << "set 2 must look different";
    }
  }
}

// The game draws the font with an alpha test and tints it: glyphs are fully opaque
// or clear, a light stroke that takes the tint ringed by a dark outline that keeps
// it readable on any background; every character a name or a key name can hold
// has one.
TEST(GeneratedPictures, FontCellsAreOutlinedWhiteGlyphs) {
  for (const char* set : {"gfx-1", "gfx-2"}) {
    SCOPED_TRACE(set);
    test::Png font = test::readPng(dataDir() + "/" + set + "/font.png");
    ASSERT_TRUE(font.ok) << font.error;
    ASSERT_EQ(font.width, 160);
    ASSERT_EQ(font.height, 160);
    auto stroke = [&](int x, int y) {
      const std::uint8_t* p = font.at(x, y);
      return p[3] == 255 && p[0] >= 150 && p[1] >= 150 && p[2] >= 150;
    };
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 160; ++x) {
        const std::uint8_t* p = font.at(x, y);
        ASSERT_TRUE(p[3] == 0 || p[3] == 255) << "grey alpha at " << x << "," << y;
        if (p[3] == 255 && !stroke(x, y)) {
          ASSERT_TRUE(p[0] < 64 && p[1] < 64 && p[2] < 64) << "neither stroke nor outline at " << x << "," << y;
        }
        if (!stroke(x, y)) continue;
        // The outline must close around the stroke inside the cell, or a neighbour's cell
        // or the background would touch the letter.
        ASSERT_TRUE(x % 10 != 0 && x % 10 != 9 && y % 10 != 0 && y % 10 != 9)
            << "stroke on the cell edge at " << x << "," << y;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            ASSERT_EQ(font.at(x + dx, y + dy)[3], 255) << "stroke at " << x << "," << y << " without outline";
      }
    auto inked = [&](int code) {
      int n = code - 32, count = 0;
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) count += stroke((n % 16) * 10 + x, (n / 16) * 10 + y);
      return count;
    };
    EXPECT_EQ(inked(' '), 0);
    for (int code = 33; code <= 126; ++code) EXPECT_GT(inked(code), 0) << "character " << code;
    for (int code : {0xC5, 0xC4, 0xD6, 0xBD, 0xA8}) EXPECT_GT(inked(code), 0) << "character " << code;
    // Letters that differ only by their marks must not come out the same.
    auto strokes = [&](int code) {
      int n = code - 32;
      std::vector<bool> lit;
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) lit.push_back(stroke((n % 16) * 10 + x, (n / 16) * 10 + y));
      return lit;
    };
    EXPECT_NE(strokes('A'), strokes(0xC4));
    EXPECT_NE(strokes(0xC4), strokes(0xC5));
    EXPECT_NE(strokes('O'), strokes(0xD6));
  }
}

}  // namespace
}  // namespace kivora

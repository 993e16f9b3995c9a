/*
 * Tests the two text routines on a headless platform that records each draw of the font picture.
 * The checks cover where glyphs land, which cell each character uses, and which colour is left set
 * afterwards. The fixture loads the font with fake picture sizes, and each test reads the recorded
 * draws back by picture name.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include "game/world.h"
#include "support/test_game.h"

namespace kivora {
namespace {

struct TextFixture : ::testing::Test {
  test::TempDir dir;
  HeadlessPlatform platform{dir.path.string()};
  int font = -1;
  void SetUp() override {
    platform.fakePictureSizes = true;
    font = platform.loadPictureCells("data\\gfx-1\\font.png", 10, 10, 0, 256, 1);
  }
};

TEST_F(TextFixture, PlacementTruncatesAndAdvancesTenPixels) {
  struct Case {
    float x, y;
    float firstX, firstY;
  };
  const Case cases[] = {{100.5f, 7.9f, 111, 7}, {100.4f, 7.0f, 110, 7}, {-10, 2, 1, 2}, {0, -0.5f, 10, 0}};
  for (const Case& c : cases) {
    // Clears the recorded events so that `draws` holds only this case's two glyphs. Without it the
    // size check would fail from the second case on.
    platform.clearEvents();
    drawFontText(platform, font, c.x, c.y, "AB");
    auto glyphs = platform.draws("font.png");
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].x, c.firstX) << c.x;
    EXPECT_EQ(glyphs[0].y, c.firstY) << c.y;
    EXPECT_EQ(glyphs[1].x, c.firstX + 10);
    // A glyph's cell is its character code minus 32, so 'A' uses cell 33.
    EXPECT_EQ(glyphs[0].cell, 'A' - 32);
  }
}

TEST_F(TextFixture, SpaceIsCellZeroLowCharactersAreSkippedButAdvance) {
  // The string is built with an explicit length of 4 so the \x01 byte is kept. With x 0 the glyphs
  // go 'a' at 10, space at 20 as cell 0, and \x01 at 30 is not drawn but still advances, so 'z'
  // lands at 40.
  drawFontText(platform, font, 0, 0, std::string("a \x01z", 4));
  auto glyphs = platform.draws("font.png");
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[1].cell, 0);
  EXPECT_EQ(glyphs[2].x, 40);
  EXPECT_EQ(glyphs[2].cell, 'z' - 32);
}

TEST_F(TextFixture, LatinOneCharactersUseTheirCells) {
  // Bytes above 127 map to cells by the same minus-32 rule as plain letters.
  drawFontText(platform, font, 0, 0, "\xC5\xC4\xD6");
  auto glyphs = platform.draws("font.png");
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[0].cell, 0xC5 - 32);
  EXPECT_EQ(glyphs[2].cell, 0xD6 - 32);
}

TEST_F(TextFixture, ColourIsWhiteAfterEitherRoutineEvenForEmptyText) {
  // A non-white colour is set first, so the white found afterwards must come from the empty call
  // itself.
  platform.setColor(10, 20, 30);
  drawFontText(platform, font, 0, 0, "");
  EXPECT_EQ(platform.state().r, 255);
  EXPECT_EQ(platform.state().g, 255);
  TextLabel label;
  label.x = 5;
  label.text = "X";
  label.r = 255;
  label.g = 0;
  label.b = 0;
  drawLabel(platform, font, label);
  auto glyphs = platform.draws("font.png");
  ASSERT_EQ(glyphs.size(), 1u);
  // The glyph was drawn in the label's own red, and its x of 15 is the label's 5 plus the 10-pixel
  // offset already seen for x 0. White is restored after the draw.
  EXPECT_EQ(glyphs[0].state.g, 0);
  EXPECT_EQ(glyphs[0].x, 15);
  EXPECT_EQ(platform.state().g, 255);
  EXPECT_EQ(platform.state().b, 255);
}

}  // namespace
}  // namespace kivora

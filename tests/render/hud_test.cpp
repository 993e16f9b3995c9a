/*
 * Checks the heads-up display: the pure hudLines text formatting, and where each rider's speed and
 * score lines, translucent strip, life icons, help picture, level banner and view divider land in
 * a drawn frame. A single player uses the full screen. With two players, player 1 sits in the top
 * half and player 2 in the bottom, so their expected y values differ by 384. Each drawing test
 * clears the players, sets playerCount, adds a rider through the fixture and reads back the
 * recorded events.
 */
#include "game/views.h"
#include "render_fixture.h"

namespace kivora::test {
namespace {

class HudTest : public RenderTest {};

TEST(HudLines, SpeedAndScoreRoundAsTheGameDoes) {
  struct Case {
    float speed, score;
    const char *speedText, *scoreText;
  };
  // The score rounds half up (1234.5 to 1235, 0.5 to 1, 99999.5 to 100000). The displayed speed is
  // 10 at 120, 80 at 220, 9 at 118, and 0 at both 117 and 0.
  const Case cases[] = {{120, 1234.5f, "Speed: 10", "Score: 1235"},
                        {220, 1234.49f, "Speed: 80", "Score: 1234"},
                        {118, 0, "Speed: 9", "Score: 0"},
                        {117, 0.5f, "Speed: 0", "Score: 1"},
                        {0, 99999.5f, "Speed: 0", "Score: 100000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    const HudLines lines = hudLines(HudReading{c.speed, c.score}, 1, false);
    EXPECT_EQ(lines.speed.text, c.speedText);
    EXPECT_EQ(lines.score.text, c.scoreText);
  }
}

TEST_F(HudTest, EachViewDrawsItsRidersLinesInGreenInItsHalf) {
  struct Case {
    int players, playerNo;
    float speedY, scoreY;
  };
  // Speed and score lines sit 16 px apart: 700/716 in a full screen or the bottom view, and
  // 316/332 in the top view, which is 384 higher.
  for (const Case& c : {Case{1, 1, 700, 716}, Case{2, 1, 316, 332}, Case{2, 2, 700, 716}}) {
    SCOPED_TRACE(c.players * 10 + c.playerNo);
    world.players.clear();
    game.menu.playerCount = c.players;
    addPlayer(c.playerNo, 1000).speed = 220;
    draw();
    std::vector<float> lineYs;
    for (const Event& e : draws("font.png")) {
      if (e.x != 12) continue;  // each line's first character
      lineYs.push_back(e.y);
      EXPECT_EQ(e.state.g, 255);
      // Green means g is 255 with both r and b at zero.
      EXPECT_EQ(e.state.r + e.state.b, 0);
    }
    EXPECT_EQ(lineYs, (std::vector<float>{c.speedY, c.scoreY}));
  }
}

TEST_F(HudTest, StripAndLifeIconsSitInThePlayersHalf) {
  struct Case {
    int players, playerNo, lives;
    float stripY, livesY;
  };
  // The lives 0 and -1 cases expect no icons, so their livesY of 0 is never compared.
  for (const Case& c : {Case{1, 1, 5, 695, 730}, Case{2, 1, 3, 311, 346}, Case{2, 2, 1, 695, 730},
                        Case{1, 1, 0, 695, 0}, Case{1, 1, -1, 695, 0}}) {
    SCOPED_TRACE(c.playerNo * 10 + c.lives);
    world.players.clear();
    game.menu.playerCount = c.players;
    addPlayer(c.playerNo, 1000).lives = c.lives;
    draw();
    auto strip = draws("slab.png");
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_FLOAT_EQ(strip[0].y, c.stripY);
    EXPECT_FLOAT_EQ(strip[0].state.alpha, 0.5f);
    EXPECT_EQ(strip[0].state.blend, BlendMode::alphaBlend);
    auto icons = draws("smlwhl.png");
    // Negative lives clamp to zero icons. Icons step 22 px right from x 8, so the fifth icon sits
    // at 96.
    ASSERT_EQ(icons.size(), std::size_t(std::max(0, c.lives)));
    for (std::size_t i = 0; i < icons.size(); ++i) {
      EXPECT_FLOAT_EQ(icons[i].x, 8 + 22 * float(i));
      EXPECT_FLOAT_EQ(icons[i].y, c.livesY);
      EXPECT_EQ(icons[i].state.blend, BlendMode::maskBlend);
    }
  }
}

// The strip's plank is laid in from the left and ends 10 px past the longer of
// the two lines and the row of lives, whichever reaches further, so the ground
// line shows beside it.
TEST_F(HudTest, TheStripsPlankEndsPastTheLongerLineOrTheLives) {
  struct Case {
    float score;
    int lives;
    float end;
  };
  // Reading the slab width from the platform keeps the expected plank ends independent of the
  // picture's size.
  const int width = t.platform.pictureWidth(game.assets[Pic::slab]);
  Player& p = addPlayer(1, 1000);
  // With score 0 and no lives, the text line sets the end at 112. Five icons reach further, to
  // 128. A six-digit score lengthens the line so the end moves to 152.
  for (const Case& c : {Case{0, 0, 112}, Case{0, 5, 128}, Case{123456, 5, 152}}) {
    SCOPED_TRACE(c.end);
    p.score = c.score;
    p.lives = c.lives;
    draw();
    auto strip = draws("slab.png");
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_FLOAT_EQ(strip[0].x + float(width), c.end);
  }
}

TEST_F(HudTest, HelpShowsWhileItsTimerIsZero) {
  struct Case {
    int players, playerNo, helpTimer;
    bool shown;
    float y;
  };
  // Help appears only at timer 0, always at x 929. Its y is 200 for one player, 64 for the top
  // view and 448 for the bottom view (64 + 384).
  for (const Case& c :
       {Case{1, 1, 0, true, 200}, Case{1, 1, 5, false, 0}, Case{2, 1, 0, true, 64}, Case{2, 2, 0, true, 448}}) {
    world.players.clear();
    game.menu.playerCount = c.players;
    addPlayer(c.playerNo, 1000).help.timer = c.helpTimer;
    draw();
    auto help = draws("help.png");
    ASSERT_EQ(help.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_FLOAT_EQ(help[0].x, 929);
      EXPECT_FLOAT_EQ(help[0].y, c.y);
    }
  }
}

TEST_F(HudTest, DyingBlacksOutTheViewButKeepsTheBanner) {
  Player& p = addPlayer(1, 1000);
  p.crash.dying = true;
  p.help.timer = 2000;
  p.help.showTimer = 3;
  p.banner.phase = bannerHeld;
  p.banner.alpha = 60;
  p.banner.level = 1;
  draw();
  // Dying forces the help timer to 0 and showTimer to 150 yet draws no help picture, so the help
  // is reset rather than shown.
  EXPECT_EQ(p.help.timer, 0);
  EXPECT_EQ(p.help.showTimer, 150);
  EXPECT_TRUE(draws("help.png").empty());
  // The first clear is the blackout. It must follow the HUD text and strip, come before the level
  // banner, and leave at least two events after it.
  int blackout = -1;
  const auto& ev = t.platform.events;
  for (std::size_t i = 0; i < ev.size(); ++i)
    if (ev[i].kind == EventKind::clear) {
      blackout = int(i);
      break;
    }
  ASSERT_GE(blackout, 0);
  EXPECT_EQ(ev[std::size_t(blackout)].state.clearR, 0);
  EXPECT_GT(blackout, firstIndex("font.png"));
  EXPECT_GT(blackout, firstIndex("slab.png"));
  EXPECT_GT(firstIndex("level.png"), blackout);
  EXPECT_LT(blackout, int(ev.size()) - 2) << "the blackout comes before the present";
}

TEST_F(HudTest, LevelBannerPositionsByPlayersAndPictureSet) {
  struct Case {
    int players, playerNo, gfxSet;
    float wordX, digitX, y;
  };
  // The word sits at x 487 with picture set 1 and at 497 with set 2. The digit lands at 582 or
  // 572, except 592 for the second rider with set 2. The y is the view's middle: 384, 192 or 576.
  for (const Case& c : {Case{1, 1, 1, 487, 582, 384}, Case{1, 1, 2, 497, 572, 384}, Case{2, 1, 1, 487, 582, 192},
                        Case{2, 2, 2, 497, 592, 576}}) {
    SCOPED_TRACE(c.players * 100 + c.playerNo * 10 + c.gfxSet);
    world.players.clear();
    game.menu.playerCount = c.players;
    game.frame.gfxSet = c.gfxSet;
    Player& p = addPlayer(c.playerNo, 1000);
    p.banner.phase = bannerFadingIn;
    p.banner.alpha = 35;
    p.banner.level = 3;
    draw();
    auto word = draws("level.png");
    auto digit = draws("numbers.png");
    ASSERT_EQ(word.size(), 1u);
    ASSERT_EQ(digit.size(), 1u);
    EXPECT_FLOAT_EQ(word[0].x, c.wordX);
    EXPECT_FLOAT_EQ(word[0].y, c.y);
    EXPECT_FLOAT_EQ(digit[0].x, c.digitX);
    EXPECT_FLOAT_EQ(digit[0].y, c.y);
    // Level 3 selects cell 2 of numbers.png, and banner alpha 35 becomes 0.35.
    EXPECT_EQ(digit[0].cell, 2);
    EXPECT_FLOAT_EQ(digit[0].state.alpha, 0.35f);
    EXPECT_EQ(digit[0].state.blend, BlendMode::alphaBlend);
    EXPECT_EQ(word[0].state.r, 0);
    EXPECT_EQ(word[0].state.g, 255);
    // The banner word is tinted green, yet the platform's red is back at 255 afterwards, so the
    // tint does not outlive the banner.
    EXPECT_EQ(t.platform.state().r, 255);
  }
}

// A hidden phase suppresses the whole banner. Level 0 still draws the word but no digit.
TEST_F(HudTest, NoBannerWithoutPhaseOrWithoutALevelDigit) {
  Player& p = addPlayer(1, 1000);
  p.banner.phase = bannerHidden;
  p.banner.level = 2;
  draw();
  EXPECT_TRUE(draws("level.png").empty());
  p.banner.phase = bannerFadingIn;
  p.banner.level = 0;
  draw();
  EXPECT_EQ(draws("level.png").size(), 1u);
  EXPECT_TRUE(draws("numbers.png").empty());
}

// Each of the two views draws its own divider at y 380 with the full 768-row viewport.
TEST_F(HudTest, DividerCoversTheSeamAfterEachView) {
  game.menu.playerCount = 2;
  addPlayer(1, 1000);
  addPlayer(2, 1000);
  draw();
  auto bar = draws("midbar.png");
  ASSERT_EQ(bar.size(), 2u);
  for (const Event& e : bar) {
    EXPECT_FLOAT_EQ(e.y, 380);
    EXPECT_EQ(e.state.viewport.h, 768);
  }
}

}  // namespace
}  // namespace kivora::test

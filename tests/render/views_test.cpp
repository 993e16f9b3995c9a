/*
 * Checks how the play frame is laid out. It covers the split into views, the sky and scenery
 * chosen by place and time of day, the evening tint from the dusk clock, painter order, fixed
 * landmarks, drawing-state resets, presenting, clears, game-over overlays and the fps picture. The
 * camera reaches the picture through the drawing state's origin. With one view the origin is the
 * negated camera. With two views the origin also places a fixed world row at each view's top,
 * moved further by viewShift.
 */
#include <algorithm>

#include "game/dusk_clock.h"
#include "render_fixture.h"

namespace kivora::test {
namespace {

using ViewsTest = RenderTest;

// Camera (4800.5, -37) gives origin (-4800.5, 37). A single view never emits a viewport event.
TEST_F(ViewsTest, OnePlayerOriginIsMinusCameraAndViewportStaysWhole) {
  Player& p = addPlayer(1, 5000);
  p.camera.x = 4800.5f;
  p.camera.y = -37;
  draw();
  auto grass = draws("Grass.png");
  ASSERT_FALSE(grass.empty());
  EXPECT_FLOAT_EQ(grass[0].state.originX, -4800.5f);
  EXPECT_FLOAT_EQ(grass[0].state.originY, 37);
  for (const Event& e : t.platform.events) EXPECT_NE(e.name, "viewport") << "one view never changes the viewport";
  // The sky lands on the view's top-left corner.
  auto sky = draws("sky-1.png");
  ASSERT_EQ(sky.size(), 1u);
  // The sky's x plus originX is 0, so the sky is placed at the camera and stays fixed on screen.
  EXPECT_FLOAT_EQ(sky[0].x + sky[0].state.originX, 0);
  EXPECT_FLOAT_EQ(sky[0].y + sky[0].state.originY, 0);
}

// The top view's originY of -287 puts world row 287 at screen row 0. The bottom view's originY of
// 96 puts row 288 at screen row 384. originX is still minus the camera, 5000 - 200 = 4800.
TEST_F(ViewsTest, TwoViewsShowWorldRows287And288AtTheirTops) {
  game.menu.playerCount = 2;
  addPlayer(1, 5000);
  addPlayer(2, 6000).viewShift = 0;
  draw();
  auto grass = draws("Grass.png");
  std::vector<Event> top, bottom;
  for (const Event& e : grass) (e.state.viewport.y == 0 ? top : bottom).push_back(e);
  ASSERT_FALSE(top.empty());
  ASSERT_FALSE(bottom.empty());
  EXPECT_EQ(top[0].state.viewport.h, 384);
  EXPECT_EQ(bottom[0].state.viewport.y, 384);
  EXPECT_EQ(bottom[0].state.viewport.h, 384);
  EXPECT_FLOAT_EQ(287 + top[0].state.originY, 0);
  EXPECT_FLOAT_EQ(288 + bottom[0].state.originY, 384);
  EXPECT_FLOAT_EQ(top[0].state.originX, -4800);
  EXPECT_FLOAT_EQ(bottom[0].state.originX, -5800);
}

TEST_F(ViewsTest, ViewShiftMovesTheSplitViews) {
  game.menu.playerCount = 2;
  addPlayer(1, 5000).viewShift = 100;
  addPlayer(2, 5000).viewShift = -50;
  draw();
  auto tortoise = draws("tortoise.png");
  // Eight tortoise pieces per view: index 0 is the first in the top view and index 8 the first in
  // the bottom view. Each viewShift adds to that view's originY, giving -187 and 46.
  ASSERT_EQ(tortoise.size(), 16u);
  EXPECT_FLOAT_EQ(tortoise[0].state.originY, -287 + 100);
  EXPECT_FLOAT_EQ(tortoise[8].state.originY, 96 - 50);
}

struct SkyCase {
  float px;
  Stage stage;
  TimeOfDay timeOfDay;
  bool sky, hillSky, scenery;
  int r, g, b;
};

// The sky shows everywhere except the cave. The hill sky and scenery depend on the section: the
// plateau has neither, a crossing has scenery but no hill sky. Night dims the grass to 50 outdoors
// and to 150 in the cave.
TEST_F(ViewsTest, SkyAndSceneryFollowThePlayersPlace) {
  const SkyCase cases[] = {
      {40000, stageHill, TimeOfDay::day, true, true, true, 255, 255, 255},
      {55000, stageHighSection, TimeOfDay::day, true, false, false, 255, 255, 255},
      {30000, stageCrossing, TimeOfDay::day, true, false, true, 255, 255, 255},
      {86500, stageDownhill, TimeOfDay::night, true, true, true, 50, 50, 50},
      {108000, stageCave, TimeOfDay::night, false, false, false, 150, 150, 150},
  };
  const char* skies[] = {"", "sky-1.png", "sky-2.png", "sky-3.png"};
  const char* hillSkies[] = {"", "sky-1x.png", "sky-2x.png", "sky-3x.png"};
  for (const SkyCase& c : cases) {
    SCOPED_TRACE(c.px);
    world.players.clear();
    game.menu.timeOfDay = c.timeOfDay;
    Player& p = addPlayer(1, c.px);
    p.stage = c.stage;
    p.camera.y = -300;
    draw();
    const std::size_t sky = std::size_t(c.timeOfDay);  // the pictures are numbered by the time of day
    EXPECT_EQ(draws(skies[sky]).size(), c.sky ? 1u : 0u);
    auto hill = draws(hillSkies[sky]);
    ASSERT_EQ(hill.size(), c.hillSky ? 1u : 0u);
    if (c.hillSky) {
      // Camera y -300 puts the hill sky at -300 + 394 = 94.
      EXPECT_FLOAT_EQ(hill[0].y, -300 + 394);
    }
    auto far = draws("Scen2.png");
    auto near = draws("Scen1.png");
    ASSERT_EQ(far.size(), c.scenery ? 14u : 0u);
    ASSERT_EQ(near.size(), c.scenery ? 1u : 0u);
    if (c.scenery) {
      // Fourteen far-scenery tiles 1024 wide start at 95% of camera x, so they scroll slower than
      // the near layer, which sits exactly at camera x. Far y is 281 - 300 + 3 = -16.
      EXPECT_FLOAT_EQ(far[0].x, p.camera.x - 0.05f * p.camera.x);
      EXPECT_FLOAT_EQ(far[13].x, 13 * 1024 + p.camera.x - 0.05f * p.camera.x);
      EXPECT_FLOAT_EQ(far[0].y, 281 - 300 + 3);
      EXPECT_FLOAT_EQ(near[0].x, p.camera.x);
      EXPECT_FLOAT_EQ(near[0].y, 394 - 300 + 3);
    }
    auto grass = draws("Grass.png");
    ASSERT_FALSE(grass.empty());
    EXPECT_EQ(grass[0].state.r, c.r);
    EXPECT_EQ(grass[0].state.g, c.g);
    EXPECT_EQ(grass[0].state.b, c.b);
  }
}

// Each 1300 frames is one tint step. Step 1 drops g and b by 20 (235). From step 2, r drops by 15
// per step (240 at 2600). g and b stop at 50 at step 11, and r reaches 60 at step 14 and 50 by
// step 16. At step 10, r is 255 - 15*9 = 120 and g is 255 - 20*10 = 55.
TEST_F(ViewsTest, EveningTintDarkensEvery1300FramesToRow17) {
  struct Case {
    int frames, r, g, b;
  };
  const Case cases[] = {{1299, 255, 255, 255}, {1300, 255, 235, 235}, {2600, 240, 215, 215}, {13000, 120, 55, 55},
                        {14300, 105, 50, 50},  {18200, 60, 50, 50},   {20800, 50, 50, 50},   {40000, 50, 50, 50}};
  game.menu.timeOfDay = TimeOfDay::evening;
  addPlayer(1, 1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    duskReset(world);
    for (int i = 0; i < c.frames; ++i) duskAdvance(world);
    draw();
    auto grass = draws("Grass.png");
    ASSERT_FALSE(grass.empty());
    EXPECT_EQ(grass[0].state.r, c.r);
    EXPECT_EQ(grass[0].state.g, c.g);
    EXPECT_EQ(grass[0].state.b, c.b);
  }
  // 40000 frames would be step 30, yet the step stops at 17.
  EXPECT_EQ(world.duskStep, 17);
}

TEST_F(ViewsTest, DuskClockStandsStillWhilePaused) {
  game.menu.timeOfDay = TimeOfDay::evening;
  // One frame with newGame set starts play before the counter is reset. Ten live frames then count
  // to 10, and paused frames leave it there.
  world.newGame = true;
  t.frames(1);
  duskReset(world);
  t.frames(10);
  EXPECT_EQ(world.duskCounter, 10);
  game.frame.paused = true;
  t.frames(30);
  EXPECT_EQ(world.duskCounter, 10);
  EXPECT_EQ(world.duskStep, 1);
}

// The rider at 1300 px into level 3 has all these layers in range. Keeping last as the running
// maximum makes a missing picture (index -1) fail at its own name.
TEST_F(ViewsTest, LayersComeInPainterOrder) {
  Player& p = addPlayer(1, float(levelBase(3)) + 1300);
  world.pieces.dinoPhase = creatureAwake;
  addObject(kindTree, p.x + 300, 456);
  addObject(kindThornUp, p.x + 400, 0);
  addObject(kindRock, p.x + 500, 646);
  addObject(kindLog, p.x - 100, 652);  // passed
  addObject(kindBoulder, p.x + 200, 300);
  Bird& b = world.birds.append();
  b.owner = 1;
  CrashStar& s = world.crashStars.append();
  s.owner = 1;
  s.size = 10;
  draw();
  const char* order[] = {"sky-1.png",   "Scen2.png", "Scen1.png",    "caveback.png",  "tree.png",     "dino2.png",
                         "ThornUp.png", "Grass.png", "BigGrass.png", "Changer1.png",  "Changer2.png", "lakeside1.png",
                         "caveup.png",  "mud.png",   "rock.png",     "TreeStart.png", "treeline.png", "TreeEnd.png",
                         "deepmud.png", "bird.png",  "star.png",     "Plr.png",       "broad1.png",   "tortoise.png",
                         "water.png",   "log.png",   "boulder.png",  "lava.png",      "lake.png",     "slab.png"};
  int last = -1;
  for (const char* name : order) {
    int at = firstIndex(name);
    EXPECT_GT(at, last) << name;
    last = std::max(last, at);
  }
  // An awake creature shows dino2 and broad1 only, never the resting pictures.
  EXPECT_TRUE(draws("dino1.png").empty());
  EXPECT_TRUE(draws("broad2.png").empty());
}

// The rear creature is fixed at levelBase(3) + 73987, y 381. The front one moves 1 px right and 1
// up when resting, and picture set 2 draws it 142 px further left.
TEST_F(ViewsTest, CreaturesFollowDinoPhaseAndPictureSet) {
  struct Case {
    CreaturePhase phase;
    int gfxSet;
    const char *behind, *front;
    float frontX, frontY;
  };
  const float l3 = float(levelBase(3));
  const Case cases[] = {{creatureAwake, 1, "dino2.png", "broad1.png", l3 + 1742, 486},
                        {creatureResting, 1, "dino1.png", "broad2.png", l3 + 1743, 485},
                        {creatureAwake, 2, "dino2.png", "broad1.png", l3 + 1600, 486},
                        {creatureResting, 2, "dino1.png", "broad2.png", l3 + 1601, 485}};
  addPlayer(1, l3 + 1000);
  for (const Case& c : cases) {
    world.pieces.dinoPhase = c.phase;
    game.frame.gfxSet = c.gfxSet;
    draw();
    auto behind = draws(c.behind);
    auto front = draws(c.front);
    ASSERT_EQ(behind.size(), 1u);
    ASSERT_EQ(front.size(), 1u);
    EXPECT_FLOAT_EQ(behind[0].x, l3 + 73987);
    EXPECT_FLOAT_EQ(behind[0].y, 381);
    EXPECT_FLOAT_EQ(front[0].x, c.frontX);
    EXPECT_FLOAT_EQ(front[0].y, c.frontY);
  }
}

TEST_F(ViewsTest, LandmarksSitWhereTheCourseNeedsThem) {
  addPlayer(1, 1000);
  world.tortoiseBob.front().depth = 3;
  world.tortoiseBob.back().depth = 12;
  draw();
  const float l3 = float(levelBase(3));
  auto tortoise = draws("tortoise.png");
  ASSERT_EQ(tortoise.size(), 8u);
  // The tortoise's third gap of 72259 px separates its last piece from the first four.
  EXPECT_FLOAT_EQ(tortoise[0].x, l3 + 1228);
  EXPECT_FLOAT_EQ(tortoise[0].y, 639);
  EXPECT_FLOAT_EQ(tortoise[3].x, l3 + 1228 + 489);
  EXPECT_FLOAT_EQ(tortoise[3].y, 648);
  EXPECT_FLOAT_EQ(tortoise[7].x, l3 + 1228 + 489 + 72259);
  EXPECT_FLOAT_EQ(tortoise[7].y, 648);

  auto grass = draws("Grass.png");
  // 35 grass runs, one single piece, 2 more, then 20 tiles ending 20 tiles of 1024 past 88051.
  ASSERT_EQ(grass.size(), 35u + 1 + 2 + 20);
  EXPECT_FLOAT_EQ(grass[35].x, 35013);
  EXPECT_FLOAT_EQ(grass.back().x, 88051 + 20 * 1024);

  // Slopes are rotated, the hilltop is not, and nothing else keeps the rotation.
  auto slope = draws("BigGrass.png");
  // Slope tiles step 908 across and 454 vertically. Twenty rise at rotation 333.5 from y 908 to
  // 454 * -17 = -7718. The unrotated hilltop sits at -8172. Twenty downhill tiles at 26.5 fall
  // back to -8172 + 454 * 19 = 454.
  ASSERT_EQ(slope.size(), 20u + 3 + 12 + 1 + 20);
  EXPECT_FLOAT_EQ(slope[0].state.rotation, 333.5f);
  EXPECT_FLOAT_EQ(slope[0].x, float(levelBase(4)) + 1024);
  EXPECT_FLOAT_EQ(slope[0].y, 908);
  EXPECT_FLOAT_EQ(slope[19].y, 454 * -17);
  EXPECT_FLOAT_EQ(slope[20].state.rotation, 0);
  EXPECT_FLOAT_EQ(slope[20].y, -8172);
  EXPECT_FLOAT_EQ(slope[35].x, float(levelBase(6)));
  EXPECT_FLOAT_EQ(slope[36].state.rotation, 26.5f);
  EXPECT_FLOAT_EQ(slope[55].x, float(levelBase(6)) + 1020 + 908 * 19);
  EXPECT_FLOAT_EQ(slope[55].y, -8172 + 454 * 19);
  // Changer1 drawn after rotated slopes has rotation 0, so the slope rotation is reset between
  // pictures.
  EXPECT_FLOAT_EQ(draws("Changer1.png").at(0).state.rotation, 0);

  auto line = draws("treeline.png");
  ASSERT_EQ(line.size(), 14u);
  EXPECT_FLOAT_EQ(line[0].y, 0);
  EXPECT_FLOAT_EQ(draws("TreeEnd.png").at(0).x, float(levelBase(2)) + 15729);
  EXPECT_EQ(draws("caveup.png").size(), 20u);
  EXPECT_FLOAT_EQ(draws("cavedown.png").at(19).x, float(levelBase(9)) + 19 * 1024);
  EXPECT_FLOAT_EQ(draws("cavedown.png").at(19).y, 600);
}

// In each view the tree line starts at y 64, and it is drawn once per view.
TEST_F(ViewsTest, TreeLineDropsWithTwoViews) {
  game.menu.playerCount = 2;
  addPlayer(1, 1000);
  addPlayer(2, 1000);
  draw();
  for (const Event& e : draws("TreeStart.png")) EXPECT_FLOAT_EQ(e.y, 64);
  EXPECT_EQ(draws("TreeStart.png").size(), 2u);
}

TEST_F(ViewsTest, DrawingStateIsBackToPlainAfterTheFrame) {
  // Fading rider, fading rock and boulder, star scale and banner are all set up so that the
  // drawing state changes during the frame.
  Player& p = addPlayer(1, float(levelBase(4)) + 2000);
  p.crash.fadeOut = 7;
  p.crash.state = crashFallen;
  p.stage = stageHill;
  p.crash.dying = false;
  p.banner.phase = bannerFadingIn;
  p.banner.alpha = 40;
  p.banner.level = 4;
  WorldObject& rolling = addObject(kindRollingRock, p.x + 100, 600);
  rolling.angle = 45;
  rolling.fade = 3;
  addObject(kindBoulder, p.x + 50, 300).fade = 5;
  CrashStar& s = world.crashStars.append();
  s.owner = 1;
  s.size = 4;
  draw();
  // Landmarks drawn after every changing picture still see the plain state.
  for (const char* name : {"tortoise.png", "water.png", "lava.png", "lake.png", "TreeStart.png"}) {
    auto found = draws(name);
    ASSERT_FALSE(found.empty()) << name;
    const DrawState& st = found[0].state;
    EXPECT_FLOAT_EQ(st.rotation, 0) << name;
    EXPECT_FLOAT_EQ(st.scaleX, 1) << name;
    EXPECT_FLOAT_EQ(st.alpha, 1) << name;
    EXPECT_EQ(st.blend, BlendMode::maskBlend) << name;
  }
  const DrawState& st = t.platform.state();
  EXPECT_FLOAT_EQ(st.rotation, 0);
  EXPECT_FLOAT_EQ(st.scaleY, 1);
  EXPECT_FLOAT_EQ(st.alpha, 1);
  EXPECT_EQ(st.blend, BlendMode::maskBlend);
  EXPECT_EQ(st.r, 255);
  // After the frame the platform is back to unrotated, unscaled, opaque, mask-blended, untinted
  // and with zero origin.
  EXPECT_FLOAT_EQ(st.originX, 0);
}

TEST_F(ViewsTest, PresentsOnceUnlessPaused) {
  struct Case {
    int players, paused, presents;
  };
  // A paused frame presents nothing, but every view is still drawn, one lake per player.
  for (const Case& c : {Case{1, 0, 1}, Case{2, 0, 1}, Case{1, 1, 0}, Case{2, 1, 0}}) {
    SCOPED_TRACE(c.players * 10 + c.paused);
    world.players.clear();
    game.menu.playerCount = c.players;
    game.frame.paused = c.paused;
    addPlayer(1, 1000);
    if (c.players == 2) addPlayer(2, 1000);
    int before = t.platform.presents;
    draw();
    EXPECT_EQ(t.platform.presents - before, c.presents);
    // Both views are drawn either way.
    EXPECT_EQ(draws("lake.png").size(), std::size_t(c.players));
  }
}

TEST_F(ViewsTest, TwoViewsClearTheWholeScreenThenTheTopViewAfterPresenting) {
  game.menu.playerCount = 2;
  addPlayer(1, 1000);
  addPlayer(2, 1000);
  draw();
  const auto& ev = t.platform.events;
  // Clears after the present prepare the next frame: first the whole 768-row screen, then the top
  // 384-row view, both to black.
  auto present = std::find_if(ev.begin(), ev.end(), [](const Event& e) { return e.kind == EventKind::present; });
  ASSERT_NE(present, ev.end());
  std::vector<Rect> cleared;
  for (auto it = present; it != ev.end(); ++it)
    if (it->kind == EventKind::clear) {
      cleared.push_back(it->state.viewport);
      EXPECT_EQ(it->state.clearR + it->state.clearG + it->state.clearB, 0);
    }
  ASSERT_EQ(cleared.size(), 2u);
  EXPECT_EQ(cleared[0].h, 768);
  EXPECT_EQ(cleared[1].y, 0);
  EXPECT_EQ(cleared[1].h, 384);
}

// The game over itself is reported by the play step when the second rider retires (the crash tests); drawing
// only shows it.
TEST_F(ViewsTest, BothPlayersOutCoverEachViewWithItsOwnOverlay) {
  game.menu.playerCount = 2;
  // No riders are added. Each view gets its own death tile and title at the middle of its half
  // (192, 576), and a divider follows each view.
  world.playerOut[playerIndex(1)] = world.playerOut[playerIndex(2)] = true;
  draw();
  // The second view is still drawn, covered by its own overlay.
  auto tiles = draws("death.png");
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[1].state.viewport.y, 384);
  auto over = draws("m_gameover.png");
  ASSERT_EQ(over.size(), 2u);
  EXPECT_FLOAT_EQ(over[0].y, 192);
  EXPECT_FLOAT_EQ(over[1].y, 576);
  EXPECT_EQ(draws("midbar.png").size(), 2u);
}

TEST_F(ViewsTest, OneOutPlayerLeavesTheOtherViewPlaying) {
  game.menu.playerCount = 2;
  // Only rider 1 is out: the top view alone is covered, with the title at x 512. The game mode
  // stays playing, and rider 2 shows in both views.
  world.playerOut[playerIndex(1)] = true;
  addPlayer(2, 3000);
  draw();
  EXPECT_EQ(game.frame.gameMode, modePlaying);
  auto tiles = draws("death.png");
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_EQ(tiles[0].state.viewport.y, 0);
  EXPECT_FLOAT_EQ(draws("m_gameover.png").at(0).x, 512);
  // The remaining rider shows in both views.
  EXPECT_EQ(draws("Plr2.png").size(), 2u);
}

// Each view draws its own fps picture at alpha 0.66. The first one comes after the divider and so
// carries the full 768-row viewport.
TEST_F(ViewsTest, FpsOverlayFollowsEachView) {
  game.frame.showFps = true;
  game.menu.playerCount = 2;
  addPlayer(1, 1000);
  addPlayer(2, 1000);
  draw();
  auto fps = draws("fps.png");
  ASSERT_EQ(fps.size(), 2u);
  EXPECT_EQ(fps[0].state.viewport.h, 768);  // after the divider
  EXPECT_FLOAT_EQ(fps[0].state.alpha, 0.66f);
}

}  // namespace
}  // namespace kivora::test

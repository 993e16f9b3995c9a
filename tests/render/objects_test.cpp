/*
 * Checks how world objects, birds and riders are drawn in a play frame. It covers culling by
 * distance, draw order against the water and rider pictures, picture swaps by course section,
 * fades and rotations, and which rider pictures each crash state and pose chooses. Each test adds
 * riders and objects through the fixture, calls draw, and finds events by picture name. Expected
 * positions are world coordinates, because the camera offset travels in the drawing state's origin
 * rather than in each draw's x and y.
 */
#include <algorithm>

#include "render_fixture.h"

namespace kivora::test {
namespace {

using ObjectsTest = RenderTest;

// Objects exactly 1200 px either side of the rider at 5000 are drawn, while 1200.5 px is already
// culled.
TEST_F(ObjectsTest, NearObjectsAreCulledAt1200PixelsBothEndsIncluded) {
  struct Case {
    float dx;
    bool drawn;
  };
  const float px = 5000;
  addPlayer(1, px);
  for (const Case& c :
       {Case{1200, true}, Case{1200.5f, false}, Case{-1200, true}, Case{-1200.5f, false}, Case{0, true}}) {
    SCOPED_TRACE(c.dx);
    world.worldObjects.clear();
    addObject(kindRock, px + c.dx, 646);
    draw();
    auto rocks = draws("rock.png");
    ASSERT_EQ(rocks.size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
      EXPECT_FLOAT_EQ(rocks[0].x, px + c.dx);
    }
  }
}

// At dx -28 the log is drawn before both the water and the rider. At -28.5 and at -3000 it is
// drawn after the water and after Plr.png.
TEST_F(ObjectsTest, LogSwitchesInFrontOfTheRidersOnceHalfAPixelPastPxMinus28) {
  const float px = 5000;
  addPlayer(1, px);
  for (float dx : {-28.0f, -28.5f, -3000.0f}) {
    SCOPED_TRACE(dx);
    world.worldObjects.clear();
    addObject(kindLog, px + dx, 652);
    draw();
    ASSERT_EQ(draws("log.png").size(), 1u);
    bool inFront = firstIndex("log.png") > firstIndex("water.png");
    EXPECT_EQ(inFront, dx < -28) << "a log not yet passed lies behind the rider";
    EXPECT_EQ(firstIndex("log.png") < firstIndex("Plr.png"), dx == -28.0f);
  }
}

// levelBase(5) is the switch point. A flat rock one pixel before it draws as heal.png 2 px above
// its y (655), and one at it draws as rock2.png 10 px above (647).
TEST_F(ObjectsTest, FlatRocksTurnToStonesFromTheHighSection) {
  const float l5 = float(levelBase(5));
  addPlayer(1, l5);
  addObject(kindFlatRock, l5 - 1, 657);
  addObject(kindFlatRock, l5, 657);
  draw();
  auto heal = draws("heal.png");
  auto stone = draws("rock2.png");
  ASSERT_EQ(heal.size(), 1u);
  ASSERT_EQ(stone.size(), 1u);
  EXPECT_FLOAT_EQ(heal[0].x, l5 - 1);
  EXPECT_FLOAT_EQ(heal[0].y, 655);
  EXPECT_FLOAT_EQ(stone[0].x, l5);
  EXPECT_FLOAT_EQ(stone[0].y, 647);
}

// The tree, thorns and boulder are drawn 69000 px or more from the rider. A rock at the same
// distance is culled, so only some kinds skip the distance check.
TEST_F(ObjectsTest, FarSceneryObjectsAreDrawnWhateverTheDistance) {
  addPlayer(1, 1000);
  addObject(kindTree, 90000, 456);
  addObject(kindThornUp, 80000, 1);
  addObject(kindThornDown, 70000, 1);
  addObject(kindBoulder, 95000, 200);
  addObject(kindRock, 95000, 646);
  draw();
  EXPECT_EQ(draws("tree.png").size(), 1u);
  // Thorns ignore their object's y of 1: the upward one is drawn at 404 and the downward one at
  // 612.
  EXPECT_FLOAT_EQ(draws("ThornUp.png").at(0).y, 404);
  EXPECT_FLOAT_EQ(draws("ThornDown.png").at(0).y, 612);
  EXPECT_EQ(draws("boulder.png").size(), 1u);
  EXPECT_TRUE(draws("rock.png").empty());
}

// The rolling rock keeps its angle as rotation and always uses alpha blending, at alpha 1 when
// fade is 0. A boulder switches from mask to alpha blending only when fading, and fade 15 gives
// alpha 0.25.
TEST_F(ObjectsTest, RollingRockTurnsAndFadesBouldersFadeOnlyWhenFading) {
  addPlayer(1, 40000);
  WorldObject& rolling = addObject(kindRollingRock, 40100, 500);
  rolling.angle = 123;
  rolling.fade = 0;
  addObject(kindBoulder, 40200, 300).fade = 0;
  addObject(kindBoulder, 40300, 300).fade = 15;
  draw();
  auto rock = draws("rock.png");
  ASSERT_EQ(rock.size(), 1u);
  EXPECT_FLOAT_EQ(rock[0].state.rotation, 123);
  EXPECT_EQ(rock[0].state.blend, BlendMode::alphaBlend);
  EXPECT_FLOAT_EQ(rock[0].state.alpha, 1);
  auto boulders = draws("boulder.png");
  ASSERT_EQ(boulders.size(), 2u);
  EXPECT_EQ(boulders[0].state.blend, BlendMode::maskBlend);
  EXPECT_EQ(boulders[1].state.blend, BlendMode::alphaBlend);
  EXPECT_FLOAT_EQ(boulders[1].state.alpha, 0.25f);
}

TEST_F(ObjectsTest, BirdsUseTheirOwnersStripAndFrame) {
  addPlayer(1, 60000);
  // Owners 1 and 2 pick bird.png and bird2.png. Owners 0 and 3 draw nothing. The cell comes from
  // the bird's frame.
  for (int owner : {1, 2, 0, 3}) {
    Bird& b = world.birds.append();
    b.owner = owner;
    b.frame = owner == 2 ? 3 : 1;
    b.x = 60100;
    b.y = -8400;
  }
  draw();
  auto one = draws("bird.png");
  auto two = draws("bird2.png");
  ASSERT_EQ(one.size(), 1u);
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(one[0].cell, 1);
  EXPECT_EQ(two[0].cell, 3);
  EXPECT_FLOAT_EQ(two[0].y, -8400);
}

// One expected rider picture, with its offset from the rider's position and its rotation.
struct Piece {
  const char* name;
  float dx, dy, rotation;
};

// A rider setup and the pictures it should produce, in drawing order.
struct RiderCase {
  const char* what;
  int playerNo;
  CrashState crashState;
  Pose jumpState;
  bool onBird;
  Stage stage;
  std::vector<Piece> pieces;
};

TEST_F(ObjectsTest, RiderPicturesFollowItsState) {
  const float wheelTurn = 77;
  // Jumping raises the body by 24 and moves the wheel from 90 to 42 below it, with the jump leg
  // replacing the severed leg. A fallen rider is a single picture tilted 336 uphill, 24 downhill
  // and 0 on the plateau. Sinking draws an unrotated wheel and no leg.
  const std::vector<RiderCase> cases = {
      {"rolling",
       1,
       crashRiding,
       poseRolling,
       0,
       stageLevel1,
       {{"Plr.png", 0, 0, 0}, {"wheel.png", -24, 90, wheelTurn}, {"severed leg.png", -38, 38, 0}}},
      {"jumping",
       1,
       crashRiding,
       poseJumping,
       0,
       stageLevel1,
       {{"Plr_jump.png", 0, -24, 0}, {"wheel.png", -24, 42, wheelTurn}, {"forelegjump.png", -37, 8, 0}}},
      {"crouching",
       1,
       crashRiding,
       poseCrouching,
       0,
       stageLevel1,
       {{"Plr_crouch.png", 0, 0, 0}, {"wheel.png", -24, 90, wheelTurn}, {"severed leg.png", -38, 38, 0}}},
      {"crashed",
       1,
       crashThrown,
       poseJumping,
       0,
       stageLevel1,
       {{"Plr_grimace.png", 0, 0, 0}, {"wheel.png", -24, 42, wheelTurn}, {"forelegjump.png", -37, 8, 0}}},
      {"fallen uphill", 1, crashFallen, poseRolling, 0, stageHill, {{"Plr_fallen.png", -16, 72, 336}}},
      {"fallen downhill", 1, crashFallen, poseRolling, 0, stageDownhill, {{"Plr_fallen.png", -16, 72, 24}}},
      {"fallen on the plateau", 1, crashFallen, poseRolling, 0, stageHighSection, {{"Plr_fallen.png", -16, 72, 0}}},
      {"sinking at a crossing",
       1,
       crashSunkInCrossing,
       poseRolling,
       0,
       stageCrossing,
       {{"Plr_grimace.png", 0, 0, 0}, {"wheel.png", -24, 90, wheelTurn}, {"severed leg.png", -38, 38, 0}}},
      {"sinking in the mud",
       1,
       crashSinking,
       poseRolling,
       0,
       stageHighSection,
       {{"Plr_grimace2.png", 0, 0, 0}, {"wheel.png", -24, 0, 0}}},
      {"sinking in the lake",
       1,
       crashSinking,
       poseRolling,
       0,
       stageDownhill,
       {{"Plr_grimace2.png", 0, 0, 0}, {"wheel.png", -24, 0, 0}}},
      {"on the bird",
       1,
       crashRiding,
       poseRolling,
       1,
       stageHighSection,
       {{"Plr_smile.png", 0, 0, 0}, {"wheel.png", -24, 90, wheelTurn}, {"severed leg.png", -38, 38, 0}}},
      {"second rider",
       2,
       crashRiding,
       poseJumping,
       0,
       stageLevel1,
       {{"Plr2_jump.png", 0, -24, 0}, {"wheel.png", -24, 42, wheelTurn}, {"forelegjump2.png", -37, 8, 0}}},
      {"second rider sinking",
       2,
       crashSinking,
       poseRolling,
       0,
       stageHighSection,
       {{"Plr2_grimace2.png", 0, 0, 0}, {"wheel.png", -24, 0, 0}}},
  };
  // Every picture that can belong to either rider, used to filter the recorded events down to
  // rider pieces.
  const std::vector<std::string> riderPictures = {
      "Plr.png",        "Plr_jump.png",    "Plr_crouch.png",    "Plr_grimace.png",  "Plr_grimace2.png",
      "Plr_smile.png",  "Plr_fallen.png",  "severed leg.png",   "forelegjump.png",  "wheel.png",
      "Plr2.png",       "Plr2_jump.png",   "Plr2_crouch.png",   "Plr2_grimace.png", "Plr2_grimace2.png",
      "Plr2_smile.png", "Plr2_fallen.png", "severed leg 2.png", "forelegjump2.png"};
  for (const RiderCase& c : cases) {
    SCOPED_TRACE(c.what);
    world.players.clear();
    // The player count equals the rider number, so the second-rider cases run with two views.
    game.menu.playerCount = c.playerNo;
    Player& p = addPlayer(c.playerNo, 50000, 500);
    p.crash.state = c.crashState;
    p.jumpState = c.jumpState;
    p.onBird = c.onBird;
    p.stage = c.stage;
    p.wheelAngle = wheelTurn;
    // With depth 8300, a sinking rider's wheel is expected at y 125 (8300 - 8175) on the plateau
    // and at 8900 (8300 + 600) elsewhere, in place of the rider-relative offset.
    p.sink.depth = 8300;
    p.looseWheel.x = -99999;  // the loose wheel, if any, is out of this list
    draw();
    std::vector<Event> got;
    // Only rider pictures drawn near the rider at x 50000 count.
    for (const Event& e : t.platform.events)
      if (e.kind == EventKind::draw && e.x > 40000 &&
          std::find(riderPictures.begin(), riderPictures.end(), e.name) != riderPictures.end())
        got.push_back(e);
    if (game.menu.playerCount == 2) got.resize(std::min(got.size(), c.pieces.size()));  // first view only
    ASSERT_EQ(got.size(), c.pieces.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      const Piece& want = c.pieces[i];
      EXPECT_EQ(got[i].name, want.name);
      EXPECT_FLOAT_EQ(got[i].x, 50000 + want.dx);
      float wantY = c.crashState == crashSinking && std::string(want.name) == "wheel.png"
                        ? (c.stage == stageHighSection ? 8300 - 8175 : 8300 + 600)
                        : 500 + want.dy;
      EXPECT_FLOAT_EQ(got[i].y, wantY) << want.name;
      EXPECT_FLOAT_EQ(got[i].state.rotation, want.rotation) << want.name;
    }
  }
}

// A fallen rider's loose wheel keeps its own x and y, is unrotated, and comes after the water.
TEST_F(ObjectsTest, FallenRidersWheelRollsLooseInFrontOfTheWater) {
  Player& p = addPlayer(1, 9000);
  p.crash.state = crashFallen;
  p.looseWheel.x = 9150.5f;
  p.looseWheel.y = 610;
  draw();
  auto wheel = draws("wheel.png");
  ASSERT_EQ(wheel.size(), 1u);
  EXPECT_FLOAT_EQ(wheel[0].x, 9150.5f);
  EXPECT_FLOAT_EQ(wheel[0].y, 610);
  EXPECT_FLOAT_EQ(wheel[0].state.rotation, 0);
  EXPECT_GT(firstIndex("wheel.png"), firstIndex("water.png"));
}

// fadeOut 10 gives alpha 0.5 with alpha blending to every rider piece, its crash star and its
// loose wheel. The water stays at alpha 1, so the fade does not spread to the scene.
TEST_F(ObjectsTest, FadingRiderStarsAndLooseWheelShareTheFade) {
  for (CrashState crash : {crashThrown, crashFallen}) {
    SCOPED_TRACE(int(crash));
    world.players.clear();
    world.crashStars.clear();
    Player& p = addPlayer(1, 9000);
    p.crash.state = crash;
    p.crash.fadeOut = 10;
    p.looseWheel.x = 9100;
    CrashStar& s = world.crashStars.append();
    s.owner = 1;
    s.size = 5;
    draw();
    const char* names[] = {"Plr_grimace.png", "severed leg.png", "star.png", "wheel.png"};
    const char* fallenNames[] = {"Plr_fallen.png", "star.png", "wheel.png"};
    std::vector<const char*> expected(crash == crashThrown ? std::begin(names) : std::begin(fallenNames),
                                      crash == crashThrown ? std::end(names) : std::end(fallenNames));
    for (const char* name : expected) {
      auto found = draws(name);
      ASSERT_FALSE(found.empty()) << name;
      for (const Event& e : found) {
        EXPECT_FLOAT_EQ(e.state.alpha, 0.5f) << name;
        EXPECT_EQ(e.state.blend, BlendMode::alphaBlend) << name;
      }
    }
    auto star = draws("star.png");
    // A star of size 5 is drawn at scale 0.5.
    EXPECT_FLOAT_EQ(star[0].state.scaleX, 0.5f);
    EXPECT_FLOAT_EQ(draws("water.png").at(0).state.alpha, 1);
  }
}

// Each view draws the other rider first and its own last. The top view has viewport y 0 and the
// bottom view y 384.
TEST_F(ObjectsTest, EachViewDrawsItsOwnRiderLast) {
  game.menu.playerCount = 2;
  addPlayer(1, 3000);
  addPlayer(2, 3000);
  CrashStar& s = world.crashStars.append();
  s.owner = 2;
  s.size = 10;
  draw();
  std::vector<std::pair<std::string, int>> bodies;
  for (const Event& e : t.platform.events)
    if (e.name == "Plr.png" || e.name == "Plr2.png") bodies.push_back({e.name, e.state.viewport.y});
  const std::vector<std::pair<std::string, int>> want = {
      {"Plr2.png", 0}, {"Plr.png", 0}, {"Plr.png", 384}, {"Plr2.png", 384}};
  EXPECT_EQ(bodies, want);
  // Stars belonging to rider 2 still appear in the top view, one per view.
  EXPECT_EQ(draws("star.png").size(), 2u) << "both riders' stars show in both views";
}

}  // namespace
}  // namespace kivora::test

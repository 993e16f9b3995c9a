/*
 * Tests the start-up asset catalogue on a headless platform. It checks the load order: the chosen
 * set's picture groups, with loading.png and fps.png always from set 1, then the sounds. It also
 * checks each picture's anchor, flags, cell count and mask colour, the loading picture shown
 * before everything else loads, and the error text when an asset fails. The groups table drives
 * both expectedOrder and the per-group rules through groupOf, so its order and indices must match
 * the sequence the game actually loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "support/test_game.h"

namespace kivora {
namespace {

// The picture set in loading order, group by group.
const std::vector<std::vector<std::string>> groups = {
    {},
    {"Plr.png", "Plr2.png", "Plr_jump.png", "Plr2_jump.png", "Plr_crouch.png", "Plr2_crouch.png", "Plr_grimace.png",
     "Plr2_grimace.png", "Plr_grimace2.png", "Plr2_grimace2.png", "Plr_smile.png", "Plr2_smile.png", "wheel.png"},
    {"severed leg.png", "forelegjump.png", "severed leg 2.png", "forelegjump2.png", "Plr_fallen.png",
     "Plr2_fallen.png"},
    {"rock.png", "rock2.png", "heal.png", "tree.png", "log.png", "boulder.png", "ThornUp.png", "ThornDown.png",
     "shadow.png"},
    {"Grass.png", "Scen1.png", "Scen2.png", "BigGrass.png", "treeline.png", "TreeStart.png", "TreeEnd.png", "mud.png",
     "Changer1.png", "Changer2.png", "water.png", "tortoise.png", "broad1.png", "broad2.png"},
    {"bird.png", "bird2.png"},
    {"lava.png", "deepmud.png", "lakeside1.png", "lakeside2.png", "lake.png", "dino1.png", "dino2.png", "caveup.png",
     "cavedown.png", "caveback.png", "midbar.png", "plate.png", "m_option.png", "plate-x.png", "keyplate.png", "slab.png", "buster.png",
     "chick.png", "gate.png"},
    {"heart.png"},
    {"ver.png", "help.png", "smlwhl.png", "star.png", "club.png"},
    {"menu.png", "death.png", "m_start.png", "m_keys.png", "m_exit.png", "m_done.png", "m_hiscores.png"},
    {"m_exitgame.png", "m_gameover.png", "m_scores.png", "m_plr1.png", "m_plr2.png", "newscore1.png", "newscore2.png"},
    {"title.png", "sky-1.png", "sky-2.png", "sky-3.png", "sky-1x.png", "sky-2x.png", "sky-3x.png"},
    {"level.png", "numbers.png"},
    {"font.png"},
};

// Sounds are expected after fps.png, in exactly this order.
const char* const sounds[] = {"fall.wav",      "jump.wav",        "crouch.wav",   "go.wav",      "bash.wav",
                              "hop.wav",       "sunken.wav",      "deepsink.wav", "success.wav", "ending.wav",
                              "bigbutton.wav", "smallbutton.wav", "level.wav"};

// Scans from group 1 and returns the first group that holds the name. loading.png, fps.png and
// unlisted names all get 0, the same index as the empty first group.
int groupOf(const std::string& name) {
  for (std::size_t g = 1; g < groups.size(); ++g)
    for (const std::string& n : groups[g])
      if (n == name) return int(g);
  return 0;
}

// Paths use backslashes. For set 2 the list starts "data\\gfx-1\\loading.png", then
// "data\\gfx-2\\Plr.png" and the rest of the groups, then "data\\gfx-1\\fps.png", then the sfx
// files. The empty group 0 adds nothing but keeps the other group numbers aligned with those the
// tests use.
std::vector<std::string> expectedOrder(int gfxSet) {
  std::vector<std::string> order = {"data\\gfx-1\\loading.png"};
  for (const auto& group : groups)
    for (const std::string& name : group) order.push_back("data\\gfx-" + std::to_string(gfxSet) + "\\" + name);
  order.push_back("data\\gfx-1\\fps.png");
  for (const char* s : sounds) order.push_back(std::string("data\\sfx\\") + s);
  return order;
}

// Linear search over the platform's loaded pictures by bare file name; returns nullptr when none
// matches.
const HeadlessPicture* loaded(const HeadlessPlatform& p, const std::string& name) {
  for (int h = 0; h < p.pictureCount(); ++h)
    if (p.picture(h).name == name) return &p.picture(h);
  return nullptr;
}

TEST(Catalogue, LoadsEverythingInOrderFromTheChosenSetButLoadingAndFpsFromSetOne) {
  for (int set : {1, 2}) {
    test::TestGame t;
    t.game.frame.gfxSet = set;
    t.start();
    EXPECT_EQ(t.platform.loadOrder, expectedOrder(set)) << "set " << set;
  }
}

// Calls startGame directly instead of t.start() so that recording is on before the first asset
// loads.
TEST(Catalogue, ShowsTheLoadingPictureCentredBeforeLoadingTheRest) {
  test::TestGame t;
  t.platform.recording = true;
  std::string error;
  ASSERT_TRUE(startGame(t.game, error)) << error;
  ASSERT_GE(t.platform.events.size(), 3u);
  std::vector<Event> draws = t.platform.draws("loading.png");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].x, 512);
  EXPECT_EQ(draws[0].y, 384);
  EXPECT_EQ(loaded(t.platform, "loading.png")->flags, pictureDefault);
  // Presented once, then nothing else is drawn while the rest loads.
  int presentsAfter = 0, otherDraws = 0;
  bool seen = false;
  // Events before the loading picture's draw are skipped. After it, presents and any other draw or
  // tile event are counted.
  for (const Event& e : t.platform.events) {
    bool drawing = e.kind == EventKind::draw || e.kind == EventKind::tile;
    if (drawing && e.name == "loading.png") {
      seen = true;
      continue;
    }
    if (!seen) continue;
    if (e.kind == EventKind::present) ++presentsAfter;
    if (drawing) ++otherDraws;
  }
  EXPECT_EQ(presentsAfter, 1);
  EXPECT_EQ(otherDraws, 0);
}

// The headless pictures are 64 x 64, so a centred anchor is 32,32 and any other anchor is 0,0.
TEST(Catalogue, AnchorsFlagsAndCellsFollowTheTable) {
  test::TestGame t;  // every picture 64 x 64
  t.start();
  const std::set<int> centredGroups = {1, 3, 7, 10, 12};
  for (int h = 0; h < t.platform.pictureCount(); ++h) {
    const HeadlessPicture& pic = t.platform.picture(h);
    SCOPED_TRACE(pic.path);
    int g = groupOf(pic.name);
    // Centred pictures are those in groups 1, 3, 7, 10 and 12, plus star.png and loading.png, plus
    // group-9 names starting with "m_". The rfind at position 0 is a prefix test.
    bool centred = centredGroups.count(g) || pic.name == "star.png" || pic.name == "loading.png" ||
                   (g == 9 && pic.name.rfind("m_", 0) == 0);
    EXPECT_EQ(pic.anchorX, centred ? pic.width / 2 : 0);
    EXPECT_EQ(pic.anchorY, centred ? pic.height / 2 : 0);
    bool bird = pic.name == "bird.png" || pic.name == "bird2.png";
    // loading.png is left out because its flags were already checked as pictureDefault. Only the
    // two bird pictures may also be unmasked.
    if (pic.name != "loading.png") {
      EXPECT_EQ(pic.flags, bird ? pictureDefault : pictureMasked);
    }
  }
  // Cell sizes decide the anchor of a cell picture: 41 wide puts it at 20.
  const HeadlessPicture* numbers = loaded(t.platform, "numbers.png");
  ASSERT_NE(numbers, nullptr);
  // numbers.png is split into 9 cells, and its anchor comes from the cell size rather than the
  // whole picture.
  EXPECT_EQ(numbers->cells, 9);
  EXPECT_EQ(numbers->anchorX, 20);
  EXPECT_EQ(numbers->anchorY, 21);
  EXPECT_EQ(loaded(t.platform, "font.png")->cells, 256);
  EXPECT_EQ(loaded(t.platform, "font.png")->width, 10);
  EXPECT_EQ(loaded(t.platform, "bird.png")->cells, 4);
  EXPECT_EQ(loaded(t.platform, "bird2.png")->height, 106);
}

// groupOf gives fps.png and loading.png group 0, so both must come out white like every group
// other than 9.
TEST(Catalogue, MaskColourIsGreenForGroupNineOnlyAndWhiteForFps) {
  test::TestGame t;
  t.start();
  for (int h = 0; h < t.platform.pictureCount(); ++h) {
    const HeadlessPicture& pic = t.platform.picture(h);
    SCOPED_TRACE(pic.name);
    bool green = groupOf(pic.name) == 9;
    EXPECT_EQ(pic.maskR, green ? 0 : 255);
    EXPECT_EQ(pic.maskG, 255);
    EXPECT_EQ(pic.maskB, green ? 0 : 255);
  }
}

// A missing asset stops the start with a message naming its path.
TEST(Catalogue, AMissingFileIsNamedAndTheStartFails) {
  // path is the text the start error must contain, which differs from file when a set-1-only
  // picture is requested under set 2.
  struct Case {
    const char* file;
    int gfxSet;
    const char* path;
  };
  // The cases cover a set-1-only picture under set 2, a set-2 picture, a set-1 picture, fps.png
  // still read from gfx-1 under set 2, and a sound.
  for (Case c : {Case{"loading.png", 2, "data\\gfx-1\\loading.png"}, Case{"m_done.png", 2, "data\\gfx-2\\m_done.png"},
                 Case{"numbers.png", 1, "data\\gfx-1\\numbers.png"}, Case{"fps.png", 2, "data\\gfx-1\\fps.png"},
                 Case{"level.wav", 1, "data\\sfx\\level.wav"}}) {
    test::TestGame t;
    t.game.frame.gfxSet = c.gfxSet;
    // The platform fails to load only this file, so everything before it in the order still loads.
    t.platform.failingAssets = {c.file};
    std::string error;
    EXPECT_FALSE(startGame(t.game, error)) << c.file;
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
    // With the back end's reason, for sounds as for pictures.
    EXPECT_NE(error.find("(" + t.platform.lastError() + ")"), std::string::npos) << error;
  }
}

// With the generated pictures of either set the game starts; until every world
// picture is drawn, the only acceptable failure names one whose source is missing.
TEST(Catalogue, StartsWithTheGeneratedPicturesOfBothSets) {
  // If the start fails, the name after the last backslash, with ".png" cut off, must have no svg
  // source under assets/svg. If the error holds no ".png", the whole tail after the slash is used
  // as the name.
  for (int set : {1, 2}) {
    SCOPED_TRACE(set);
    test::TestGame t(true);
    t.game.frame.gfxSet = set;
    std::string error;
    if (!startGame(t.game, error)) {
      std::size_t slash = error.find_last_of('\\');
      ASSERT_NE(slash, std::string::npos) << error;
      std::string name = error.substr(slash + 1);
      name = name.substr(0, name.find(".png"));
      EXPECT_FALSE(std::filesystem::exists(std::string(KIVORA_SOURCE_DIR) + "/assets/svg/" + name + ".svg"))
          << "drawn but not loadable: " << error;
      continue;
    }
    // Only a full start reaches these: the font keeps 256 cells and numbers.png is 41 pixels wide.
    EXPECT_EQ(t.platform.picture(t.game.pic(Pic::font)).cells, 256);
    EXPECT_EQ(t.platform.pictureWidth(t.game.pic(Pic::numbers)), 41);
  }
}

}  // namespace
}  // namespace kivora

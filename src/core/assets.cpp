/*
 * Loads the game's pictures and sounds through the platform and records their handles in an Assets
 * table indexed by Pic and Snd. A fixed table lists each picture with its file, group, centring,
 * cell layout and load flags. loadAssets walks that table in order from the chosen set's folder,
 * then adds fps.png from set 1 and the sound files. expectAssets announces the same paths
 * beforehand, and loadLoadingPicture loads the loading screen's picture on its own. Each loader
 * stops at its first failure and returns a message built by assetLoadError.
 */
#include "core/assets.h"

#include "platform/platform.h"

namespace kivora {

namespace {
// A cell width of 0 makes loadAssets load the picture as one piece instead of cutting it into
// cells; the cell height and count are then ignored.
constexpr int whole = 0;
// Every entry except the two bird strips loads with this flag; those two use pictureDefault.
constexpr int masked = pictureMasked;

// Entries run in the Pic enumeration's order with group numbers ascending. loadAssets reads the
// group only to notice where a new group starts, and stores each handle by the entry's id rather
// than its place here. Strip entries give cell width, height and count; the font, for example, is
// 256 cells of 10 x 10.
const std::array<PictureEntry, 93> table = {{
    {Pic::plr, "Plr.png", 1, true, whole, 0, 0, masked},
    {Pic::plr2, "Plr2.png", 1, true, whole, 0, 0, masked},
    {Pic::plrJump, "Plr_jump.png", 1, true, whole, 0, 0, masked},
    {Pic::plr2Jump, "Plr2_jump.png", 1, true, whole, 0, 0, masked},
    {Pic::plrCrouch, "Plr_crouch.png", 1, true, whole, 0, 0, masked},
    {Pic::plr2Crouch, "Plr2_crouch.png", 1, true, whole, 0, 0, masked},
    {Pic::plrGrimace, "Plr_grimace.png", 1, true, whole, 0, 0, masked},
    {Pic::plr2Grimace, "Plr2_grimace.png", 1, true, whole, 0, 0, masked},
    {Pic::plrGrimace2, "Plr_grimace2.png", 1, true, whole, 0, 0, masked},
    {Pic::plr2Grimace2, "Plr2_grimace2.png", 1, true, whole, 0, 0, masked},
    {Pic::plrSmile, "Plr_smile.png", 1, true, whole, 0, 0, masked},
    {Pic::plr2Smile, "Plr2_smile.png", 1, true, whole, 0, 0, masked},
    {Pic::wheel, "wheel.png", 1, true, whole, 0, 0, masked},
    {Pic::severedLeg, "severed leg.png", 2, false, whole, 0, 0, masked},
    {Pic::foreLegJump, "forelegjump.png", 2, false, whole, 0, 0, masked},
    {Pic::severedLeg2, "severed leg 2.png", 2, false, whole, 0, 0, masked},
    {Pic::foreLegJump2, "forelegjump2.png", 2, false, whole, 0, 0, masked},
    {Pic::plrFallen, "Plr_fallen.png", 2, false, whole, 0, 0, masked},
    {Pic::plr2Fallen, "Plr2_fallen.png", 2, false, whole, 0, 0, masked},
    {Pic::rock, "rock.png", 3, true, whole, 0, 0, masked},
    {Pic::rock2, "rock2.png", 3, true, whole, 0, 0, masked},
    {Pic::heal, "heal.png", 3, true, whole, 0, 0, masked},
    {Pic::tree, "tree.png", 3, true, whole, 0, 0, masked},
    {Pic::log, "log.png", 3, true, whole, 0, 0, masked},
    {Pic::boulder, "boulder.png", 3, true, whole, 0, 0, masked},
    {Pic::thornUp, "ThornUp.png", 3, true, whole, 0, 0, masked},
    {Pic::thornDown, "ThornDown.png", 3, true, whole, 0, 0, masked},
    {Pic::shadow, "shadow.png", 3, true, whole, 0, 0, masked},
    {Pic::grass, "Grass.png", 4, false, whole, 0, 0, masked},
    {Pic::scen1, "Scen1.png", 4, false, whole, 0, 0, masked},
    {Pic::scen2, "Scen2.png", 4, false, whole, 0, 0, masked},
    {Pic::bigGrass, "BigGrass.png", 4, false, whole, 0, 0, masked},
    {Pic::treeline, "treeline.png", 4, false, whole, 0, 0, masked},
    {Pic::treeStart, "TreeStart.png", 4, false, whole, 0, 0, masked},
    {Pic::treeEnd, "TreeEnd.png", 4, false, whole, 0, 0, masked},
    {Pic::mud, "mud.png", 4, false, whole, 0, 0, masked},
    {Pic::changer1, "Changer1.png", 4, false, whole, 0, 0, masked},
    {Pic::changer2, "Changer2.png", 4, false, whole, 0, 0, masked},
    {Pic::water, "water.png", 4, false, whole, 0, 0, masked},
    {Pic::tortoise, "tortoise.png", 4, false, whole, 0, 0, masked},
    {Pic::broad1, "broad1.png", 4, false, whole, 0, 0, masked},
    {Pic::broad2, "broad2.png", 4, false, whole, 0, 0, masked},
    {Pic::bird, "bird.png", 5, false, 80, 106, 4, pictureDefault},
    {Pic::bird2, "bird2.png", 5, false, 80, 106, 4, pictureDefault},
    {Pic::lava, "lava.png", 6, false, whole, 0, 0, masked},
    {Pic::deepMud, "deepmud.png", 6, false, whole, 0, 0, masked},
    {Pic::lakeside1, "lakeside1.png", 6, false, whole, 0, 0, masked},
    {Pic::lakeside2, "lakeside2.png", 6, false, whole, 0, 0, masked},
    {Pic::lake, "lake.png", 6, false, whole, 0, 0, masked},
    {Pic::dino1, "dino1.png", 6, false, whole, 0, 0, masked},
    {Pic::dino2, "dino2.png", 6, false, whole, 0, 0, masked},
    {Pic::caveUp, "caveup.png", 6, false, whole, 0, 0, masked},
    {Pic::caveDown, "cavedown.png", 6, false, whole, 0, 0, masked},
    {Pic::caveBack, "caveback.png", 6, false, whole, 0, 0, masked},
    {Pic::midbar, "midbar.png", 6, false, whole, 0, 0, masked},
    {Pic::plate, "plate.png", 6, false, whole, 0, 0, masked},
    {Pic::mOption, "m_option.png", 6, false, whole, 0, 0, masked},
    {Pic::plateX, "plate-x.png", 6, false, whole, 0, 0, masked},
    {Pic::keyPlate, "keyplate.png", 6, false, whole, 0, 0, masked},
    {Pic::slab, "slab.png", 6, false, whole, 0, 0, masked},
    {Pic::buster, "buster.png", 6, false, whole, 0, 0, masked},
    {Pic::chick, "chick.png", 6, false, whole, 0, 0, masked},
    {Pic::gate, "gate.png", 6, false, whole, 0, 0, masked},
    {Pic::heart, "heart.png", 7, true, whole, 0, 0, masked},
    {Pic::ver, "ver.png", 8, false, whole, 0, 0, masked},
    {Pic::help, "help.png", 8, false, whole, 0, 0, masked},
    {Pic::smlwhl, "smlwhl.png", 8, false, whole, 0, 0, masked},
    {Pic::star, "star.png", 8, true, whole, 0, 0, masked},
    {Pic::club, "club.png", 8, false, whole, 0, 0, masked},
    {Pic::menu, "menu.png", 9, false, whole, 0, 0, masked},
    {Pic::death, "death.png", 9, false, whole, 0, 0, masked},
    {Pic::mStart, "m_start.png", 9, true, whole, 0, 0, masked},
    {Pic::mKeys, "m_keys.png", 9, true, whole, 0, 0, masked},
    {Pic::mExit, "m_exit.png", 9, true, whole, 0, 0, masked},
    {Pic::mDone, "m_done.png", 9, true, whole, 0, 0, masked},
    {Pic::mHiscores, "m_hiscores.png", 9, true, whole, 0, 0, masked},
    {Pic::mExitGame, "m_exitgame.png", 10, true, whole, 0, 0, masked},
    {Pic::mGameOver, "m_gameover.png", 10, true, whole, 0, 0, masked},
    {Pic::mScores, "m_scores.png", 10, true, whole, 0, 0, masked},
    {Pic::mPlr1, "m_plr1.png", 10, true, whole, 0, 0, masked},
    {Pic::mPlr2, "m_plr2.png", 10, true, whole, 0, 0, masked},
    {Pic::newScore1, "newscore1.png", 10, true, whole, 0, 0, masked},
    {Pic::newScore2, "newscore2.png", 10, true, whole, 0, 0, masked},
    {Pic::title, "title.png", 11, false, whole, 0, 0, masked},
    {Pic::sky1, "sky-1.png", 11, false, whole, 0, 0, masked},
    {Pic::sky2, "sky-2.png", 11, false, whole, 0, 0, masked},
    {Pic::sky3, "sky-3.png", 11, false, whole, 0, 0, masked},
    {Pic::sky1x, "sky-1x.png", 11, false, whole, 0, 0, masked},
    {Pic::sky2x, "sky-2x.png", 11, false, whole, 0, 0, masked},
    {Pic::sky3x, "sky-3x.png", 11, false, whole, 0, 0, masked},
    {Pic::level, "level.png", 12, true, whole, 0, 0, masked},
    {Pic::numbers, "numbers.png", 12, true, 41, 43, 9, masked},
    {Pic::font, "font.png", 13, false, 10, 10, 256, masked},
}};

// Indexed by Snd value. The 13 names line up with fall through level, so reordering either list
// alone would hand each sound the wrong file.
const char* const soundFiles[] = {"fall.wav",      "jump.wav",        "crouch.wav",   "go.wav",      "bash.wav",
                                  "hop.wav",       "sunken.wav",      "deepsink.wav", "success.wav", "ending.wav",
                                  "bigbutton.wav", "smallbutton.wav", "level.wav"};
}  // namespace

// Callers get the very table loadAssets walks, so the order and file names they see match what is
// loaded.
const std::array<PictureEntry, 93>& pictureTable() { return table; }

// Produces, for example, "cannot load sound data\sfx\jump.wav (reason)". The bracketed part is
// left off when the platform reports an empty reason.
std::string assetLoadError(Platform& platform, const std::string& kind, const std::string& path) {
  std::string error = "cannot load " + kind + " " + path;
  if (!platform.lastError().empty()) error += " (" + platform.lastError() + ")";
  return error;
}

namespace {
std::string pictureFolder(int gfxSet) { return "data\\gfx-" + std::to_string(gfxSet) + "\\"; }
}  // namespace

// Halves with integer division, so an 81 x 60 picture is anchored at (40, 30). The handle is
// returned so a load and its centring fit in one expression.
int centreAnchor(Platform& platform, int picture) {
  platform.setAnchor(picture, platform.pictureWidth(picture) / 2, platform.pictureHeight(picture) / 2);
  return picture;
}

// Lists the same paths, in the same order, that loadAssets will request, with fps.png last from
// set 1. loading.png is left out because loadLoadingPicture asks for it separately.
void expectAssets(Platform& platform, int gfxSet) {
  const std::string folder = pictureFolder(gfxSet);
  std::vector<std::string> expected;
  for (const PictureEntry& e : table) expected.push_back(folder + e.file);
  expected.push_back("data\\gfx-1\\fps.png");
  platform.expectPictures(expected);
}

// Always reads from set 1 with default flags, whatever set is chosen, and stores a handle under
// Pic::loading only when the load succeeded.
bool loadLoadingPicture(Platform& platform, Assets& assets, std::string& error) {
  int loading = platform.loadPicture("data\\gfx-1\\loading.png", pictureDefault);
  if (loading < 0) {
    error = assetLoadError(platform, "picture", "data\\gfx-1\\loading.png");
    return false;
  }
  assets.pictures[std::size_t(Pic::loading)] = centreAnchor(platform, loading);
  return true;
}

bool loadAssets(Platform& platform, Assets& assets, int gfxSet, std::string& error) {
  const std::string folder = pictureFolder(gfxSet);
  int group = 0;
  // Tracks the group only to change the mask colour when groups 9 and 10 begin; no other group
  // changes it here.
  for (const PictureEntry& e : table) {
    if (e.group != group) {
      group = e.group;
      if (group == 9)
        platform.setMaskColor(0, 255, 0);
      else if (group == 10)
        platform.setMaskColor(255, 255, 255);
    }
    std::string path = folder + e.file;
    // Strip entries are cut into cellCount cells starting at cell 0, and the others load whole;
    // both kinds use the entry's own flags.
    int handle = e.cellWidth > 0 ? platform.loadPictureCells(path, e.cellWidth, e.cellHeight, 0, e.cellCount, e.flags)
                                 : platform.loadPicture(path, e.flags);
    // Returns at the first failure. Pictures loaded before it keep their handles in assets, and
    // the rest stay at -1 from the Assets constructor.
    if (handle < 0) {
      error = assetLoadError(platform, "picture", path);
      return false;
    }
    // Centring happens only after a successful load and before the handle is stored.
    if (e.centred) centreAnchor(platform, handle);
    assets.pictures[std::size_t(e.id)] = handle;
  }

  // Comes from set 1, masked, whatever gfxSet is, matching the path expectAssets announced.
  int fps = platform.loadPicture("data\\gfx-1\\fps.png", pictureMasked);
  if (fps < 0) {
    error = assetLoadError(platform, "picture", "data\\gfx-1\\fps.png");
    return false;
  }
  assets.pictures[std::size_t(Pic::fps)] = fps;

  // Loops over Snd values and uses each one as an index into soundFiles, so that array must hold
  // one name per value.
  for (int s = 0; s < int(Snd::count); ++s) {
    std::string path = std::string("data\\sfx\\") + soundFiles[s];
    int handle = platform.loadWave(path);
    if (handle < 0) {
      error = assetLoadError(platform, "sound", path);
      return false;
    }
    assets.sounds[std::size_t(s)] = handle;
  }
  return true;
}

}  // namespace kivora

// The asset catalogue: every picture and sound the game uses, loaded once at
// start-up in a fixed order, and referred to by these names afterwards.
#pragma once

#include <array>
#include <string>

namespace kivora {

class Platform;

enum class Pic : int {
  // group 1, centred
  plr,
  plr2,
  plrJump,
  plr2Jump,
  plrCrouch,
  plr2Crouch,
  plrGrimace,
  plr2Grimace,
  plrGrimace2,
  plr2Grimace2,
  plrSmile,
  plr2Smile,
  wheel,
  // group 2
  severedLeg,
  foreLegJump,
  severedLeg2,
  foreLegJump2,
  plrFallen,
  plr2Fallen,
  // group 3, centred
  rock,
  rock2,
  heal,
  tree,
  log,
  boulder,
  thornUp,
  thornDown,
  shadow,
  // group 4
  grass,
  scen1,
  scen2,
  bigGrass,
  treeline,
  treeStart,
  treeEnd,
  mud,
  changer1,
  changer2,
  water,
  tortoise,
  broad1,
  broad2,
  // group 5, strips of 4 cells of 80 x 106
  bird,
  bird2,
  // group 6
  lava,
  deepMud,
  lakeside1,
  lakeside2,
  lake,
  dino1,
  dino2,
  caveUp,
  caveDown,
  caveBack,
  midbar,
  plate,
  mOption,
  plateX,
  keyPlate,
  slab,
  buster,
  chick,
  gate,
  // group 7, centred
  heart,
  // group 8 (star centred)
  ver,
  help,
  smlwhl,
  star,
  club,
  // group 9, mask colour green (m_ pictures centred)
  menu,
  death,
  mStart,
  mKeys,
  mExit,
  mDone,
  mHiscores,
  // group 10, centred
  mExitGame,
  mGameOver,
  mScores,
  mPlr1,
  mPlr2,
  newScore1,
  newScore2,
  // group 11
  title,
  sky1,
  sky2,
  sky3,
  sky1x,
  sky2x,
  sky3x,
  // group 12, centred
  level,
  numbers,
  // group 13: 256 cells of 10 x 10
  font,
  // always from set 1
  loading,
  fps,
  count
};

enum class Snd : int {
  fall,
  jump,
  crouch,
  go,
  bash,
  hop,
  sunken,
  deepsink,
  success,
  ending,
  bigButton,
  smallButton,
  level,
  count
};

struct PictureEntry {
  Pic id;
  const char* file;
  int group;
  bool centred;
  int cellWidth;  // 0: loaded whole
  int cellHeight;
  int cellCount;
  int flags;
};

// The pictures of the chosen set, in loading order (loading.png and fps.png not included).
const std::array<PictureEntry, 93>& pictureTable();

struct Assets {
  std::array<int, int(Pic::count)> pictures;
  std::array<int, int(Snd::count)> sounds;
  Assets() {
    pictures.fill(-1);
    sounds.fill(-1);
  }
  int operator[](Pic p) const { return pictures[std::size_t(p)]; }
  int operator[](Snd s) const { return sounds[std::size_t(s)]; }
};

// The message for an asset that did not load: the file and the platform's reason.
// kind is "picture" or "sound".
std::string assetLoadError(Platform& platform, const std::string& kind, const std::string& path);

// Sets the anchor of a picture to its centre (whole pixels, rounded toward zero).
int centreAnchor(Platform& platform, int picture);

// Tells the platform which pictures loadAssets is about to ask for, so it may
// decode them ahead (while the display opens, for one).
void expectAssets(Platform& platform, int gfxSet);

// Loads the loading screen's picture, centred. On failure returns false with a
// message naming the file in `error`.
bool loadLoadingPicture(Platform& platform, Assets& assets, std::string& error);
// Loads every other picture and sound of picture set gfxSet, failing as above.
bool loadAssets(Platform& platform, Assets& assets, int gfxSet, std::string& error);

}  // namespace kivora

// The player's own files kept apart from a data folder that is not theirs to
// change (an install, or a read-only portable copy).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "menu_fixture.h"
#include "menus/key_file.h"
#include "menus/menu_frame.h"
#include "menus/menu_state.h"
#include "menus/score_file.h"

namespace kivora {
namespace {

using test::Bytes;
using test::TestGame;

Bytes keyFileBytes(std::vector<std::int32_t> codes) {
  Bytes bytes;
  for (std::int32_t code : codes) test::appendInt32(bytes, code);
  return bytes;
}

const std::vector<std::string> nineNames = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
const std::vector<std::string> nineScores = {"9", "8", "7", "6", "5", "4", "3", "2", "1"};

struct PlayerFolderGame : TestGame {
  std::filesystem::path own = dir.path / "home" / ".local" / "share" / "kivora";
  PlayerFolderGame() { platform.files().keepPlayerFilesIn(own.string(), {keyFilePath, scoreFilePath}); }
};

TEST(PlayerFiles, FirstRunWritesTheUsualFilesInThePlayerFolderOnly) {
  PlayerFolderGame t;
  test::startMenus(t);
  EXPECT_EQ(test::readBytes(t.own / "keys.dat"), keyFileBytes({37, 39, 38, 40, 163, 83, 70, 69, 68, 81}));
  EXPECT_EQ(test::readBytes(t.own / "scores.dat"),
            test::scoreFileBytes(std::vector<std::string>(9, "EMPTY"), std::vector<std::string>(9, "0")));
  EXPECT_EQ(test::readBytes(t.own / "scores.dat").size(), 126u);
  EXPECT_FALSE(std::filesystem::exists(t.dir.data() / "keys.dat"));
  EXPECT_FALSE(std::filesystem::exists(t.dir.data() / "scores.dat"));
  struct stat made {};
  ASSERT_EQ(::stat((t.dir.path / "home" / ".local").c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0700u);

  // A rebind and a name entry are saved there too.
  t.click(512, 446);
  t.click(500, 242);
  t.tap(67);
  t.click(512, 625);
  EXPECT_EQ(test::readBytes(t.own / "keys.dat"), keyFileBytes({67, 39, 38, 40, 163, 83, 70, 69, 68, 81}));
  test::finishGame(t, 1, 99);
  t.frames(1);
  t.tap(66);
  t.tap(keyEnter);
  EXPECT_EQ(t.game.menu.hiscoreTable[0].name, "B");
  Bytes scores = test::readBytes(t.own / "scores.dat");
  ASSERT_GE(scores.size(), 37u);
  EXPECT_EQ(scores[36], 'B');
  EXPECT_FALSE(std::filesystem::exists(t.dir.data() / "scores.dat"));
}

TEST(PlayerFiles, ThePlayersCopyComesFirstAndTheDataFoldersCopyIsNeverChanged) {
  PlayerFolderGame t;
  Bytes oldKeys = keyFileBytes({65, 39, 38, 40, 163, 83, 70, 69, 68, 81});
  Bytes oldScores = test::scoreFileBytes(nineNames, nineScores);
  test::writeBytes(t.dir.data() / "keys.dat", oldKeys);
  test::writeBytes(t.dir.data() / "scores.dat", oldScores);

  // While the player has no copy, the old one beside the data is read as it is.
  test::startMenus(t);
  EXPECT_EQ(t.game.menu.keyBindings[playerIndex(1)][Action::left], 65);
  EXPECT_EQ(t.game.menu.hiscoreTable[0].name, "A");
  EXPECT_FALSE(std::filesystem::exists(t.own / "scores.dat"));  // nothing to create: the file was there
  t.click(512, 446);
  t.click(500, 242);
  t.tap(66);
  t.click(512, 625);
  EXPECT_EQ(test::readBytes(t.own / "keys.dat"), keyFileBytes({66, 39, 38, 40, 163, 83, 70, 69, 68, 81}));
  EXPECT_EQ(test::readBytes(t.dir.data() / "keys.dat"), oldKeys);
  EXPECT_EQ(test::readBytes(t.dir.data() / "scores.dat"), oldScores);

  // From then on the player's copy is the one read.
  MenuState menu;
  setDefaultKeyBindings(menu);
  loadKeyFile(t.platform, menu);
  EXPECT_EQ(menu.keyBindings[playerIndex(1)][Action::left], 66);
}

TEST(PlayerFiles, ADamagedFileIsMovedAsideOnlyInsideThePlayerFolder) {
  Bytes damaged = test::scoreFileBytes(nineNames, nineScores);
  damaged[0] = 0xFF, damaged[1] = 0xFF, damaged[2] = 0xFF, damaged[3] = 0xFF;  // row 1 name length -1
  Bytes defaults = test::scoreFileBytes(std::vector<std::string>(9, "EMPTY"), std::vector<std::string>(9, "0"));

  {  // The data folder's copy is damaged: it stays where and as it is; the defaults are used.
    PlayerFolderGame t;
    test::writeBytes(t.dir.data() / "scores.dat", damaged);
    test::startMenus(t);
    EXPECT_EQ(t.game.menu.hiscoreTable[0].name, "EMPTY");
    EXPECT_EQ(test::readBytes(t.dir.data() / "scores.dat"), damaged);
    EXPECT_FALSE(std::filesystem::exists(t.dir.data() / "scores.dat.bad"));
    EXPECT_FALSE(std::filesystem::exists(t.own / "scores.dat.bad"));
  }
  {  // The player's copy is damaged: kept aside next to it and replaced.
    PlayerFolderGame t;
    std::filesystem::create_directories(t.own);
    test::writeBytes(t.own / "scores.dat", damaged);
    test::writeBytes(t.dir.data() / "scores.dat", test::scoreFileBytes(nineNames, nineScores));
    test::startMenus(t);
    EXPECT_EQ(t.game.menu.hiscoreTable[0].name, "EMPTY");
    EXPECT_EQ(test::readBytes(t.own / "scores.dat.bad"), damaged);
    EXPECT_EQ(test::readBytes(t.own / "scores.dat"), defaults);
    EXPECT_EQ(test::readBytes(t.dir.data() / "scores.dat"), test::scoreFileBytes(nineNames, nineScores));
  }
}

}  // namespace
}  // namespace kivora

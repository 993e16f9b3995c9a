#include <gtest/gtest.h>
#include <unistd.h>

#include "menu_fixture.h"

namespace kivora {
namespace {

using test::TestGame;

test::Bytes defaultScoreFile() {
  return test::scoreFileBytes(std::vector<std::string>(9, "EMPTY"), std::vector<std::string>(9, "0"));
}

TEST(ScoreFile, DamagedFilesAreKeptAsideAndReplacedByTheDefaults) {
  const std::vector<std::string> names = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
  const std::vector<std::string> scores = {"9", "8", "7", "6", "5", "4", "3", "2", "1"};
  struct Case {
    const char* what;
    test::Bytes bytes;
  };
  test::Bytes negative = test::scoreFileBytes(names, scores);
  negative[4] = 0xFF, negative[5] = 0xFF, negative[6] = 0xFF, negative[7] = 0xFF;  // row 2 name length -1
  test::Bytes huge = test::scoreFileBytes(names, scores);
  huge[3] = 0x7F;  // row 1 name length near 2^31: must not be allocated
  test::Bytes cut = test::scoreFileBytes(names, scores);
  cut.resize(cut.size() - 2);  // the last score text runs past the end
  test::Bytes control = test::scoreFileBytes({"A", "B\x07", "C", "D", "E", "F", "G", "H", "I"}, scores);
  test::Bytes zeroByte = test::scoreFileBytes(names, {"9", "8", "7", "6", std::string("5\0", 2), "4", "3", "2", "1"});
  const Case cases[] = {{"negative length", negative},
                        {"huge length", huge},
                        {"past the end", cut},
                        {"control character", control},
                        {"zero byte", zeroByte}};
  for (const Case& c : cases) {
    TestGame t;
    test::writeBytes(t.dir.data() / "scores.dat", c.bytes);
    test::startMenus(t);
    for (int row = 1; row <= 9; ++row) {
      EXPECT_EQ(t.game.menu.hiscoreTable[row][1], "EMPTY") << c.what;
      EXPECT_EQ(t.game.menu.hiscoreTable[row][2], "0") << c.what;
    }
    EXPECT_EQ(test::readBytes(t.dir.data() / "scores.dat.bad"), c.bytes) << c.what;
    EXPECT_EQ(test::readBytes(t.dir.data() / "scores.dat"), defaultScoreFile()) << c.what;
    EXPECT_TRUE(t.frames(3)) << c.what;
  }
}

TEST(ScoreFile, SoundButUnusualFilesAreReadAsTheyAre) {
  struct Case {
    const char* what;
    test::Bytes bytes;
    std::string name1, score1, name9, score9;
  };
  test::Bytes longer = defaultScoreFile();
  test::appendText(longer, "trailing");
  test::Bytes lengthsOnly;
  for (int i = 0; i < 9; ++i) test::appendInt32(lengthsOnly, 0);
  const Case cases[] = {
      {"extra bytes after the table", longer, "EMPTY", "0", "EMPTY", "0"},
      // Missing lengths read as 0: empty texts.
      {"empty file", {}, "", "", "", ""},
      {"names only", lengthsOnly, "", "", "", ""},
      {"long name and a word for a score",
       test::scoreFileBytes({"A LONGER NAME THAN TEN", "B", "C", "D", "E", "F", "G", "H", "\xC5SA"},
                            {"12", "11", "10", "9", "8", "7", "6", "5", "MANY"}),
       "A LONGER NAME THAN TEN", "12", "\xC5SA", "MANY"},
  };
  for (const Case& c : cases) {
    TestGame t;
    test::writeBytes(t.dir.data() / "scores.dat", c.bytes);
    test::startMenus(t);
    EXPECT_EQ(t.game.menu.hiscoreTable[1][1], c.name1) << c.what;
    EXPECT_EQ(t.game.menu.hiscoreTable[1][2], c.score1) << c.what;
    EXPECT_EQ(t.game.menu.hiscoreTable[9][1], c.name9) << c.what;
    EXPECT_EQ(t.game.menu.hiscoreTable[9][2], c.score9) << c.what;
    EXPECT_FALSE(std::filesystem::exists(t.dir.data() / "scores.dat.bad")) << c.what;
    EXPECT_EQ(test::readBytes(t.dir.data() / "scores.dat"), c.bytes) << c.what;
  }
}

TEST(ScoreFile, AFailedSaveLeavesTheOldFileAndTheTableInMemory) {
  TestGame t;
  test::startMenus(t);
  test::Bytes before = test::readBytes(t.dir.data() / "scores.dat");
  std::filesystem::create_directory(t.dir.data() / "scores.dat.new");
  test::finishGame(t, 1, 640);
  t.frames(1);
  t.tap(65);
  t.tap(keyEnter);
  EXPECT_EQ(t.game.menu.hiscoreTable[1][1], "A");
  EXPECT_EQ(t.game.menu.hiscoreTable[1][2], "640");
  EXPECT_EQ(test::readBytes(t.dir.data() / "scores.dat"), before);
  EXPECT_TRUE(t.frames(3));
  EXPECT_EQ(test::labelText(t.game, 1, 1), "1. A");
}

// chmod does not stop the superuser; the check would prove nothing then.
bool folderIsReallyReadOnly(const std::filesystem::path& folder) {
  std::filesystem::path probe = folder / "probe";
  FILE* fp = std::fopen(probe.c_str(), "wb");
  if (!fp) return true;
  std::fclose(fp);
  std::filesystem::remove(probe);
  return false;
}

TEST(SettingsFiles, AReadOnlyFolderKeepsTheGameGoing) {
  TestGame t;
  std::filesystem::permissions(t.dir.data(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (!folderIsReallyReadOnly(t.dir.data())) GTEST_SKIP() << "running with rights that ignore the folder's mode";
  test::startMenus(t);
  EXPECT_FALSE(std::filesystem::exists(t.dir.data() / "keys.dat"));
  EXPECT_FALSE(std::filesystem::exists(t.dir.data() / "scores.dat"));
  EXPECT_EQ(t.game.menu.keyBindings[1][1], 37);

  test::finishGame(t, 1, 99);
  t.frames(1);
  t.tap(66);
  t.tap(keyEnter);
  EXPECT_EQ(t.game.menu.hiscoreTable[1][1], "B");
  t.click(512, 533);
  t.click(512, 446);
  t.click(500, 242);
  t.tap(67);
  t.click(512, 625);
  EXPECT_EQ(t.game.menu.keyBindings[1][1], 67);
  EXPECT_EQ(t.game.menu.menuScreen, screenMainMenu);
  EXPECT_TRUE(t.frames(3));
}

}  // namespace
}  // namespace kivora

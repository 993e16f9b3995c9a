#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "menu_fixture.h"
#include "menus/menu_screens.h"
#include "menus/score_file.h"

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
  // Really present, but longer than any name the game writes: more than a file may claim.
  test::Bytes overCap =
      test::scoreFileBytes({std::string(longestScoreText + 1, 'A'), "B", "C", "D", "E", "F", "G", "H", "I"}, scores);
  const Case cases[] = {{"negative length", negative},  {"huge length", huge},   {"past the end", cut},
                        {"control character", control}, {"zero byte", zeroByte}, {"length over the cap", overCap}};
  for (const Case& c : cases) {
    TestGame t;
    test::writeBytes(t.dir.data() / "scores.dat", c.bytes);
    test::startMenus(t);
    for (const HiscoreEntry& row : t.game.menu.hiscoreTable) {
      EXPECT_EQ(row.name, "EMPTY") << c.what;
      EXPECT_EQ(row.score, "0") << c.what;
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
      {"a name as long as a file may claim",
       test::scoreFileBytes({std::string(longestScoreText, 'A'), "B", "C", "D", "E", "F", "G", "H", "I"},
                            {"9", "8", "7", "6", "5", "4", "3", "2", "1"}),
       std::string(longestScoreText, 'A'), "9", "I", "1"},
  };
  for (const Case& c : cases) {
    TestGame t;
    test::writeBytes(t.dir.data() / "scores.dat", c.bytes);
    test::startMenus(t);
    EXPECT_EQ(t.game.menu.hiscoreTable[0].name, c.name1) << c.what;
    EXPECT_EQ(t.game.menu.hiscoreTable[0].score, c.score1) << c.what;
    EXPECT_EQ(t.game.menu.hiscoreTable[8].name, c.name9) << c.what;
    EXPECT_EQ(t.game.menu.hiscoreTable[8].score, c.score9) << c.what;
    EXPECT_FALSE(std::filesystem::exists(t.dir.data() / "scores.dat.bad")) << c.what;
    EXPECT_EQ(test::readBytes(t.dir.data() / "scores.dat"), c.bytes) << c.what;
  }
}

TEST(ScoreFile, AFailedSaveLeavesTheOldFileAndTheTableInMemory) {
  TestGame t;
  test::startMenus(t);
  test::Bytes before = test::readBytes(t.dir.data() / "scores.dat");
  std::vector<std::string> names = test::folderNames(t.dir.data());
  test::finishGame(t, 1, 640);
  t.frames(1);
  t.tap(65);
  {
    test::FileSizeLimit full(64);  // the save stops part-way
    t.tap(keyEnter);
  }
  EXPECT_EQ(t.game.menu.hiscoreTable[0].name, "A");
  EXPECT_EQ(t.game.menu.hiscoreTable[0].score, "640");
  EXPECT_EQ(test::readBytes(t.dir.data() / "scores.dat"), before);
  EXPECT_EQ(test::folderNames(t.dir.data()), names);  // the half-written file is gone
  EXPECT_TRUE(t.frames(3));
  EXPECT_EQ(test::labelText(t.game, 1, 1), "1. A");
}

// A sparse file that really is as long as its first name length claims (2^31 - 1):
// rejected by the cap before any allocation, moved aside whole.
TEST(ScoreFile, AHugeClaimedLengthIsDamageEvenWhenTheFileIsThatLong) {
  TestGame t;
  test::Bytes head;
  test::appendInt32(head, 0x7FFFFFFF);
  for (int row = 2; row <= 9; ++row) test::appendInt32(head, 1);
  std::filesystem::path file = t.dir.data() / "scores.dat";
  test::writeBytes(file, head);
  const std::uintmax_t size = 36 + 0x7FFFFFFFull + 8 + 36 + 9;
  std::filesystem::resize_file(file, size);
  test::startMenus(t);
  EXPECT_EQ(t.game.menu.hiscoreTable[0].name, "EMPTY");
  EXPECT_EQ(std::filesystem::file_size(t.dir.data() / "scores.dat.bad"), size);
  std::ifstream in(t.dir.data() / "scores.dat.bad", std::ios::binary);
  test::Bytes start(head.size());
  in.read(reinterpret_cast<char*>(start.data()), std::streamsize(start.size()));
  EXPECT_EQ(start, head);
  EXPECT_EQ(test::readBytes(t.dir.data() / "scores.dat"), defaultScoreFile());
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
  EXPECT_EQ(t.game.menu.keyBindings[playerIndex(1)][Action::left], 37);

  test::finishGame(t, 1, 99);
  t.frames(1);
  t.tap(66);
  t.tap(keyEnter);
  EXPECT_EQ(t.game.menu.hiscoreTable[0].name, "B");
  t.click(512, 533);
  t.click(512, 446);
  t.click(500, 242);
  t.tap(67);
  t.click(512, 625);
  EXPECT_EQ(t.game.menu.keyBindings[playerIndex(1)][Action::left], 67);
  EXPECT_EQ(t.game.menu.menuScreen, screenMainMenu);
  EXPECT_TRUE(t.frames(3));
}

}  // namespace
}  // namespace kivora

namespace kivora {
namespace {

using test::TestGame;

// Plays up to a save of each file: a committed hiscore and the key screen left with DONE.
void saveBothFiles(TestGame& t) {
  test::finishGame(t, 1, 500);
  t.frames(1);
  t.tap(75);
  t.tap(keyEnter);
  t.click(512, 533);
  t.click(512, 446);
  t.click(512, 625);
}

std::string readText(const std::filesystem::path& path) {
  test::Bytes bytes = test::readBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// A file that is there but cannot be read (the game run as an ordinary user,
// the file not readable to it; or something that is not a file) is never
// replaced: defaults in memory, nothing saved over it, one line on stderr.
TEST(SettingsFiles, AFileThatCannotBeReadIsNeverReplaced) {
  const test::Bytes keys = {65, 0, 0, 0, 66, 0, 0, 0};
  const test::Bytes scores = {1, 0, 0, 0, 'Z'};
  for (const char* name : {"keys.dat", "scores.dat"}) {
    for (bool unreadableFile : {true, false}) {
      SCOPED_TRACE(std::string(name) + (unreadableFile ? ", no read permission" : ", a folder"));
      TestGame t;
      std::filesystem::path target = t.dir.data() / name;
      test::Bytes bytes = std::string(name) == "keys.dat" ? keys : scores;
      if (unreadableFile) {
        test::writeBytes(target, bytes);
        std::filesystem::permissions(target, std::filesystem::perms::owner_write);
      } else {
        std::filesystem::create_directory(target);
      }
      // Everything else may be written by the game's user.
      std::filesystem::permissions(t.dir.path, std::filesystem::perms::all);
      std::filesystem::permissions(t.dir.data(), std::filesystem::perms::all);
      std::filesystem::path log = t.dir.path / "stderr.txt";
      int result = test::asOrdinaryUser(log, [&] {
        t.start();
        t.frames(1);
        bool defaults =
            t.game.menu.keyBindings[playerIndex(1)][Action::left] == 37 && t.game.menu.hiscoreTable[0].name == "EMPTY";
        saveBothFiles(t);
        return defaults ? 0 : 1;
      });
      ASSERT_NE(result, -1) << "cannot run as an ordinary user";
      EXPECT_EQ(result, 0) << "the defaults were not used";
      if (unreadableFile) {
        std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_EQ(test::readBytes(target), bytes);
      } else {
        EXPECT_TRUE(std::filesystem::is_directory(target));
      }
      // The other file was created and saved as usual; nothing else is left behind.
      EXPECT_EQ(test::folderNames(t.dir.data()), (std::vector<std::string>{"keys.dat", "scores.dat"}));
      std::string said = readText(log);
      // The real path, not the game's name for it.
      EXPECT_NE(said.find(target.string() + " cannot be read"), std::string::npos) << said;
    }
  }
}

// A damaged score file is never lost: moved to the first free name, or, when
// none can be had, left where it is and never saved over.
TEST(ScoreFile, ADamagedFileIsKeptUnderAFreeNameOrNotReplacedAtAll) {
  test::Bytes damaged = {0xFF, 0xFF, 0xFF, 0xFF, 'X'};
  test::Bytes earlier = {1, 2, 3};
  struct Case {
    const char* what;
    int foldersInTheWay;  // scores.dat.bad, .bad.1, ... taken by folders
    bool earlierDamagedFile;
    const char* keptAs;  // nullptr: stays as scores.dat
  };
  const Case cases[] = {
      {"nothing in the way", 0, false, "scores.dat.bad"},
      {"a folder at scores.dat.bad", 1, false, "scores.dat.bad.1"},
      {"an earlier damaged file", 0, true, "scores.dat.bad.1"},
      {"every free name taken", 10, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    test::writeBytes(t.dir.data() / "scores.dat", damaged);
    for (int n = 0; n < c.foldersInTheWay; ++n)
      std::filesystem::create_directory(t.dir.data() /
                                        (n == 0 ? "scores.dat.bad" : "scores.dat.bad." + std::to_string(n)));
    if (c.earlierDamagedFile) test::writeBytes(t.dir.data() / "scores.dat.bad", earlier);
    test::startMenus(t);
    EXPECT_EQ(t.game.menu.hiscoreTable[0].name, "EMPTY");
    saveBothFiles(t);
    EXPECT_EQ(t.game.menu.hiscoreTable[0].name, "K");
    if (c.earlierDamagedFile) {
      EXPECT_EQ(test::readBytes(t.dir.data() / "scores.dat.bad"), earlier);
    }
    if (c.keptAs) {
      EXPECT_EQ(test::readBytes(t.dir.data() / c.keptAs), damaged);
      EXPECT_NE(test::readBytes(t.dir.data() / "scores.dat"), damaged);  // the new hiscore was saved
    } else {
      EXPECT_EQ(test::readBytes(t.dir.data() / "scores.dat"), damaged);
    }
    EXPECT_TRUE(t.frames(3));
  }
}

// A link planted at the old temporary name (or any name) is never followed: its
// target stays as it was (or is never created), the saved file is a plain file.
TEST(SettingsFiles, SavesNeverFollowALinkPlantedBesideTheFile) {
  for (bool targetExists : {true, false}) {
    SCOPED_TRACE(targetExists ? "link to a file" : "dangling link");
    TestGame t;
    const test::Bytes precious = {'k', 'e', 'e', 'p'};
    std::filesystem::path victims[] = {t.dir.path / "victim-keys", t.dir.path / "victim-scores"};
    if (targetExists)
      for (const auto& victim : victims) test::writeBytes(victim, precious);
    std::filesystem::create_symlink(victims[0], t.dir.data() / "keys.dat.new");
    std::filesystem::create_symlink(victims[1], t.dir.data() / "scores.dat.new");
    test::startMenus(t);
    saveBothFiles(t);
    for (const auto& victim : victims) {
      if (targetExists)
        EXPECT_EQ(test::readBytes(victim), precious) << victim;
      else
        EXPECT_FALSE(std::filesystem::exists(victim)) << victim;
    }
    for (const char* name : {"keys.dat", "scores.dat"})
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(t.dir.data() / name))) << name;
    EXPECT_EQ(test::readBytes(t.dir.data() / "keys.dat").size(), 40u);
    EXPECT_EQ(t.game.menu.hiscoreTable[0].name, "K");
    // The planted links are gone, and so is every temporary file.
    EXPECT_EQ(test::folderNames(t.dir.data()), (std::vector<std::string>{"keys.dat", "scores.dat"}));
  }
}

// Something other than a file at a settings file's name (a link, here) is read
// through but never replaced: the save is refused, told by the real path, and
// the game goes on with what it has in memory.
TEST(SettingsFiles, ASaveNeverReplacesALinkAndSaysSoByTheRealPath) {
  TestGame t;
  const test::Bytes keys = {65, 0, 0, 0};
  std::filesystem::path elsewhere = t.dir.path / "my-keys";
  test::writeBytes(elsewhere, keys);
  std::filesystem::create_symlink(elsewhere, t.dir.data() / "keys.dat");
  test::startMenus(t);
  EXPECT_EQ(t.game.menu.keyBindings[playerIndex(1)][Action::left], 65);
  testing::internal::CaptureStderr();
  saveBothFiles(t);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::filesystem::symlink_status(t.dir.data() / "keys.dat").type(), std::filesystem::file_type::symlink);
  EXPECT_EQ(test::readBytes(elsewhere), keys);
  EXPECT_NE(said.find((t.dir.data() / "keys.dat").string() + " is left as it is"), std::string::npos) << said;
  EXPECT_EQ(said.find("data\\"), std::string::npos) << said;
  EXPECT_EQ(t.game.menu.hiscoreTable[0].name, "K");  // the other file saved as usual
  EXPECT_TRUE(t.frames(3));
}

// What the frame drew on the save notice's line, as text.
std::string noticeLine(const std::vector<Event>& events) {
  std::vector<std::pair<float, char>> letters;
  for (const Event& e : events)
    if (e.kind == EventKind::draw && e.name == "font.png" && e.y == saveNoticeY)
      letters.push_back({e.x, char(e.cell + 32)});
  std::sort(letters.begin(), letters.end());
  std::string text;
  for (const auto& [x, c] : letters) text += c;
  return text;
}

// The notice's letters and the plate behind them.
bool noticeDraw(const Event& e) {
  return (e.name == "font.png" && e.y == saveNoticeY) || (e.name == "plate.png" && e.y == saveNoticeY - 8);
}

// Every draw but the notice's, by picture, cell and place.
std::vector<std::string> otherDraws(const std::vector<Event>& events) {
  std::vector<std::string> draws;
  for (const Event& e : events)
    if (e.kind == EventKind::draw && !noticeDraw(e))
      draws.push_back(e.name + " " + std::to_string(e.cell) + " " + std::to_string(e.x) + "," + std::to_string(e.y));
  return draws;
}

std::vector<Event> oneFrame(TestGame& t) {
  t.platform.clearEvents();
  t.frames(1);
  return t.platform.events;
}

// A save that fails is told on the screen for three seconds, centred on a line
// of its own; nothing else on the screen moves. Links at both names make both
// saves fail (read through, never replaced).
TEST(SettingsFiles, AFailedSaveIsShownOnTheScreenForAFewSeconds) {
  TestGame t;
  for (const char* name : {"keys.dat", "scores.dat"}) {
    test::writeBytes(t.dir.path / (std::string("my-") + name), {});
    std::filesystem::create_symlink(t.dir.path / (std::string("my-") + name), t.dir.data() / name);
  }
  test::startMenus(t);
  EXPECT_EQ(noticeLine(oneFrame(t)), "");

  test::finishGame(t, 1, 500);
  t.frames(1);
  t.tap(75);
  t.hold(keyEnter);
  t.frames(1);
  std::vector<Event> told = oneFrame(t);
  EXPECT_EQ(noticeLine(told), "HISCORES NOT SAVED");
  for (const Event& e : told)
    if (e.name == "font.png" && e.y == saveNoticeY) {
      EXPECT_EQ(e.state.r, 255);
      EXPECT_EQ(e.state.g, 0);
    }
  EXPECT_EQ(t.game.menu.menuScreen, screenHiscores);
  t.frames(saveNoticeShown - 3);
  std::vector<Event> last = oneFrame(t);
  EXPECT_EQ(noticeLine(last), "HISCORES NOT SAVED");
  std::vector<Event> after = oneFrame(t);
  EXPECT_EQ(noticeLine(after), "");
  EXPECT_EQ(otherDraws(last), otherDraws(after));
  t.release(keyEnter);

  t.click(512, 533);  // DONE
  t.click(512, 446);  // KEYS
  t.click(512, 625);  // DONE: the key file is saved as the screen is left
  std::vector<Event> menu = oneFrame(t);
  EXPECT_EQ(t.game.menu.menuScreen, screenMainMenu);
  EXPECT_EQ(noticeLine(menu), "KEYS NOT SAVED");
  // Centred: 14 letters of 10 pixels from 442, on a plate stretched 20 pixels wider each side.
  float first = 10000;
  int plates = 0;
  for (const Event& e : menu) {
    if (e.name == "font.png" && e.y == saveNoticeY) first = std::min(first, e.x);
    if (e.name == "plate.png" && e.y == saveNoticeY - 8) {
      ++plates;
      EXPECT_EQ(e.x, 512 - 90);
      EXPECT_FLOAT_EQ(e.state.scaleX * float(t.platform.pictureWidth(t.game.pic(Pic::plate))), 180);
    }
  }
  EXPECT_EQ(first, 442);
  EXPECT_EQ(plates, 1);
  t.frames(saveNoticeShown);
  std::vector<Event> gone = oneFrame(t);
  EXPECT_EQ(noticeLine(gone), "");
  EXPECT_EQ(otherDraws(menu), otherDraws(gone));
}

}  // namespace
}  // namespace kivora

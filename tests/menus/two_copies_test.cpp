// Two copies of the game on one folder of the player's files, each saving what
// its player did: neither save may lose what the other copy saved meanwhile.
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "menus/key_file.h"
#include "menus/score_file.h"

namespace kivora {
namespace {

using test::TestGame;

// A copy of the game whose player files are kept in `folder`.
struct Copy : TestGame {
  explicit Copy(const std::filesystem::path& folder) {
    platform.files().keepPlayerFilesIn(folder.string(), {keyFilePath, scoreFilePath});
    test::startMenus(*this);
  }
  // A finished one-player game with this score, the name typed and committed.
  void enterHiscore(int score, const std::string& name) {
    test::finishGame(*this, 1, score);
    frames(1);
    for (char c : name) tap(c);
    tap(keyEnter);
    frames(1);
  }
  // On the key screen: the row of `slot` clicked and a key pressed, then DONE.
  void rebind(int slot, int key) {
    click(512, 446);
    click(500, slot <= 5 ? 242 + 25 * (slot - 1) : 437 + 25 * (slot - 6));
    tap(key);
    click(512, 625);
  }
};

std::vector<std::string> savedRows(const std::filesystem::path& file) {
  TestGame reader;
  test::writeBytes(reader.dir.data() / "scores.dat", test::readBytes(file));
  test::startMenus(reader);
  std::vector<std::string> rows;
  for (const HiscoreEntry& row : reader.game.menu.hiscoreTable) rows.push_back(row.name + " " + row.score);
  return rows;
}

TEST(TwoCopies, BothKeepTheirHiscores) {
  struct Entry {
    int copy;  // 0 or 1
    int score;
    const char* name;
  };
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    std::vector<std::string> top;  // the file's first rows afterwards
  };
  const Case cases[] = {
      {"one entry each", {{0, 500, "ANNA"}, {1, 300, "BO"}}, {"ANNA 500", "BO 300", "EMPTY 0"}},
      {"the second copy's entry goes above", {{0, 300, "BO"}, {1, 500, "ANNA"}}, {"ANNA 500", "BO 300", "EMPTY 0"}},
      {"a copy saves twice around the other",
       {{0, 500, "ANNA"}, {1, 300, "BO"}, {0, 400, "CARL"}},
       {"ANNA 500", "CARL 400", "BO 300", "EMPTY 0"}},
      // The same name and score from two games are two rows, not one seen twice.
      {"the same name and score again", {{0, 500, "ANNA"}, {0, 500, "ANNA"}}, {"ANNA 500", "ANNA 500", "EMPTY 0"}},
      {"the same row in each copy", {{0, 500, "ANNA"}, {1, 500, "ANNA"}}, {"ANNA 500", "ANNA 500", "EMPTY 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir shared;
    std::filesystem::path folder = shared.path / "kivora";
    Copy first(folder), second(folder);
    Copy* copies[] = {&first, &second};
    for (const Entry& e : c.entries) copies[e.copy]->enterHiscore(e.score, e.name);
    std::vector<std::string> rows = savedRows(folder / "scores.dat");
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + long(c.top.size())), c.top);
    EXPECT_EQ(test::folderNames(folder), (std::vector<std::string>{"keys.dat", "scores.dat"}));
  }
}

TEST(TwoCopies, RowsPushedOutByTheOtherCopyStayOut) {
  test::TempDir shared;
  std::filesystem::path folder = shared.path / "kivora";
  Copy first(folder), second(folder);
  // The second copy fills the table above what the first copy read.
  for (int score = 900; score >= 100; score -= 100) second.enterHiscore(score, "B");
  first.enterHiscore(50, "A");
  std::vector<std::string> rows = savedRows(folder / "scores.dat");
  EXPECT_EQ(rows.front(), "B 900");
  EXPECT_EQ(rows.back(), "B 100");
  // The first copy's own table is the one it shows and plays by.
  EXPECT_EQ(first.game.menu.hiscoreTable[0].name, "A");
}

TEST(TwoCopies, EachKeepsTheBindingsTheOtherChanged) {
  test::TempDir shared;
  std::filesystem::path folder = shared.path / "kivora";
  Copy first(folder), second(folder);
  first.rebind(1, 'A');   // player 1 MOVE LEFT
  second.rebind(8, 'J');  // player 2 JUMP
  first.rebind(2, 'B');   // player 1 MOVE RIGHT, saved over the second copy's file
  test::Bytes expected;
  for (int code : {int('A'), int('B'), 38, 40, 163, 83, 70, int('J'), 68, 81}) test::appendInt32(expected, code);
  EXPECT_EQ(test::readBytes(folder / "keys.dat"), expected);
  // A binding both changed: the last save's.
  second.rebind(1, 'Z');
  EXPECT_EQ(test::readBytes(folder / "keys.dat")[0], 'Z');
}

// The merge itself, on the tables.
TEST(TwoCopies, MergeEntersOnlyWhatTheFileLacks) {
  auto table = [](std::vector<std::pair<std::string, int>> rows) {
    HiscoreTable t;
    t.fill({"EMPTY", "0"});
    for (std::size_t i = 0; i < rows.size(); ++i) t[i] = {rows[i].first, std::to_string(rows[i].second)};
    return t;
  };
  HiscoreTable loaded = table({{"OLD", 100}});
  HiscoreTable mine = table({{"ME", 300}, {"OLD", 100}});
  // The file as another copy left it: its row, and the old one.
  HiscoreTable now = table({{"YOU", 200}, {"OLD", 100}});
  EXPECT_EQ(mergeHiscores(now, loaded, loaded, mine), table({{"ME", 300}, {"YOU", 200}, {"OLD", 100}}));
  // A file emptied meanwhile gets back what this copy read and added.
  EXPECT_EQ(mergeHiscores(table({}), loaded, loaded, mine), mine);
  // Nothing new: the file as it is.
  EXPECT_EQ(mergeHiscores(now, loaded, loaded, loaded), now);
  // This copy's row was saved, then the file replaced by another copy's (a browser
  // tab's, stored meanwhile): it goes in again, once.
  EXPECT_EQ(mergeHiscores(now, loaded, mine, mine), table({{"ME", 300}, {"YOU", 200}, {"OLD", 100}}));
  HiscoreTable both = table({{"ME", 300}, {"YOU", 200}, {"OLD", 100}});
  EXPECT_EQ(mergeHiscores(both, loaded, mine, mine), both);
}

}  // namespace
}  // namespace kivora

/*
 * Checks where the game finds its data and where it keeps the player's own files. playerDataFolder
 * turns an XDG data path and a home path into the player's folder. findDataFolders starts from the
 * executable's folder and a relative share path, then reports the root, whether this is an
 * install, the player's folder and a note for the player.
 */
#include "platform/data_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/test_game.h"

namespace kivora {
namespace {

namespace fs = std::filesystem;

// An absolute XDG path wins, with its trailing slash dropped. An unset, empty or relative one
// falls back to the home's .local/share, and with no absolute home there is no folder at all.
TEST(DataFolders, PlayerFolderFollowsTheBaseDirectoryRules) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string folder;
  };
  const Case cases[] = {
      {"/x/data", "/home/p", "/x/data/kivora"},
      {"/x/data/", "/home/p", "/x/data/kivora"},
      {nullptr, "/home/p", "/home/p/.local/share/kivora"},
      {"", "/home/p", "/home/p/.local/share/kivora"},
      {"relative/data", "/home/p", "/home/p/.local/share/kivora"},  // relative: invalid, ignored
      {nullptr, nullptr, ""},
      {nullptr, "relative", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(playerDataFolder(c.xdg, c.home), c.folder)
        << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

TEST(DataFolders, APortableCopyKeepsItsFilesBesideItsData) {
  test::TempDir dir;
  // No share folder exists beside the temporary folder, so the copy counts as portable: its root
  // is that folder and the player's files get no separate folder.
  DataFolders found = findDataFolders(dir.path.string(), "../share/games/kivora", "/xdg", "/home/p");
  EXPECT_EQ(found.root, dir.path.string());
  EXPECT_FALSE(found.installed);
  EXPECT_EQ(found.playerFolder, "");
  EXPECT_EQ(found.note, "");
}

TEST(DataFolders, AnInstallReadsItsShareFolderAndKeepsFilesPerUser) {
  test::TempDir dir;
  fs::create_directories(dir.path / "usr" / "games");
  fs::create_directories(dir.path / "usr" / "share" / "games" / "kivora" / "data");
  // Even with a trailing slash, the executable's folder resolves the relative share path to
  // usr/share/games/kivora.
  DataFolders found =
      findDataFolders((dir.path / "usr" / "games").string() + "/", "../share/games/kivora", nullptr, "/home/p");
  EXPECT_EQ(fs::path(found.root), dir.path / "usr" / "share" / "games" / "kivora");
  EXPECT_TRUE(found.installed);
  EXPECT_EQ(found.playerFolder, "/home/p/.local/share/kivora");
  EXPECT_EQ(found.note, "");  // the usual place for an install: nothing to tell

  // With no home to keep them in, the player is told the files last for this run only.
  DataFolders homeless =
      findDataFolders((dir.path / "usr" / "games").string(), "../share/games/kivora", nullptr, nullptr);
  EXPECT_EQ(homeless.playerFolder, "");
  EXPECT_NE(homeless.note.find("this run only"), std::string::npos);
}

TEST(DataFolders, AReadOnlyPortableDataFolderSendsThePlayersFilesHome) {
  test::TempDir dir;
  fs::permissions(dir.data(), fs::perms::owner_read | fs::perms::owner_exec);
  // The test is skipped when the folder stays writable despite its mode, since then the read-only
  // case cannot arise.
  if (::access(dir.data().c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore the folder's mode";
  DataFolders found = findDataFolders(dir.path.string(), "../share/games/kivora", "/xdg", "/home/p");
  // The owner's rights come back right after the call, before any check, so nothing after it meets
  // a read-only folder.
  fs::permissions(dir.data(), fs::perms::owner_all);
  EXPECT_EQ(found.root, dir.path.string());
  EXPECT_FALSE(found.installed);
  EXPECT_EQ(found.playerFolder, "/xdg/kivora");
  EXPECT_NE(found.note.find("/xdg/kivora"), std::string::npos);
}

}  // namespace
}  // namespace kivora

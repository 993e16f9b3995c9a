// The one writer of the game's files (keys, scores, recordings) against what a
// hostile or unlucky folder holds: planted links, things that are not files,
// names that do not fit, a file size limit, leftovers of interrupted saves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/files.h"
#include "support/test_game.h"

namespace kivora {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::vector<std::string> names(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
  std::sort(found.begin(), found.end());
  return found;
}

// What is at the destination stays exactly as it was, and the save says so naming it.
TEST(SafeWriter, RefusesToReplaceAnythingButARegularFile) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& target, const fs::path& victim)> plant;
    fs::file_type stays;
  };
  const Case cases[] = {
      {"a pipe", [](const fs::path& t, const fs::path&) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); },
       fs::file_type::fifo},
      {"a link to a file", [](const fs::path& t, const fs::path& v) { fs::create_symlink(v, t); },
       fs::file_type::symlink},
      {"a dangling link", [](const fs::path& t, const fs::path& v) { fs::create_symlink(v.string() + "-none", t); },
       fs::file_type::symlink},
      {"a folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); }, fs::file_type::directory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    fs::path target = dir.data() / "session.krec", victim = dir.path / "victim";
    put(victim, "precious");
    c.plant(target, victim);
    for (SaveResult result : {saveFile(target.string(), "recording"), checkSaveTarget(target.string())}) {
      EXPECT_EQ(result.kind, SaveResult::refused);
      EXPECT_NE(result.error.find(target.string()), std::string::npos) << result.error;
    }
    EXPECT_EQ(fs::symlink_status(target).type(), c.stays);
    EXPECT_EQ(slurp(victim), "precious");
    EXPECT_EQ(names(dir.data()), std::vector<std::string>{"session.krec"});  // no temporary left
  }
  // A device node is never turned into a file either.
  EXPECT_EQ(saveFile("/dev/null", "x").kind, SaveResult::refused);
  EXPECT_EQ(checkSaveTarget("/dev/null").kind, SaveResult::refused);
  EXPECT_EQ(fs::symlink_status("/dev/null").type(), fs::file_type::character);
}

// The fixed temporary name of older versions, linked to the player's hiscores:
// the save goes elsewhere and the hiscores stay; the link is taken away.
TEST(SafeWriter, NeverWritesThroughALinkAtTheOldTemporaryName) {
  test::TempDir dir;
  fs::path scores = dir.data() / "scores.dat", target = dir.path / "session.krec";
  put(scores, "hiscores");
  fs::create_symlink(scores, target.string() + ".new");
  SaveResult result = saveFile(target.string(), "recording");
  EXPECT_TRUE(result) << result.error;
  EXPECT_EQ(slurp(scores), "hiscores");
  EXPECT_EQ(slurp(target), "recording");
  EXPECT_EQ(fs::symlink_status(target).type(), fs::file_type::regular);
  EXPECT_FALSE(fs::exists(fs::symlink_status(target.string() + ".new")));
}

// What cannot take the file is known before anything is played, with the reason.
TEST(SafeWriter, SaysBeforehandWhenAFolderCannotTakeTheFile) {
  test::TempDir dir;
  struct Case {
    std::string path;
    const char* says;
  };
  const Case cases[] = {
      {(dir.path / "missing" / "session.krec").string(), "folder does not exist"},
      // Fits the system's 255, but not with the temporary suffix a save adds.
      {(dir.path / std::string(250, 'r')).string(), "name is too long"},
      {(dir.path / "plain-file" / "session.krec").string(), "Not a directory"},
  };
  put(dir.path / "plain-file", "x");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    for (SaveResult result : {checkSaveTarget(c.path), saveFile(c.path, "recording")}) {
      EXPECT_EQ(result.kind, SaveResult::failed);
      EXPECT_NE(result.error.find(c.path), std::string::npos) << result.error;
      EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    }
  }
  EXPECT_TRUE(checkSaveTarget((dir.path / "fine.krec").string()));
  EXPECT_EQ(names(dir.path), (std::vector<std::string>{"data", "plain-file"}));  // the probe is gone
}

// Where the save at the end could not replace the file (another user's, in a
// sticky folder such as /tmp), the check at the start says so already.
TEST(SafeWriter, TheCheckBeforehandKnowsAStickyFolderKeepsAnotherUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make a file of another user";
  test::TempDir dir;
  fs::path sticky = dir.path / "shared";
  fs::create_directory(sticky);
  ::chmod(sticky.c_str(), 01777);
  fs::path theirs = sticky / "session.krec";
  put(theirs, "theirs");
  fs::path mine = sticky / "mine.krec";
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
    SaveResult check = checkSaveTarget(theirs.string());
    SaveResult save = saveFile(theirs.string(), "mine");
    // The user's own new file in the same folder is fine.
    bool ok = !check && check.error.find(theirs.string()) != std::string::npos &&
              check.error.find("another user's") != std::string::npos && !save && checkSaveTarget(mine.string());
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 100) << "could not become an ordinary user";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(slurp(theirs), "theirs");
}

// A name's control characters reach the terminal escaped, never as they are.
TEST(SafeWriter, MessagesShowAFileNamesControlCharactersEscaped) {
  test::TempDir dir;
  std::string odd = (dir.path / "gone\n\x1b[2Jfolder\\" / "a\tb.krec").string();
  for (SaveResult result : {checkSaveTarget(odd), saveFile(odd, "x")}) {
    EXPECT_EQ(result.kind, SaveResult::failed);
    EXPECT_NE(result.error.find("gone\\n\\x1b[2Jfolder\\\\/a\\tb.krec"), std::string::npos) << result.error;
    for (char c : result.error) EXPECT_GE(static_cast<unsigned char>(c), 32) << result.error;
  }
}

// Under a file size limit a save fails and leaves the old file; the process lives on.
TEST(SafeWriter, AFileSizeLimitIsAFailedSaveNotADeath) {
  test::TempDir dir;
  fs::path target = dir.data() / "keys.dat";
  put(target, "old keys");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ignoreFileSizeSignal();
    rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    SaveResult result = saveFile(target.string(), std::string(4096, 'k'));
    bool said = result.kind == SaveResult::failed && result.error.find(target.string()) != std::string::npos;
    _exit(said ? 0 : 3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(slurp(target), "old keys");
  EXPECT_EQ(names(dir.data()), std::vector<std::string>{"keys.dat"});
}

// Start-up takes away what saves cut short by a crash left, and nothing else.
TEST(SafeWriter, LeftoversOfInterruptedSavesAreRemovedAtStartUp) {
  test::TempDir dir;
  const std::vector<std::string> ours = {"keys.dat.new.0123456789abcdef", "scores.dat.new.fedcba9876543210",
                                         "keys.dat.new"};
  const std::vector<std::string> others = {"keys.dat",
                                           "keys.dat.new.0123",
                                           "keys.dat.new.0123456789abcdeg",
                                           "keys.dat.newer",
                                           "level1.map.new.0123456789abcdef",
                                           "scores.dat.bad"};
  // Left by saves that crashed a while ago.
  auto putOld = [](const fs::path& path) {
    put(path, "half a save");
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
  };
  for (const auto& name : ours) putOld(dir.data() / name);
  for (const auto& name : others) put(dir.data() / name, "keep");
  fs::create_directory(dir.data() / "scores.dat.new.00000000000000aa");
  // Another copy's saves in flight: one holds its temporary, one has only just made it.
  putOld(dir.data() / "keys.dat.new.00000000000000bb");
  int held = ::open((dir.data() / "keys.dat.new.00000000000000bb").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  put(dir.data() / "scores.dat.new.00000000000000cc", "");
  fs::path own = dir.path / "own";
  fs::create_directory(own);
  putOld(own / "scores.dat.new.abcdefabcdefabcd");
  fs::create_symlink(dir.path / "victim", own / "keys.dat.new.1111111111111111");
  put(dir.path / "victim", "precious");

  FileStore files(dir.path.string());
  files.keepPlayerFilesIn(own.string(), {"data\\keys.dat", "data\\scores.dat"});
  files.removeSaveLeftovers({"data\\keys.dat", "data\\scores.dat"});
  ::close(held);

  std::vector<std::string> kept = others;
  kept.push_back("scores.dat.new.00000000000000aa");  // a folder is not something a save leaves
  kept.push_back("keys.dat.new.00000000000000bb");
  kept.push_back("scores.dat.new.00000000000000cc");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(names(dir.data()), kept);
  EXPECT_TRUE(names(own).empty());
  EXPECT_EQ(slurp(dir.path / "victim"), "precious");
}

}  // namespace
}  // namespace kivora

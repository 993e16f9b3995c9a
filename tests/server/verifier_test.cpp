// The verifier: a confined child that tells how it ended, names the game can
// type, and the queue taken by verifiers that come and go.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "replay/recording_file.h"
#include "server/confined_run.h"
#include "server/game_runs.h"
#include "server/server_process.h"
#include "server/verifier.h"
#include "support/test_game.h"

namespace kivora::test {
namespace {

using nlohmann::json;
using server::ChildOutcome;
using server::RunLimits;

// Limits of 1 CPU second, 3 wall seconds and 256 MiB; each script ends a different way and
// describeEnd must name that way.
TEST(ConfinedRun, EveryEndIsToldAndNothingIsLeft) {
  RunLimits limits;
  limits.cpuSeconds = 1;
  limits.wallSeconds = 3;
  limits.memoryBytes = std::size_t(256) << 20;
  struct Case {
    const char* script;
    const char* told;  // in describeEnd
  } cases[] = {
      {"kill -SEGV $$", "crashed"},
      {"while :; do :; done", "processor time"},
      {"sleep 60 & wait", "wall clock"},
      {"exit 3", "exit code 3"},
  };
  for (const Case& c : cases) {
    ChildOutcome o = server::runConfined({"/bin/sh", "-c", c.script}, "", limits);
    SCOPED_TRACE(c.script);
    // None of the ends may look like a clean exit.
    EXPECT_FALSE(o.exited && o.exitCode == 0);
    EXPECT_NE(server::describeEnd(o, limits).find(c.told), std::string::npos) << server::describeEnd(o, limits);
  }
  // A large input reaches it whole while its output is read; it works in a private folder that goes with it.
  std::string input(std::size_t(8) << 20, 'k');
  // Output may be as large as the 8 MiB input, so the full echo is allowed back.
  limits.outputBytes = input.size();
  ChildOutcome echo = server::runConfined({"/bin/sh", "-c", "pwd >&2; cat"}, input, limits);
  EXPECT_TRUE(echo.exited && echo.exitCode == 0);
  EXPECT_TRUE(echo.out == input);
  // The first line of stderr is the folder pwd printed, which must carry the kivora-verify- prefix
  // and be gone once the run returns.
  std::string folder = echo.err.substr(0, echo.err.find('\n'));
  EXPECT_NE(folder.find("kivora-verify-"), std::string::npos) << folder;
  EXPECT_FALSE(std::filesystem::exists(folder));
  // Memory past the limit is refused to it.
  ChildOutcome hog = server::runConfined({"/bin/sh", "-c", "x=$(head -c 400000000 /dev/zero | tr '\\0' a); echo ${#x}"},
                                         "", limits);
  // A 400 MB string is past the 256 MiB limit; the test only asks that the child did not finish
  // with its full length.
  EXPECT_FALSE(hog.exited && hog.exitCode == 0 && hog.out == "400000000\n") << hog.out;
}

TEST(ConfinedRun, FilesOutsideItsFoldersAreClosedToIt) {
  TempDir own, data;
  std::ofstream(data.path / "level1.map") << "level";
  // Confinement is applied to the calling process, so it is done in a forked child that reports
  // what it could do through its exit status.
  pid_t pid = fork();
  if (pid == 0) {
    std::string why;
    // 100 lies outside the fault bits, so it can only mean confinement could not be set up.
    if (!server::confineFiles(own.path.string(), data.path.string(), why)) _exit(100);
    int faults = 0;
    if (open((data.path / "level1.map").c_str(), O_RDONLY) < 0) faults |= 1;
    if (open((own.path / "scores.dat").c_str(), O_CREAT | O_WRONLY, 0600) < 0) faults |= 2;
    if (open("/etc/hostname", O_RDONLY) >= 0) faults |= 4;
    if (open((data.path / "planted").c_str(), O_CREAT | O_WRONLY, 0600) >= 0) faults |= 8;
    if (open("/tmp", O_RDONLY | O_DIRECTORY) >= 0) faults |= 16;
    _exit(faults);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "no Landlock in this kernel";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1 data unreadable, 2 own folder unwritable, 4 outside readable, "
                                       "8 data writable, 16 outside listable";
}

// Upper-case letters, digits, space, the three letters marked and the empty name are accepted;
// lower case, markup, tabs, other bytes and an eleven-character name are not, while ten characters
// pass.
TEST(VerifierNames, OnlyTheGamesOwnCharacters) {
  struct Case {
    std::string name;
    bool game;
  } cases[] = {
      {"RIVA", true},        {"AUTO ONE", true},  {"\xC3\x85\xC3\x84\xC3\x96", true},  // Å Ä Ö
      {"", true},            {"0123456789", true}, {"ABCDEFGHIJK", false},              // eleven
      {"riva", false},       {"<b>", false},       {"A\tB", false},
      {"\xC3\xA9", false},  // é
      {"\xFF", false},
  };
  for (const Case& c : cases) EXPECT_EQ(server::isGameName(c.name), c.game) << c.name;
}

json runStatus(int port, std::int64_t id) {
  httplib::Client client("127.0.0.1", port);
  httplib::Result r = client.Get("/api/runs/" + std::to_string(id));
  // An empty object when no answer came, so status comparisons just fail and the caller keeps
  // waiting.
  return r ? json::parse(r->body, nullptr, false) : json{};
}

template <typename Done>
bool waitFor(Done done, int seconds = 180) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// The front server only takes submissions and answers status, having no verifiers; each test
// starts its own verifier-only servers on the same database.
class Verifiers : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    database = freshDatabase(GetParam(), dir.path.string());
    if (database.empty()) GTEST_SKIP() << GetParam() << " is not running here";
    ASSERT_TRUE(front.start({"--database", database, "--verifiers", "0", "--rate", "0", "--submit-rate", "0"}));
  }
  std::int64_t submit(const std::string& bytes) {
    httplib::Client client("127.0.0.1", front.port());
    httplib::Result r = client.Post("/api/runs", bytes, "application/octet-stream");
    // 0 for no answer or any status but 202, including 200 for a repeat of bytes already sent.
    return r && r->status == 202 ? json::parse(r->body)["id"].get<std::int64_t>() : 0;
  }
  TempDir dir;
  std::string database;
  ServerProcess front;
};

TEST_P(Verifiers, TwoVerifiersTakeEachRunOnce) {
  std::vector<std::int64_t> ids;
  for (const std::string& run : playedRuns().onePlayer) ids.push_back(submit(run));
  ASSERT_FALSE(ids.empty());
  for (std::int64_t id : ids) ASSERT_GT(id, 0);
  ServerProcess one, two;
  // Two verifier-only servers, no HTTP, sharing the one database and its queue.
  ASSERT_TRUE(one.start({"--database", database}, false));
  ASSERT_TRUE(two.start({"--database", database}, false));
  ASSERT_TRUE(waitFor([&] {
    for (std::int64_t id : ids)
      if (runStatus(front.port(), id)["status"] == "pending") return false;
    return true;
  })) << one.log()
      << two.log();
  // Stopping both first means their whole stderr is in the logs before they are searched.
  one.stop();
  two.stop();
  // Each run was decided once, by one of the two, and taken by nobody else.
  std::map<std::int64_t, int> decidedBy;
  for (ServerProcess* v : {&one, &two}) {
    std::string log = v->log();
    // Each "run N verified" line counts one decision; across both logs every id must appear once,
    // with one attempt recorded.
    std::regex line("run ([0-9]+) verified");
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
      decidedBy[std::stoll((*it)[1])] += 1;
  }
  for (std::int64_t id : ids) {
    json status = runStatus(front.port(), id);
    EXPECT_EQ(status["status"], "verified") << status.dump();
    EXPECT_EQ(status["attempts"], 1) << status.dump();
    EXPECT_EQ(decidedBy[id], 1) << "run " << id;
  }
}

TEST_P(Verifiers, KilledVerifiersRunIsTakenAgain) {
  // The whole course: a replay long enough to be caught in the middle.
  ASSERT_FALSE(wholeCourseRuns().wholeCourse.empty());
  std::int64_t id = submit(wholeCourseRuns().wholeCourse);
  ASSERT_GT(id, 0);
  ServerProcess first;
  // Both verifiers run with the same --lease 2 option.
  ASSERT_TRUE(first.start({"--database", database, "--lease", "2"}, false));
  // One attempt recorded means the first verifier has taken the run; it is killed while replaying.
  ASSERT_TRUE(waitFor([&] { return runStatus(front.port(), id)["attempts"] == 1; }));
  first.kill();
  // A killed verifier leaves the run pending, not decided.
  EXPECT_EQ(runStatus(front.port(), id)["status"], "pending");
  ServerProcess second;
  ASSERT_TRUE(second.start({"--database", database, "--lease", "2"}, false));
  ASSERT_TRUE(waitFor([&] { return runStatus(front.port(), id)["status"] != "pending"; })) << second.log();
  json status = runStatus(front.port(), id);
  EXPECT_EQ(status["status"], "verified") << status.dump();
  // The second verifier's attempt is the second recorded for this run.
  EXPECT_EQ(status["attempts"], 2);
  // The game after the finish starts from what the ending left, and stands too.
  std::int64_t after = submit(wholeCourseRuns().after);
  ASSERT_TRUE(waitFor([&] { return runStatus(front.port(), after)["status"] != "pending"; }));
  EXPECT_EQ(runStatus(front.port(), after)["status"], "verified") << runStatus(front.port(), after).dump();
}

INSTANTIATE_TEST_SUITE_P(Databases, Verifiers, ::testing::ValuesIn(testedBackends()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace kivora::test

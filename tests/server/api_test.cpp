// The hiscore server as a client meets it: the real kivora-server on
// 127.0.0.1, on SQLite and (under scripts/with-postgres.sh) on PostgreSQL.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>
#include <tuple>

#include "replay/recording_file.h"
#include "server/game_runs.h"
#include "server/server_process.h"
#include "server/sql_connection.h"
#include "server/store.h"
#include "support/test_game.h"

namespace kivora::test {
namespace {

using nlohmann::json;

// Asks and waits; the JSON body (null when the body is none).
struct Answer {
  // Stays 0 when no HTTP answer came at all (refused connection or timeout), which no real status
  // can be.
  int status = 0;
  json body;
  // The body as sent, for failure messages and for comparing binary replies such as a run file.
  std::string raw;
};

// Makes a new client per call, so no connection is shared between calls; POST sends the run bytes
// as octet-stream, DELETE is passed through, and any other method is sent as GET.
Answer ask(int port, const std::string& method, const std::string& path, const std::string& body = {}) {
  httplib::Client client("127.0.0.1", port);
  // A minute allows a slow reply from a loaded server before it counts as no answer.
  client.set_read_timeout(60);
  httplib::Result r = method == "POST"     ? client.Post(path, body, "application/octet-stream")
                      : method == "DELETE" ? client.Delete(path)
                                           : client.Get(path);
  Answer a;
  if (!r) return a;
  a.status = r->status;
  a.raw = r->body;
  // Parsing with exceptions off means a non-JSON body gives a discarded value instead of throwing
  // inside the test.
  a.body = json::parse(r->body, nullptr, false);
  return a;
}

// Polls a run until a verifier decided it.
json decided(int port, std::int64_t id, int seconds = 120) {
  // Polls every 100 ms, so the default 120 seconds is about 1200 status reads; non-200 answers are
  // simply retried.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    Answer a = ask(port, "GET", "/api/runs/" + std::to_string(id));
    if (a.status == 200 && a.body["status"] != "pending") return a.body;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // A made-up status that no test expects, so the caller's assertion fails and prints it.
  return json{{"status", "still pending"}};
}

// Each test gets its own temporary folder, a fresh database of the parameter's backend, and a
// server that the ServerProcess destructor kills at the end.
class ServerApi : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    database = freshDatabase(GetParam(), dir.path.string());
    // freshDatabase answers empty when the backend is not available, so the test is skipped rather
    // than failed.
    if (database.empty()) GTEST_SKIP() << GetParam() << " is not running here";
  }
  bool startServer(std::vector<std::string> options = {}) {
    // The database and both rates go first; a test's own options follow them.
    options.insert(options.begin(), {"--database", database, "--rate", "0", "--submit-rate", "0"});
    return server.start(options);
  }
  // Members are destroyed in reverse order, so the server is killed before the folder holding its
  // SQLite file is removed.
  TempDir dir;
  std::string database;
  ServerProcess server;
};

TEST_P(ServerApi, RunsAreListedWithWhatTheirReplaysReach) {
  const PlayedRuns& played = playedRuns();
  ASSERT_FALSE(played.onePlayer.empty());
  ASSERT_TRUE(startServer());
  const std::string& bytes = played.onePlayer[0];
  Answer sent = ask(server.port(), "POST", "/api/runs", bytes);
  // 202 is the answer for a run not seen before; a repeat of the same bytes gets 200, checked
  // next.
  ASSERT_EQ(sent.status, 202) << sent.raw;
  std::int64_t id = sent.body["id"];
  // The same bytes again are the same run.
  Answer again = ask(server.port(), "POST", "/api/runs", bytes);
  EXPECT_EQ(again.status, 200) << again.raw;
  EXPECT_EQ(again.body["id"], id);
  EXPECT_EQ(again.body["new"], false);
  Answer pair = ask(server.port(), "POST", "/api/runs", played.twoPlayers);
  ASSERT_EQ(pair.status, 202) << pair.raw;

  json status = decided(server.port(), id);
  ASSERT_EQ(status["status"], "verified") << status.dump() << server.log();
  ASSERT_EQ(status["entries"].size(), 1u) << status.dump();
  // RUN1 is the name typed after the first game; the defaults still hold then, so one player,
  // picture set 1 and day.
  EXPECT_EQ(status["entries"][0], json({{"name", "RUN1"},
                                        {"score", played.onePlayerScores[0]},
                                        {"players", 1},
                                        {"pictureSet", 1},
                                        {"timeOfDay", "day"}}));
  // The two-player game was started after the time option was clicked, so each of its entries says
  // evening.
  json two = decided(server.port(), pair.body["id"]);
  ASSERT_EQ(two["status"], "verified") << two.dump();
  for (const json& e : two["entries"]) {
    // The name tells which player's recorded score this entry must carry.
    bool first = e["name"] == "ONE";
    EXPECT_TRUE(first || e["name"] == "TWO 2") << e.dump();
    EXPECT_EQ(e["score"], played.twoPlayerScores[first ? 0 : 1]);
    EXPECT_EQ(e["players"], 2);
    EXPECT_EQ(e["timeOfDay"], "evening");
  }
  // The loop above passes on an empty list, so this check is needed.
  EXPECT_FALSE(two["entries"].empty());

  Answer board = ask(server.port(), "GET", "/api/leaderboard?players=1&set=1");
  ASSERT_EQ(board.status, 200) << board.raw;
  // total counts every matching entry, not just the page, which is why the offset page below can
  // be empty while total stays 1.
  EXPECT_EQ(board.body["total"], 1);
  ASSERT_EQ(board.body["entries"].size(), 1u);
  EXPECT_EQ(board.body["entries"][0]["name"], "RUN1");
  EXPECT_EQ(board.body["entries"][0]["rank"], 1);
  EXPECT_EQ(ask(server.port(), "GET", "/api/leaderboard?players=1&set=1&offset=1").body["entries"].size(), 0u);
  // The two-player board holds exactly the entries of the one two-player run.
  EXPECT_EQ(ask(server.port(), "GET", "/api/leaderboard?players=2&set=1").body["total"], two["entries"].size());
  EXPECT_EQ(ask(server.port(), "GET", "/api/leaderboard?players=1&set=2").body["total"], 0);
  // Anyone can fetch a listed run and watch it.
  Answer file = ask(server.port(), "GET", board.body["entries"][0]["file"]);
  EXPECT_EQ(file.status, 200);
  // The file served is byte for byte the one posted.
  EXPECT_TRUE(file.raw == bytes);
}

// Leaderboard answers are kept up to a second (the default): a page read while the run is verified may be
// that old, but one read a second after the verdict was told shows the new entry.
TEST_P(ServerApi, ANewEntryShowsOnTheBoardWithinASecond) {
  ASSERT_FALSE(playedRuns().onePlayer.empty());
  ASSERT_TRUE(startServer());
  const char* board = "/api/leaderboard?players=1&set=1&limit=5";
  // The board is empty before anything is sent.
  ASSERT_EQ(ask(server.port(), "GET", board).body["total"], 0);
  Answer sent = ask(server.port(), "POST", "/api/runs", playedRuns().onePlayer[0]);
  ASSERT_EQ(sent.status, 202) << sent.raw;
  std::string status = "/api/runs/" + std::to_string(sent.body["id"].get<std::int64_t>());
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  // The board is read all along, so a page from just before the verdict is what the front holds.
  while (ask(server.port(), "GET", status).body["status"] == "pending" && std::chrono::steady_clock::now() < deadline) {
    EXPECT_EQ(ask(server.port(), "GET", board).status, 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Taken when the loop has just seen a decided status; the one-second window is measured from
  // here.
  auto told = std::chrono::steady_clock::now();
  ASSERT_EQ(ask(server.port(), "GET", status).body["status"], "verified") << server.log();
  // 1050 ms is the one-second keep time plus 50 ms of margin.
  std::this_thread::sleep_until(told + std::chrono::milliseconds(1050));
  Answer after = ask(server.port(), "GET", board);
  EXPECT_EQ(after.body["total"], 1) << after.raw;
  ASSERT_EQ(after.body["entries"].size(), 1u) << after.raw;
  EXPECT_EQ(after.body["entries"][0]["name"], "RUN1");
}

// A database of the first schema, with entries in it, gets each table's kept size right when it is brought up to date.
TEST_P(ServerApi, TableSizesAreCountedWhenAnOlderDatabaseIsUpgraded) {
  {
    // The block closes this direct connection before the server starts, so the server is the only
    // one using the database.
    std::unique_ptr<server::SqlConnection> db =
        GetParam() == "sqlite" ? server::connectSqlite(database) : server::connectPostgres(database);
    const server::Migration& first = server::migrations().at(0);
    db->script(GetParam() == "sqlite" ? first.sqlite : first.postgresql);
    // Version 1 marks the database as being on the first schema, so the server applies every later
    // migration when it starts; the run row gives entries something to point at.
    db->script("CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL);"
               "INSERT INTO schema_migrations VALUES (1, 0);"
               "INSERT INTO runs (hash, bytes, submitted_at, state) VALUES ('h', 'x', 0, 'verified');");
    // Counted by players and set: (1,1) has seq 1, 2 and 5, so 3; (2,1) has 1; (1,2) has 1; (2,2)
    // has none. These are the totals checked below.
    for (auto [seq, players, set] : {std::tuple{1, 1, 1}, {2, 1, 1}, {3, 2, 1}, {4, 1, 2}, {5, 1, 1}})
      db->run("INSERT INTO entries (run_id, seq, name, score, players, picture_set, time_of_day, verified_at) "
              "VALUES ((SELECT MIN(id) FROM runs), $1, 'OLD', 100, $2, $3, 'day', 0)",
              {std::int64_t(seq), std::int64_t(players), std::int64_t(set)});
  }
  // With no verifiers in this server, only the upgrade can have changed the tables.
  ASSERT_TRUE(startServer({"--verifiers", "0"})) << server.log();
  for (auto [players, set, total] : {std::tuple{1, 1, 3}, {2, 1, 1}, {1, 2, 1}, {2, 2, 0}}) {
    Answer a = ask(server.port(), "GET",
                   "/api/leaderboard?players=" + std::to_string(players) + "&set=" + std::to_string(set));
    EXPECT_EQ(a.body["total"], total) << a.raw;
    EXPECT_EQ(a.body["entries"].size(), std::size_t(total)) << a.raw;
  }
}

TEST_P(ServerApi, ChangedInputIsNeverListedWithTheOriginalScore) {
  ASSERT_FALSE(playedRuns().onePlayer.empty());
  ASSERT_TRUE(startServer());
  RecordedRun run;
  std::string error;
  ASSERT_TRUE(decodeRecording(playedRuns().onePlayer.back(), run, error)) << error;
  // While riding, the jump key flipped for one span of frames, and the file made whole again:
  // only the replay can tell.
  RecordedFrames& span = run.frames[run.frames.size() / 3];
  span.sample.keys[std::size_t(keyUp)] = !span.sample.keys[std::size_t(keyUp)];
  Answer sent = ask(server.port(), "POST", "/api/runs", encodeRecording(run));
  ASSERT_EQ(sent.status, 202) << sent.raw;
  json status = decided(server.port(), sent.body["id"]);
  EXPECT_EQ(status["status"], "rejected") << status.dump();
  EXPECT_NE(status.value("reason", "").find("parts from the recording"), std::string::npos) << status.dump();
  // Without filters the board counts every entry, and there is none.
  EXPECT_EQ(ask(server.port(), "GET", "/api/leaderboard").body["total"], 0);
}

TEST_P(ServerApi, DamagedRunsAreRefusedAndTheServerGoesOn) {
  ASSERT_TRUE(startServer());
  int files = 0;
  // Every file in the fuzz corpus of recordings is posted once.
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(KIVORA_SOURCE_DIR) + "/tests/fuzz/corpus/recordings")) {
    ++files;
    Answer a = ask(server.port(), "POST", "/api/runs", readWhole(entry.path().string()));
    SCOPED_TRACE(entry.path().filename().string() + ": " + a.raw);
    // A 422 is a refusal at the door and must carry an error; anything else must be 202, or 200
    // when an earlier corpus file had the same bytes.
    if (a.status == 422) {
      EXPECT_FALSE(a.body.value("error", "").empty());
      continue;
    }
    ASSERT_TRUE(a.status == 202 || a.status == 200);
    json status = decided(server.port(), a.body["id"]);
    EXPECT_EQ(status["status"], "rejected");
    EXPECT_FALSE(status.value("reason", "").empty());
  }
  // Guards against an empty folder passing the loop unchecked.
  EXPECT_GT(files, 0);
  Answer health = ask(server.port(), "GET", "/api/health");
  EXPECT_EQ(health.status, 200);
  // None of the corpus runs may have been verified.
  EXPECT_EQ(health.body["verified"], 0);
  EXPECT_EQ(health.body["database"], GetParam());
}

TEST_P(ServerApi, MalformedRequestsGetClearAnswers) {
  // With no verifiers, the run posted next stays pending for the whole test: its file is not
  // listed yet, and health counts it at the end.
  ASSERT_TRUE(startServer({"--verifiers", "0"}));
  ASSERT_FALSE(playedRuns().onePlayer.empty());
  Answer pending = ask(server.port(), "POST", "/api/runs", playedRuns().onePlayer[0]);
  ASSERT_EQ(pending.status, 202);
  std::string pendingFile = "/api/runs/" + std::to_string(pending.body["id"].get<int>()) + "/file";
  // Each case gives a request, the status expected and a fragment its error must contain: ids that
  // are not numbers, negative or past the 64-bit range are 400 while an unknown id is 404; a run
  // not yet listed has no file; players, limit, offset and set are checked and a repeated or
  // unknown parameter is refused; a dotted path is not resolved to another route; an empty body is
  // 400, a short or session recording 422, and one byte past maxRecordingBytes 413.
  struct Case {
    std::string method, path, body;
    int status;
    std::string says;
  } cases[] = {
      {"GET", "/api/runs/abc", "", 400, "positive whole number"},
      {"GET", "/api/runs/-1", "", 400, "positive whole number"},
      {"GET", "/api/runs/99999999999999999999", "", 400, "positive whole number"},
      {"GET", "/api/runs/424242", "", 404, "no run 424242"},
      {"GET", pendingFile, "", 404, "no listed run"},
      {"GET", "/api/leaderboard?players=3", "", 400, "'players'"},
      {"GET", "/api/leaderboard?limit=0", "", 400, "'limit'"},
      {"GET", "/api/leaderboard?limit=1000", "", 400, "'limit'"},
      {"GET", "/api/leaderboard?offset=x", "", 400, "'offset'"},
      {"GET", "/api/leaderboard?set=1&set=2", "", 400, "'set'"},
      {"GET", "/api/leaderboard?players=1%27%3B%20DROP%20TABLE%20runs", "", 400, "'players'"},
      {"GET", "/api/leaderboard?color=red", "", 400, "unknown parameter 'color'"},
      {"GET", "/api/nothing/here", "", 404, "no such path"},
      {"GET", "/api/runs/1/../../etc/passwd", "", 404, "no such path"},
      {"POST", "/api/runs", "", 400, "run's bytes"},
      {"POST", "/api/runs", "KIVREC\x01", 422, "not a run"},
      {"POST", "/api/runs", readWhole(goldenFile("menus_session.krec")), 422, "a whole session"},
      {"POST", "/api/runs", std::string(maxRecordingBytes + 1, 'x'), 413, "longer than a run can be"},
  };
  // Status and error text are both checked, so a right code with the wrong reason still fails.
  for (const Case& c : cases) {
    Answer a = ask(server.port(), c.method, c.path, c.body);
    SCOPED_TRACE(c.method + " " + c.path);
    EXPECT_EQ(a.status, c.status) << a.raw;
    EXPECT_NE(a.body.value("error", "").find(c.says), std::string::npos) << a.raw;
  }
  // Still answering, the tables intact.
  EXPECT_EQ(ask(server.port(), "GET", "/api/health").body["pending"], 1);
}

TEST_P(ServerApi, RestartKeepsTheQueueAndEveryVerifiedRun) {
  ASSERT_FALSE(playedRuns().onePlayer.empty());
  // No verifier yet, so the run is still queued when the server is stopped.
  ASSERT_TRUE(startServer({"--verifiers", "0"}));
  Answer sent = ask(server.port(), "POST", "/api/runs", playedRuns().onePlayer[0]);
  ASSERT_EQ(sent.status, 202);
  std::int64_t id = sent.body["id"];
  // SIGTERM must end the server with exit code 0.
  EXPECT_EQ(server.stop(), 0) << server.log();
  // The queue came through the restart: a verifier now takes the run.
  ASSERT_TRUE(startServer());
  ASSERT_EQ(decided(server.port(), id)["status"], "verified") << server.log();
  server.kill();  // as a machine that died
  // After a SIGKILL, a new server must still find the run verified and listed.
  ASSERT_TRUE(startServer({"--verifiers", "0"}));
  json status = ask(server.port(), "GET", "/api/runs/" + std::to_string(id)).body;
  EXPECT_EQ(status["status"], "verified");
  EXPECT_EQ(ask(server.port(), "GET", "/api/leaderboard").body["total"], 1);
}

// Tests are named after the backend, ending in /sqlite or /postgresql.
INSTANTIATE_TEST_SUITE_P(Databases, ServerApi, ::testing::ValuesIn(testedBackends()),
                         [](const auto& info) { return info.param; });

// Floods and slow clients meet the limits, and the server keeps answering others meanwhile.
TEST(ServerLimits, FloodsAndSlowClients) {
  TempDir dir;
  ServerProcess server;
  ASSERT_TRUE(server.start(
      {"--database", (dir.path / "db.sqlite").string(), "--verifiers", "0", "--rate", "5", "--timeout", "1"}));
  int limited = 0;
  // Sixty back-to-back requests; at least one must be limited with a 429 that carries Retry-After,
  // and every one must still get an answer.
  for (int i = 0; i < 60; ++i) {
    httplib::Client client("127.0.0.1", server.port());
    httplib::Result r = client.Get("/api/health");
    ASSERT_TRUE(r);
    if (r->status == 429) {
      ++limited;
      EXPECT_TRUE(r->has_header("Retry-After"));
    }
  }
  EXPECT_GT(limited, 0);

  // A client that sends half a request and then nothing is let go after the timeout.
  int slow = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(std::uint16_t(server.port()));
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(slow, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  // The headers lack the blank line that ends them, so the request never completes.
  const char half[] = "GET /api/health HTTP/1.1\r\nHost: x\r\n";
  // sizeof counts the string's terminating NUL, which is not sent.
  ASSERT_GT(write(slow, half, sizeof half - 1), 0);
  timeval wait{5, 0};
  // The 5-second receive timeout bounds the read loop if the server never closes; read then
  // returns -1 and the check on got fails.
  setsockopt(slow, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  auto began = std::chrono::steady_clock::now();
  // An answer to what it could read, if any, then the end of the connection.
  char buffer[4096];
  ssize_t got;
  // Reads and drops any answer until the server closes (0) or the receive timeout or an error ends
  // it (-1).
  while ((got = read(slow, buffer, sizeof buffer)) > 0) {
  }
  double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  EXPECT_EQ(got, 0) << "the half request was not let go";
  // The end must come from the server's 1-second timeout, well before the socket's own 5 seconds.
  EXPECT_LT(waited, 4.5);
  close(slow);
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the bucket fills again
  // After the flood and the slow client, a normal request is answered again.
  EXPECT_EQ(ask(server.port(), "GET", "/api/health").status, 200);
}

}  // namespace
}  // namespace kivora::test

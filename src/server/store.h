// Where the server keeps runs, their verdicts and the hiscore entries they
// reached: one interface, an SQLite file or a PostgreSQL database behind it.
// Every query binds its values; no text from a request is ever part of SQL.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kivora::server {

// A database that failed or could not be reached; the message names the cause.
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One hiscore entry a replay reached.
struct Entry {
  std::string name;
  int score = 0;
  int players = 1;     // 1 or 2: the game's player count
  int pictureSet = 1;  // 1 or 2
  std::string timeOfDay;  // "day", "evening" or "night"
};

enum class RunState { pending, verified, rejected };
const char* stateName(RunState state);

struct RunStatus {
  std::int64_t id = 0;
  RunState state = RunState::pending;
  std::string reason;  // why it was rejected
  std::int64_t frames = 0;
  std::string digest;
  std::vector<Entry> entries;
  std::int64_t submittedAt = 0, decidedAt = 0;  // Unix seconds; decidedAt 0 while pending
  int attempts = 0;  // how often a verifier took it
};

// What a verifier concluded about a run.
struct Verdict {
  bool verified = false;
  std::string reason;  // of a rejection
  std::int64_t frames = 0;
  std::string digest;
  std::vector<Entry> entries;
};

// A pending run taken by one verifier until `leaseUntil`; past that, another may take it.
struct Claim {
  std::int64_t id = 0;
  std::string bytes;
  std::string owner;
  int attempt = 0;  // how many times the run has been taken, this one included
};

struct BoardRow {
  std::int64_t rank = 0;
  std::int64_t runId = 0;
  Entry entry;
  std::int64_t verifiedAt = 0;
};

struct Submitted {
  std::int64_t id = 0;
  bool fresh = false;  // false: the same bytes were submitted before
};

struct QueueCounts {
  std::int64_t pending = 0, verified = 0, rejected = 0;
};

// One connection. Not shared between threads: a StorePool hands them out.
class Store {
 public:
  virtual ~Store() = default;
  virtual const char* kind() const = 0;  // "sqlite" or "postgresql"
  // Brings the schema to the newest version; returns that version.
  virtual int migrate() = 0;
  virtual Submitted submit(const std::string& hash, const std::string& bytes, std::int64_t now) = 0;
  virtual std::optional<RunStatus> status(std::int64_t id) = 0;
  // The oldest pending run that nobody holds (or whose holder's lease ran out).
  virtual std::optional<Claim> claim(const std::string& owner, std::int64_t now, int leaseSeconds) = 0;
  // Records the verdict if `claim` still holds the run; false when it no longer does.
  virtual bool finish(const Claim& claim, const Verdict& verdict, std::int64_t now) = 0;
  // One table (player count, picture set), best first; equal scores in the order they were verified.
  virtual std::vector<BoardRow> leaderboard(int players, int pictureSet, std::int64_t offset, int limit) = 0;
  virtual std::int64_t boardSize(int players, int pictureSet) = 0;
  // The bytes of a verified run; nothing for a pending, rejected or unknown one.
  virtual std::optional<std::string> verifiedRunBytes(std::int64_t id) = 0;
  virtual QueueCounts counts() = 0;
};

// "postgresql://..." or "postgres://..." (or "host=... dbname=..."): PostgreSQL; anything else is an SQLite file path.
bool isPostgresAddress(const std::string& database);
// Throws StoreError when the database cannot be opened.
std::unique_ptr<Store> openStore(const std::string& database);
std::unique_ptr<Store> openSqliteStore(const std::string& path);
std::unique_ptr<Store> openPostgresStore(const std::string& address);

// The newest schema: each version is a step applied once, in order, in one transaction.
struct Migration {
  int version;
  const char* sqlite;
  const char* postgresql;
};
const std::vector<Migration>& migrations();

}  // namespace kivora::server

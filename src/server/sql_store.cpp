/*
 * Implements the store on one SqlConnection, with one set of SQL text for SQLite and PostgreSQL
 * that differs only where the connection's kind requires. Runs move through it as a queue: submit
 * inserts a run once per hash, claim hands the oldest pending run whose lease has lapsed to one
 * verifier and raises its attempt count, and finish records the verdict and the entries only while
 * that same lease is held. leaderboard reads entries in a fixed order, and boardSize reads the
 * count the triggers keep in boards. migrate must have run before any of the others, which rely on
 * its tables.
 */
#include <charconv>
#include <ctime>

#include "server/sql_connection.h"
#include "server/store.h"

namespace kivora::server {

// Null, non-numeric or partly numeric text such as "12a" raises StoreError instead of yielding a
// partial number.
std::int64_t SqlField::integer() const {
  std::int64_t n = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (null || ec != std::errc() || end != value.data() + value.size())
    throw StoreError("the database returned '" + value + "' where a number belongs");
  return n;
}

namespace {

// Shared by status and leaderboard so entryOf can read these five columns in this order from any
// starting index.
const char* entryColumns = "name, score, players, picture_set, time_of_day";

// first is the index of name in the row: 0 for status's entry query, 2 for leaderboard, which
// selects run_id and verified_at ahead of them.
Entry entryOf(const SqlRow& row, std::size_t first) {
  Entry e;
  e.name = row[first].value;
  e.score = int(row[first + 1].integer());
  e.players = int(row[first + 2].integer());
  e.pictureSet = int(row[first + 3].integer());
  e.timeOfDay = row[first + 4].value;
  return e;
}

// The same queries on either database; the few differences are asked of the connection's kind.
class SqlStore : public Store {
 public:
  explicit SqlStore(std::unique_ptr<SqlConnection> db) : db_(std::move(db)) {
    // Decides which migration script runs, whether migrate takes the advisory lock, and whether
    // claim adds SKIP LOCKED.
    postgres_ = std::string(db_->kind()) == "postgresql";
  }

  const char* kind() const override { return db_->kind(); }

  int migrate() override {
    // Up to date already: nothing written, so a front can start on a read replica.
    try {
      // This path only reads; any error, such as a missing schema_migrations table, falls through
      // to the full path below.
      SqlRows have = db_->run("SELECT MAX(version) FROM schema_migrations", {});
      if (!have.empty() && !have[0][0].null && have[0][0].integer() == migrations().back().version)
        return migrations().back().version;
    } catch (const StoreError&) {
      // No table yet: made below.
    }
    db_->script(
        "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL)");
    // The version is read again inside the transaction so a server that lost the race sees the
    // steps already applied; steps and their version rows commit together, and an error in any
    // step leaves SqlTransaction's destructor to roll back.
    SqlTransaction tx(*db_);
    // Two servers starting together on one PostgreSQL: the second waits, then finds the work done.
    if (postgres_) db_->run("SELECT pg_advisory_xact_lock(7210030)", {});
    SqlRows have = db_->run("SELECT COALESCE(MAX(version), 0) FROM schema_migrations", {});
    int version = int(have.at(0).at(0).integer());
    int newest = migrations().back().version;
    // A database already migrated by a newer server is refused instead of being used with a schema
    // this code does not know.
    if (version > newest)
      throw StoreError("the database's schema is version " + std::to_string(version) + ", newer than this server (" +
                       std::to_string(newest) + ")");
    for (const Migration& m : migrations()) {
      if (m.version <= version) continue;
      db_->script(postgres_ ? m.postgresql : m.sqlite);
      db_->run("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, $2)",
               {std::int64_t(m.version), std::int64_t(std::time(nullptr))});
      version = m.version;
    }
    tx.commit();
    return version;
  }

  Submitted submit(const std::string& hash, const std::string& bytes, std::int64_t now) override {
    // ON CONFLICT DO NOTHING returns no row for a hash already stored, so a resubmission gets the
    // existing id and false; bytes goes in as $3 through the blob parameter.
    SqlRows made = db_->run(
        "INSERT INTO runs (hash, submitted_at, bytes) VALUES ($1, $2, $3) ON CONFLICT (hash) DO NOTHING RETURNING id",
        {hash, now}, &bytes);
    if (!made.empty()) return {made[0][0].integer(), true};
    SqlRows old = db_->run("SELECT id FROM runs WHERE hash = $1", {hash});
    // Reached only if the conflicting row is gone by the time of this second query.
    if (old.empty()) throw StoreError("a run vanished while it was submitted again");
    return {old[0][0].integer(), false};
  }

  std::optional<RunStatus> status(std::int64_t id) override {
    SqlRows rows = db_->run(
        "SELECT state, reason, frames, digest, submitted_at, decided_at, attempts FROM runs WHERE id = $1", {id});
    if (rows.empty()) return std::nullopt;
    const SqlRow& r = rows[0];
    RunStatus s;
    s.id = id;
    // State text other than verified or rejected is read as pending.
    s.state = r[0].value == "verified"   ? RunState::verified
              : r[0].value == "rejected" ? RunState::rejected
                                         : RunState::pending;
    s.reason = r[1].value;
    s.frames = r[2].integer();
    s.digest = r[3].value;
    s.submittedAt = r[4].integer();
    s.decidedAt = r[5].integer();
    s.attempts = int(r[6].integer());
    for (const SqlRow& e :
         db_->run(std::string("SELECT ") + entryColumns + " FROM entries WHERE run_id = $1 ORDER BY seq", {id}))
      s.entries.push_back(entryOf(e, 0));
    return s;
  }

  std::optional<Claim> claim(const std::string& owner, std::int64_t now, int leaseSeconds) override {
    // On PostgreSQL a row another verifier is taking right now is skipped, not waited for;
    // SQLite has one writer at a time, so the statement alone is enough there.
    std::string sql =
        "UPDATE runs SET lease_owner = $1, lease_until = $2, attempts = attempts + 1 WHERE id = "
        "(SELECT id FROM runs WHERE state = 'pending' AND lease_until < $3 ORDER BY id LIMIT 1" +
        std::string(postgres_ ? " FOR UPDATE SKIP LOCKED" : "") + ") RETURNING id, attempts, bytes";
    // The lease lasts from now to now + leaseSeconds and rows whose lease_until is still ahead are
    // passed over, so with 120 seconds a run taken by a verifier that never finishes is claimable
    // again 120 seconds later. attempts rises on every claim and is returned so finish can tell
    // this claim from a later one.
    SqlRows rows = db_->run(sql, {owner, now + leaseSeconds, now});
    if (rows.empty()) return std::nullopt;
    Claim c;
    c.id = rows[0][0].integer();
    c.attempt = int(rows[0][1].integer());
    c.bytes = rows[0][2].value;
    c.owner = owner;
    return c;
  }

  bool finish(const Claim& claim, const Verdict& verdict, std::int64_t now) override {
    SqlTransaction tx(*db_);
    // Only the holder of the current lease decides: a verifier that was given up on cannot list twice.
    SqlRows held = db_->run(
        "UPDATE runs SET state = $1, reason = $2, frames = $3, digest = $4, decided_at = $5, lease_owner = '', "
        "lease_until = 0 WHERE id = $6 AND state = 'pending' AND lease_owner = $7 AND attempts = $8 RETURNING id",
        {std::string(verdict.verified ? "verified" : "rejected"), verdict.reason, verdict.frames, verdict.digest, now,
         claim.id, claim.owner, std::int64_t(claim.attempt)});
    // If the lease lapsed and another claim followed, owner or attempts no longer match, nothing
    // is updated, and the verdict is dropped with false.
    if (held.empty()) return false;
    if (verdict.verified) {
      // Entries are numbered 1, 2, 3 in verdict order, the order status reads them back by seq; a
      // rejected run inserts none.
      std::int64_t seq = 0;
      for (const Entry& e : verdict.entries)
        db_->run(
            "INSERT INTO entries (run_id, seq, name, score, players, picture_set, time_of_day, verified_at) "
            "VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
            {claim.id, ++seq, e.name, std::int64_t(e.score), std::int64_t(e.players), std::int64_t(e.pictureSet),
             e.timeOfDay, now});
    }
    // The state change and all entries of the run become visible together.
    tx.commit();
    return true;
  }

  std::vector<BoardRow> leaderboard(int players, int pictureSet, std::int64_t offset, int limit) override {
    SqlRows rows = db_->run(std::string("SELECT run_id, verified_at, ") + entryColumns +
                                " FROM entries WHERE players = $1 AND picture_set = $2 "
                                "ORDER BY score DESC, verified_at, run_id, seq LIMIT $3 OFFSET $4",
                            {std::int64_t(players), std::int64_t(pictureSet), std::int64_t(limit), offset});
    std::vector<BoardRow> board;
    for (const SqlRow& r : rows) {
      BoardRow b;
      // Rank is positional: with offset 40 the first row is rank 41, and equal scores still get
      // distinct ranks, ordered by verified_at, run_id and seq.
      b.rank = offset + std::int64_t(board.size()) + 1;
      b.runId = r[0].integer();
      b.verifiedAt = r[1].integer();
      b.entry = entryOf(r, 2);
      board.push_back(std::move(b));
    }
    return board;
  }

  // boards holds rows only for players and picture set of 1 or 2, filled by migration 2; other
  // values find no row and at() throws.
  std::int64_t boardSize(int players, int pictureSet) override {
    return db_
        ->run("SELECT entries FROM boards WHERE players = $1 AND picture_set = $2",
              {std::int64_t(players), std::int64_t(pictureSet)})
        .at(0)
        .at(0)
        .integer();
  }

  std::optional<std::string> verifiedRunBytes(std::int64_t id) override {
    // Bytes are returned only for verified runs; a pending, rejected or unknown id gives nullopt.
    SqlRows rows = db_->run("SELECT bytes FROM runs WHERE id = $1 AND state = 'verified'", {id});
    if (rows.empty()) return std::nullopt;
    return rows[0][0].value;
  }

  QueueCounts counts() override {
    QueueCounts c;
    // A state with no runs is absent from the GROUP BY result, so its count keeps the value
    // QueueCounts starts with.
    for (const SqlRow& r : db_->run("SELECT state, COUNT(*) FROM runs GROUP BY state", {})) {
      std::int64_t n = r[1].integer();
      (r[0].value == "verified" ? c.verified : r[0].value == "rejected" ? c.rejected : c.pending) = n;
    }
    return c;
  }

 private:
  std::unique_ptr<SqlConnection> db_;
  bool postgres_ = false;
};

}  // namespace

std::unique_ptr<Store> openSqliteStore(const std::string& path) {
  return std::make_unique<SqlStore>(connectSqlite(path));
}

std::unique_ptr<Store> openPostgresStore(const std::string& address) {
  return std::make_unique<SqlStore>(connectPostgres(address));
}

}  // namespace kivora::server

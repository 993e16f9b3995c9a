/*
 * Holds the ordered schema steps the store applies, each written once for SQLite and once for
 * PostgreSQL, plus helpers that name a run state and pick the database from the --database text.
 * Version 1 creates the runs queue and the entries table with the leaderboard index; version 2
 * adds the boards table, which keeps the entry count for each players and picture set pair and is
 * updated by triggers. openStore sends URL or keyword-style connection strings to PostgreSQL and
 * anything else to SQLite as a file path.
 */
#include "server/store.h"

namespace kivora::server {

// Append only: a database remembers which versions it has, so a step once
// released never changes; a new need is a new version.
const std::vector<Migration>& migrations() {
  // The same table and first count on both databases; the triggers that keep it are each one's own.
  static const std::string boards = R"(CREATE TABLE boards (
  players INTEGER NOT NULL,
  picture_set INTEGER NOT NULL,
  entries BIGINT NOT NULL,
  PRIMARY KEY (players, picture_set));
INSERT INTO boards (players, picture_set, entries)
  SELECT p, s, (SELECT COUNT(*) FROM entries WHERE players = p AND picture_set = s)
  FROM (SELECT 1 AS p UNION ALL SELECT 2) AS ps CROSS JOIN (SELECT 1 AS s UNION ALL SELECT 2) AS ss;
)";
  // The shared part seeds boards once with an INSERT ... SELECT over the four pairs (1 or 2
  // players by picture set 1 or 2); from then on these triggers add one for each inserted entry
  // and subtract one for each deleted entry.
  static const std::string boardsSqlite = boards + R"(CREATE TRIGGER entries_counted AFTER INSERT ON entries BEGIN
  UPDATE boards SET entries = entries + 1 WHERE players = NEW.players AND picture_set = NEW.picture_set;
END;
CREATE TRIGGER entries_uncounted AFTER DELETE ON entries BEGIN
  UPDATE boards SET entries = entries - 1 WHERE players = OLD.players AND picture_set = OLD.picture_set;
END;)";
  // Verifiers of an older server may still be writing: none of their entries may fall between count and trigger.
  static const std::string boardsPostgresql = "LOCK TABLE entries IN SHARE ROW EXCLUSIVE MODE;\n" + boards +
                                              R"(CREATE FUNCTION count_board_entries() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    UPDATE boards SET entries = entries + 1 WHERE players = NEW.players AND picture_set = NEW.picture_set;
  ELSE
    UPDATE boards SET entries = entries - 1 WHERE players = OLD.players AND picture_set = OLD.picture_set;
  END IF;
  RETURN NULL;
END $$;
CREATE TRIGGER entries_counted AFTER INSERT OR DELETE ON entries
  FOR EACH ROW EXECUTE FUNCTION count_board_entries();)";
  // Version 2 points at c_str of the two function-local statics above, which are built before this
  // list and last for the whole program, so those pointers stay valid. The two version 1 scripts
  // differ only in types: AUTOINCREMENT and BLOB for SQLite, BIGSERIAL, BYTEA and BIGINT for
  // PostgreSQL.
  static const std::vector<Migration> all = {
      {1,
       R"(CREATE TABLE runs (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  hash TEXT NOT NULL UNIQUE,
  bytes BLOB NOT NULL,
  submitted_at INTEGER NOT NULL,
  state TEXT NOT NULL DEFAULT 'pending' CHECK (state IN ('pending', 'verified', 'rejected')),
  reason TEXT NOT NULL DEFAULT '',
  frames INTEGER NOT NULL DEFAULT 0,
  digest TEXT NOT NULL DEFAULT '',
  decided_at INTEGER NOT NULL DEFAULT 0,
  attempts INTEGER NOT NULL DEFAULT 0,
  lease_owner TEXT NOT NULL DEFAULT '',
  lease_until INTEGER NOT NULL DEFAULT 0);
CREATE INDEX runs_queue ON runs (id) WHERE state = 'pending';
CREATE TABLE entries (
  run_id INTEGER NOT NULL REFERENCES runs (id),
  seq INTEGER NOT NULL,
  name TEXT NOT NULL,
  score INTEGER NOT NULL,
  players INTEGER NOT NULL CHECK (players IN (1, 2)),
  picture_set INTEGER NOT NULL CHECK (picture_set IN (1, 2)),
  time_of_day TEXT NOT NULL,
  verified_at INTEGER NOT NULL,
  PRIMARY KEY (run_id, seq));
CREATE INDEX entries_board ON entries (players, picture_set, score DESC, verified_at, run_id, seq);)",
       R"(CREATE TABLE runs (
  id BIGSERIAL PRIMARY KEY,
  hash TEXT NOT NULL UNIQUE,
  bytes BYTEA NOT NULL,
  submitted_at BIGINT NOT NULL,
  state TEXT NOT NULL DEFAULT 'pending' CHECK (state IN ('pending', 'verified', 'rejected')),
  reason TEXT NOT NULL DEFAULT '',
  frames BIGINT NOT NULL DEFAULT 0,
  digest TEXT NOT NULL DEFAULT '',
  decided_at BIGINT NOT NULL DEFAULT 0,
  attempts INTEGER NOT NULL DEFAULT 0,
  lease_owner TEXT NOT NULL DEFAULT '',
  lease_until BIGINT NOT NULL DEFAULT 0);
CREATE INDEX runs_queue ON runs (id) WHERE state = 'pending';
CREATE TABLE entries (
  run_id BIGINT NOT NULL REFERENCES runs (id),
  seq INTEGER NOT NULL,
  name TEXT NOT NULL,
  score INTEGER NOT NULL,
  players INTEGER NOT NULL CHECK (players IN (1, 2)),
  picture_set INTEGER NOT NULL CHECK (picture_set IN (1, 2)),
  time_of_day TEXT NOT NULL,
  verified_at BIGINT NOT NULL,
  PRIMARY KEY (run_id, seq));
CREATE INDEX entries_board ON entries (players, picture_set, score DESC, verified_at, run_id, seq);)"},
      // Each table's size kept beside it: counting the entries on every read cost more than reading the page.
      {2, boardsSqlite.c_str(), boardsPostgresql.c_str()},
  };
  return all;
}

// Any state other than verified or rejected is named pending, the same default status uses when it
// reads the state text back.
const char* stateName(RunState state) {
  switch (state) {
    case RunState::verified:
      return "verified";
    case RunState::rejected:
      return "rejected";
    default:
      return "pending";
  }
}

// URL forms are matched as prefixes (rfind at position 0) and keyword forms such as "host=db
// dbname=scores" as substrings; a plain path like scores.db matches none of them and goes to
// SQLite.
bool isPostgresAddress(const std::string& database) {
  return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0 ||
         database.find("dbname=") != std::string::npos || database.find("host=") != std::string::npos;
}

std::unique_ptr<Store> openStore(const std::string& database) {
  // An empty name is refused here instead of being handed to SQLite as a path.
  if (database.empty()) throw StoreError("no database given");
  return isPostgresAddress(database) ? openPostgresStore(database) : openSqliteStore(database);
}

}  // namespace kivora::server

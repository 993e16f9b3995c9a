#include <sqlite3.h>

#include <map>

#include "server/sql_connection.h"
#include "server/store.h"

namespace kivora::server {

namespace {

class SqliteConnection : public SqlConnection {
 public:
  explicit SqliteConnection(const std::string& path) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
      std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      sqlite3_close(db_);
      db_ = nullptr;
      throw StoreError("cannot open the SQLite database " + path + ": " + why);
    }
    // Another process (a second verifier) may be writing: wait for it instead of failing.
    sqlite3_busy_timeout(db_, 15000);
    // WAL lets readers go on while one writes; FULL sync keeps every committed verdict through a power cut.
    script("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
  }
  ~SqliteConnection() override {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }

  const char* kind() const override { return "sqlite"; }

  SqlRows run(const std::string& sql, const std::vector<SqlParam>& params, const std::string* blob) override {
    sqlite3_stmt* stmt = prepare(sql);
    int index = 1;
    for (const SqlParam& p : params) {
      if (const auto* n = std::get_if<std::int64_t>(&p))
        sqlite3_bind_int64(stmt, index++, *n);
      else {
        const std::string& text = std::get<std::string>(p);
        sqlite3_bind_text(stmt, index++, text.data(), int(text.size()), SQLITE_TRANSIENT);
      }
    }
    if (blob) sqlite3_bind_blob(stmt, index++, blob->data(), int(blob->size()), SQLITE_STATIC);
    SqlRows rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      SqlRow row(std::size_t(sqlite3_column_count(stmt)));
      for (int c = 0; c < int(row.size()); ++c) {
        SqlField& f = row[std::size_t(c)];
        int type = sqlite3_column_type(stmt, c);
        f.null = type == SQLITE_NULL;
        if (type == SQLITE_INTEGER) {
          f.value = std::to_string(sqlite3_column_int64(stmt, c));
        } else if (!f.null) {
          const void* bytes = type == SQLITE_BLOB ? sqlite3_column_blob(stmt, c) : sqlite3_column_text(stmt, c);
          f.value.assign(static_cast<const char*>(bytes), std::size_t(sqlite3_column_bytes(stmt, c)));
        }
      }
      rows.push_back(std::move(row));
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) fail("query");
    return rows;
  }

  void script(const std::string& sql) override {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      std::string why = message ? message : sqlite3_errmsg(db_);
      sqlite3_free(message);
      throw StoreError("SQLite: " + why);
    }
  }

  // IMMEDIATE takes the write lock at once, so a busy database is waited for here
  // instead of failing halfway through.
  void begin() override { script("BEGIN IMMEDIATE"); }
  void commit() override { script("COMMIT"); }
  void rollback() override { script("ROLLBACK"); }

 private:
  [[noreturn]] void fail(const char* what) { throw StoreError(std::string("SQLite ") + what + ": " + sqlite3_errmsg(db_)); }

  // Statements are kept prepared: the leaderboard is read far more often than it changes.
  sqlite3_stmt* prepare(const std::string& sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    std::string text = sql;
    for (char& c : text)
      if (c == '$') c = '?';  // ?N is SQLite's numbered parameter
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, text.c_str(), int(text.size()), &stmt, nullptr) != SQLITE_OK) fail("statement");
    statements_.emplace(sql, stmt);
    return stmt;
  }

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace

std::unique_ptr<SqlConnection> connectSqlite(const std::string& path) {
  return std::make_unique<SqliteConnection>(path);
}

}  // namespace kivora::server

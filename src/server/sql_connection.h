// The little the store needs of a database connection: statements with bound
// parameters written once for both databases ($1, $2, ... in the text), rows
// back as text, and transactions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace kivora::server {

using SqlParam = std::variant<std::int64_t, std::string>;

// A column's value: integers as decimal text, a blob as its raw bytes.
struct SqlField {
  bool null = false;
  std::string value;
  std::int64_t integer() const;
};
using SqlRow = std::vector<SqlField>;
using SqlRows = std::vector<SqlRow>;

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  virtual const char* kind() const = 0;
  // One statement; `blob`, when given, is bound as the parameter after `params`. Throws StoreError.
  virtual SqlRows run(const std::string& sql, const std::vector<SqlParam>& params, const std::string* blob = nullptr) = 0;
  // Several statements without parameters (a migration step).
  virtual void script(const std::string& sql) = 0;
  // A transaction that writes: taken so that two writers wait for each other rather than fail.
  virtual void begin() = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;
};

std::unique_ptr<SqlConnection> connectSqlite(const std::string& path);
std::unique_ptr<SqlConnection> connectPostgres(const std::string& address);

// Commits when told to; rolls back when left without that (an error on the way).
class SqlTransaction {
 public:
  explicit SqlTransaction(SqlConnection& db) : db_(db) { db_.begin(); }
  ~SqlTransaction() {
    if (open_) try {
        db_.rollback();
      } catch (...) {
      }
  }
  void commit() {
    db_.commit();
    open_ = false;
  }

 private:
  SqlConnection& db_;
  bool open_ = true;
};

}  // namespace kivora::server

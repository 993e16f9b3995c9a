/*
 * Implements the store's database connection for PostgreSQL over libpqxx. Each call to run turns
 * its parameters into text, prepares the statement once per connection under a generated name, and
 * executes it through a nontransaction, so grouping into transactions comes only from the BEGIN,
 * COMMIT and ROLLBACK scripts the store sends. Each field comes back as text, except that bytea
 * columns are decoded to raw bytes. Any libpqxx error is rethrown as StoreError.
 */
#include <pqxx/pqxx>

#include <map>

#include "server/sql_connection.h"
#include "server/store.h"

namespace kivora::server {

namespace {

// PostgreSQL's built-in type oid for bytea; a field of this type is decoded from its escaped text
// form into the original bytes.
constexpr pqxx::oid byteaType = 17;

class PostgresConnection : public SqlConnection {
 public:
  // The function try block turns a failed connection into StoreError, so callers see one error
  // type whichever database fails.
  explicit PostgresConnection(const std::string& address) try : db_(address) {
  } catch (const std::exception& e) {
    throw StoreError(std::string("cannot connect to PostgreSQL: ") + e.what());
  }

  const char* kind() const override { return "postgresql"; }

  // Integers are bound as decimal text, just like strings; the blob, when given, is bound last as
  // a binary parameter, so in the SQL it is the placeholder after params, e.g. $3 when params
  // holds two values.
  SqlRows run(const std::string& sql, const std::vector<SqlParam>& params, const std::string* blob) override {
    std::vector<std::string> texts;
    for (const SqlParam& p : params)
      texts.push_back(std::holds_alternative<std::int64_t>(p) ? std::to_string(std::get<std::int64_t>(p))
                                                              : std::get<std::string>(p));
    try {
      const std::string& name = prepared(sql);
      pqxx::nontransaction work(db_);
      pqxx::result result = blob ? work.exec_prepared(name, pqxx::prepare::make_dynamic_params(texts),
                                                      pqxx::binarystring(blob->data(), blob->size()))
                                 : work.exec_prepared(name, pqxx::prepare::make_dynamic_params(texts));
      SqlRows rows;
      rows.reserve(result.size());
      for (const pqxx::row& r : result) {
        SqlRow row(r.size());
        for (pqxx::row::size_type c = 0; c < r.size(); ++c) {
          SqlField& f = row[c];
          f.null = r[c].is_null();
          if (f.null) continue;
          if (r[c].type() == byteaType)
            f.value = pqxx::binarystring(r[c]).str();
          else
            f.value = r[c].c_str();
        }
        rows.push_back(std::move(row));
      }
      return rows;
    } catch (const std::exception& e) {
      throw StoreError(std::string("PostgreSQL: ") + e.what());
    }
  }

  void script(const std::string& sql) override {
    try {
      pqxx::nontransaction work(db_);
      work.exec(sql);
    } catch (const std::exception& e) {
      throw StoreError(std::string("PostgreSQL: ") + e.what());
    }
  }

  void begin() override { script("BEGIN"); }
  void commit() override { script("COMMIT"); }
  void rollback() override { script("ROLLBACK"); }

 private:
  // Each statement is parsed and planned once per connection, not on every request.
  const std::string& prepared(const std::string& sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    // Names run s1, s2, ... in order of first use; the map is keyed by the full SQL text, so
    // identical text reuses one prepared statement.
    std::string name = "s" + std::to_string(statements_.size() + 1);
    db_.prepare(name, sql);
    return statements_.emplace(sql, name).first->second;
  }

  pqxx::connection db_;
  std::map<std::string, std::string> statements_;
};

}  // namespace

std::unique_ptr<SqlConnection> connectPostgres(const std::string& address) {
  return std::make_unique<PostgresConnection>(address);
}

}  // namespace kivora::server

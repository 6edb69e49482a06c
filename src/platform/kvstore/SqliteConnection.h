#pragma once
// Small RAII owners of SQLite handles: a connection (closed on destruction) and a prepared
// statement (finalised on destruction). Used by the key-value store; they carry no policy.

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace cw {

class SqliteConnection {
 public:
  SqliteConnection() = default;
  // Opens `path` read-write, creating it when missing. On failure the connection stays empty
  // and `error` holds SQLite's message.
  static SqliteConnection Open(const std::string& path, std::string& error);

  [[nodiscard]] sqlite3* Get() const { return _db.get(); }
  [[nodiscard]] explicit operator bool() const { return _db != nullptr; }
  [[nodiscard]] std::string LastError() const;
  // Runs SQL without results. Returns false and fills `error` on failure.
  bool Execute(const char* sql, std::string& error) const;

 private:
  struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };
  std::unique_ptr<sqlite3, Closer> _db;
};

class SqliteStatement {
 public:
  SqliteStatement() = default;
  // Prepares `sql` once; the statement is reset and reused for every call.
  static SqliteStatement Prepare(const SqliteConnection& db, const char* sql, std::string& error);

  [[nodiscard]] sqlite3_stmt* Get() const { return _stmt.get(); }
  [[nodiscard]] explicit operator bool() const { return _stmt != nullptr; }

  // Binds text that must stay alive until the statement is reset (SQLite does not copy it).
  bool BindText(int index, std::string_view text) const;
  // One step; SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() const { return sqlite3_step(_stmt.get()); }
  [[nodiscard]] std::string ColumnText(int column) const;
  // Ready for the next use: reset and bindings cleared.
  void Reset() const;

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
  };
  std::unique_ptr<sqlite3_stmt, Finalizer> _stmt;
};

// Resets a statement when the scope ends, whatever path leaves it.
class SqliteResetGuard {
 public:
  explicit SqliteResetGuard(const SqliteStatement& stmt) : _stmt(stmt) {}
  ~SqliteResetGuard() { _stmt.Reset(); }
  SqliteResetGuard(const SqliteResetGuard&) = delete;
  SqliteResetGuard& operator=(const SqliteResetGuard&) = delete;

 private:
  const SqliteStatement& _stmt;
};

}  // namespace cw

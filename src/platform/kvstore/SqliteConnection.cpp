/*
 * Wraps SQLite calls so that handles have an owner and failures come back as text or a false
 * result. A connection is opened first and statements are prepared against it; a use of a
 * statement then runs bind, step, read the column, reset. Column text belongs to SQLite, so
 * ColumnText copies it out before a reset can invalidate it.
 */
#include "platform/kvstore/SqliteConnection.h"

namespace cw {

SqliteConnection SqliteConnection::Open(const std::string& path, std::string& error) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  SqliteConnection connection;
  connection._db.reset(raw);  // sqlite3 hands out a handle even on failure; it must be closed
  if (rc != SQLITE_OK) {
    // The handle is null when SQLite could not even allocate it; the message then comes from the
    // code alone. The text is copied before the handle that owns it is closed.
    error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    connection._db.reset();
    return connection;
  }
  sqlite3_extended_result_codes(raw, 1);
  return connection;
}

std::string SqliteConnection::LastError() const {
  return _db ? std::string(sqlite3_errmsg(_db.get())) : std::string("no database connection");
}

bool SqliteConnection::Execute(const char* sql, std::string& error) const {
  char* message = nullptr;
  int rc = sqlite3_exec(_db.get(), sql, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return true;
  error = message ? message : sqlite3_errstr(rc);
  // SQLite allocated the message, so SQLite must free it; `error` already holds a copy, and
  // freeing null does nothing.
  sqlite3_free(message);
  return false;
}

SqliteStatement SqliteStatement::Prepare(const SqliteConnection& db, const char* sql, std::string& error) {
  sqlite3_stmt* raw = nullptr;
  SqliteStatement statement;
  int rc = sqlite3_prepare_v3(db.Get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  statement._stmt.reset(raw);
  if (rc != SQLITE_OK) {
    error = db.LastError();
    statement._stmt.reset();
  }
  return statement;
}

bool SqliteStatement::BindText(int index, std::string_view text) const {
  // An empty view may have no data pointer, which SQLite would bind as NULL rather than "".
  const char* data = text.data() ? text.data() : "";
  return sqlite3_bind_text64(_stmt.get(), index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

std::string SqliteStatement::ColumnText(int column) const {
  const auto* text = sqlite3_column_text(_stmt.get(), column);
  // Asked after the text, because fetching the text may convert the value and change its size.
  // Using the count keeps zero bytes inside a value.
  int bytes = sqlite3_column_bytes(_stmt.get(), column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

void SqliteStatement::Reset() const {
  if (!_stmt) return;
  sqlite3_reset(_stmt.get());
  sqlite3_clear_bindings(_stmt.get());
}

}  // namespace cw

/*
 * Keeps analytics events in a SQLite table through five statements prepared once in the
 * constructor. Append inserts a row and prunes the surplus; Pending hands out the oldest rows not
 * yet uploaded, and MarkUploaded flags an id range so that those rows leave Pending and become the
 * first to be pruned. The connection, the statements and the cached row count are shared, so each
 * public method that uses them takes the mutex, while Read and CountOf rely on the caller for it.
 */
#include "platform/analytics/AnalyticsStore.h"

#include <system_error>

namespace cw {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"  // never reused: an upload marks a range of ids
    " time TEXT NOT NULL, name TEXT NOT NULL, parameters TEXT NOT NULL,"
    " uploaded INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS events_by_upload ON events(uploaded, id);";

}  // namespace

// A bound of 0 is raised to 1, since otherwise Append would prune the very row whose id it
// returns.
AnalyticsStore::AnalyticsStore(const std::filesystem::path& dataDir, std::size_t maxEvents)
    : _path(dataDir / kFileName), _maxEvents(maxEvents == 0 ? 1 : maxEvents) {
  const std::string where = "analytics store " + _path.string();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) throw AnalyticsStoreError("cannot open " + where + ": cannot create the directory (" + ec.message() + ")");
  std::string error;
  _db = SqliteConnection::Open(_path.string(), error);
  if (!_db) throw AnalyticsStoreError("cannot open " + where + ": " + error);
  // Waits up to a second for a lock held by another connection before giving up.
  sqlite3_busy_timeout(_db.Get(), 1000);
  // NORMAL in WAL: an event costs no fsync; a power cut may lose the last few, never the file.
  if (!_db.Execute("PRAGMA journal_mode=WAL", error) || !_db.Execute("PRAGMA synchronous=NORMAL", error) ||
      !_db.Execute(kSchema, error))
    throw AnalyticsStoreError("cannot open " + where + ": " + error);
  struct Prepared {
    SqliteStatement& statement;
    const char* sql;
  };
  for (auto [statement, sql] : {
           Prepared{_insert, "INSERT INTO events(time, name, parameters) VALUES(?1, ?2, ?3)"},
           // Uploaded rows first, each group oldest first.
           Prepared{_prune, "DELETE FROM events WHERE id IN "
                            "(SELECT id FROM events ORDER BY uploaded DESC, id LIMIT ?1)"},
           Prepared{_pending, "SELECT id, time, name, parameters, uploaded FROM events WHERE uploaded = 0 "
                              "ORDER BY id LIMIT ?1"},
           Prepared{_mark, "UPDATE events SET uploaded = 1 WHERE id BETWEEN ?1 AND ?2 AND uploaded = 0"},
           Prepared{_all, "SELECT id, time, name, parameters, uploaded FROM events ORDER BY id"},
       }) {
    statement = SqliteStatement::Prepare(_db, sql, error);
    if (!statement) throw AnalyticsStoreError("cannot open " + where + ": " + error + " (in \"" + sql + "\")");
  }
  // Counted once here, then kept up to date by Append, so checking the bound needs no query per
  // event.
  _count = CountOf("SELECT COUNT(*) FROM events");
}

std::size_t AnalyticsStore::CountOf(const char* sql) const {
  std::string error;
  SqliteStatement count = SqliteStatement::Prepare(_db, sql, error);
  // A failed query also reads as 0, so a caller cannot tell it from an empty result.
  if (!count || count.Step() != SQLITE_ROW) return 0;
  return static_cast<std::size_t>(sqlite3_column_int64(count.Get(), 0));
}

std::size_t AnalyticsStore::PendingCount() const {
  std::lock_guard lock(_mutex);
  return CountOf("SELECT COUNT(*) FROM events WHERE uploaded = 0");
}

std::int64_t AnalyticsStore::Append(const std::string& time, const std::string& name, const std::string& parametersJson) {
  std::lock_guard lock(_mutex);
  {
    SqliteResetGuard guard(_insert);
    if (!_insert.BindText(1, time) || !_insert.BindText(2, name) || !_insert.BindText(3, parametersJson) ||
        _insert.Step() != SQLITE_DONE)
      return 0;
  }
  // Read under the same lock as the insert, before another thread's insert on this connection
  // could replace it.
  const std::int64_t id = sqlite3_last_insert_rowid(_db.Get());
  ++_count;
  if (_count > _maxEvents) {
    SqliteResetGuard guard(_prune);
    // Deletes just the surplus: with a bound of 100 and 101 rows, one goes. If the delete fails,
    // _count stays above the bound and the next Append tries again with a larger surplus.
    sqlite3_bind_int64(_prune.Get(), 1, static_cast<sqlite3_int64>(_count - _maxEvents));
    if (_prune.Step() == SQLITE_DONE) _count -= static_cast<std::size_t>(sqlite3_changes64(_db.Get()));
  }
  return id;
}

// Expects the parameters to be bound already, and the columns in the order id, time, name,
// parameters, uploaded, which both SELECT statements share.
std::vector<StoredEvent> AnalyticsStore::Read(const SqliteStatement& statement) const {
  std::vector<StoredEvent> events;
  while (statement.Step() == SQLITE_ROW) {
    events.push_back({sqlite3_column_int64(statement.Get(), 0), statement.ColumnText(1), statement.ColumnText(2),
                      statement.ColumnText(3), sqlite3_column_int(statement.Get(), 4) != 0});
  }
  return events;
}

std::vector<StoredEvent> AnalyticsStore::Pending(std::size_t limit) const {
  std::lock_guard lock(_mutex);
  SqliteResetGuard guard(_pending);
  sqlite3_bind_int64(_pending.Get(), 1, static_cast<sqlite3_int64>(limit));
  return Read(_pending);
}

std::vector<StoredEvent> AnalyticsStore::All() const {
  std::lock_guard lock(_mutex);
  SqliteResetGuard guard(_all);
  return Read(_all);
}

// Events added after a batch was read have higher ids than its last one, so they stay pending. A
// range that matches no pending row still returns true.
bool AnalyticsStore::MarkUploaded(std::int64_t firstId, std::int64_t lastId) {
  std::lock_guard lock(_mutex);
  SqliteResetGuard guard(_mark);
  sqlite3_bind_int64(_mark.Get(), 1, firstId);
  sqlite3_bind_int64(_mark.Get(), 2, lastId);
  return _mark.Step() == SQLITE_DONE;
}

}  // namespace cw

/*
 * Keeps key-value pairs in a SQLite table and gathers writes into one transaction that lasts until
 * the next flush. Set and Delete go through BeginIfNeeded, so the first write opens the
 * transaction and later ones join it; Get and Has use the same connection and therefore see
 * unflushed writes. Two flags carry the state: _inTransaction says that writes are waiting,
 * _lostUnflushed that SQLite undid some, which the next Flush reports. Failed reads throw, while
 * failed writes return a Status.
 */
#include "platform/kvstore/SqliteKeyValueStore.h"

#include <cstdio>
#include <system_error>

namespace cw {

namespace {

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)";

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(const std::filesystem::path& dataDir, Options options)
    : _path(dataDir / kFileName) {
  const std::string where = "key-value store " + _path.string();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) throw KeyValueStoreError("cannot open " + where + ": cannot create the directory (" + ec.message() + ")");

  std::string error;
  _db = SqliteConnection::Open(_path.string(), error);
  if (!_db) throw KeyValueStoreError("cannot open " + where + ": " + error);
  // In place before the statements below run, so creating the table can also wait for another
  // process's lock.
  sqlite3_busy_timeout(_db.Get(), options.busyTimeoutMs);

  // The first statements read the file: this is where a file that is not a database shows.
  if (!_db.Execute("PRAGMA journal_mode=WAL", error) || !_db.Execute("PRAGMA synchronous=FULL", error) ||
      !_db.Execute(kSchema, error))
    throw KeyValueStoreError("cannot open " + where + ": " + error);

  struct Prepared {
    SqliteStatement& statement;
    const char* sql;
  };
  // Runs after the schema, since preparing a statement fails if table kv does not exist.
  // `statement` is a reference to the member, so the assignment in the loop fills _get, _has and
  // the rest.
  for (auto [statement, sql] : {
           Prepared{_get, "SELECT value FROM kv WHERE key = ?1"},
           Prepared{_has, "SELECT 1 FROM kv WHERE key = ?1"},
           Prepared{_set, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
           Prepared{_delete, "DELETE FROM kv WHERE key = ?1"},
           Prepared{_begin, "BEGIN IMMEDIATE"},
           Prepared{_commit, "COMMIT"},
           Prepared{_rollback, "ROLLBACK"},
       }) {
    statement = SqliteStatement::Prepare(_db, sql, error);
    if (!statement) throw KeyValueStoreError("cannot open " + where + ": " + error + " (in \"" + sql + "\")");
  }
}

// A destructor cannot return a Status, so a failed last commit goes to stderr. The statements are
// declared after _db and are therefore finalised before the connection closes.
SqliteKeyValueStore::~SqliteKeyValueStore() {
  if (!_inTransaction) return;
  Status status = Flush();
  if (!status) std::fprintf(stderr, "%s\n", status.Message().c_str());
}

void SqliteKeyValueStore::ThrowReadError(std::string_view key) const {
  throw KeyValueStoreError("cannot read \"" + std::string(key) + "\" from key-value store " + _path.string() + ": " +
                           _db.LastError());
}

std::optional<std::string> SqliteKeyValueStore::Get(std::string_view key) {
  // The key is bound without a copy. The guard unbinds it on every way out, including a throw,
  // before the caller's text can go away.
  SqliteResetGuard guard(_get);
  if (!_get.BindText(1, key)) ThrowReadError(key);
  int rc = _get.Step();
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) ThrowReadError(key);
  // The returned string is built before the guard resets the statement, which would invalidate the
  // column text.
  return _get.ColumnText(0);
}

bool SqliteKeyValueStore::Has(std::string_view key) {
  SqliteResetGuard guard(_has);
  if (!_has.BindText(1, key)) ThrowReadError(key);
  int rc = _has.Step();
  if (rc == SQLITE_DONE) return false;
  if (rc != SQLITE_ROW) ThrowReadError(key);
  return true;
}

void SqliteKeyValueStore::NoteImplicitRollback() {
  // Autocommit is on only outside a transaction. If our flag says one is open, SQLite has ended it
  // by itself and its writes are gone.
  if (_inTransaction && sqlite3_get_autocommit(_db.Get())) {
    _inTransaction = false;
    _lostUnflushed = true;
  }
}

Status SqliteKeyValueStore::WriteFailure(std::string_view what, std::string_view key) {
  // Reads the error first, before another call on the connection can replace it.
  std::string message = "cannot " + std::string(what) + " \"" + std::string(key) + "\" in key-value store " +
                        _path.string() + ": " + _db.LastError();
  NoteImplicitRollback();
  if (_lostUnflushed) message += " (the writes since the last flush were rolled back)";
  return Status::Failure(std::move(message));
}

Status SqliteKeyValueStore::BeginIfNeeded() {
  if (_inTransaction) return Status::Success();
  // BEGIN IMMEDIATE takes the write lock now, so a locked file fails here, before a write has been
  // made, and _inTransaction stays false.
  SqliteResetGuard guard(_begin);
  if (_begin.Step() != SQLITE_DONE)
    return Status::Failure("cannot start a write in key-value store " + _path.string() + ": " + _db.LastError());
  _inTransaction = true;
  return Status::Success();
}

Status SqliteKeyValueStore::Set(std::string_view key, std::string_view value) {
  if (Status begun = BeginIfNeeded(); !begun) return begun;
  SqliteResetGuard guard(_set);
  // A failure that SQLite confines to this statement leaves the transaction open with the earlier
  // writes intact; a full rollback is detected in WriteFailure.
  if (!_set.BindText(1, key) || !_set.BindText(2, value) || _set.Step() != SQLITE_DONE) return WriteFailure("write", key);
  return Status::Success();
}

Status SqliteKeyValueStore::Delete(std::string_view key) {
  if (Status begun = BeginIfNeeded(); !begun) return begun;
  SqliteResetGuard guard(_delete);
  // Deleting an absent key also ends in SQLITE_DONE, so it succeeds.
  if (!_delete.BindText(1, key) || _delete.Step() != SQLITE_DONE) return WriteFailure("delete", key);
  return Status::Success();
}

// The storage flush: the one place where writes become durable. A failed COMMIT leaves SQLite
// either still inside the transaction (busy) or already rolled back (I/O error, full disk); we
// roll back in the first case too, so the file and our idea of it agree: back at the last flush.
Status SqliteKeyValueStore::Flush() {
  // Example: Set a fails and SQLite rolls back, then Set b opens a new transaction. This Flush
  // undoes b as well and fails, so no partial batch is kept; the Flush after it starts afresh.
  if (_lostUnflushed) {
    _lostUnflushed = false;
    if (_inTransaction) {
      SqliteResetGuard guard(_rollback);
      (void)_rollback.Step();
      _inTransaction = false;
    }
    return Status::Failure("flush of key-value store " + _path.string() +
                           " failed: an earlier write failed and the writes since the last flush were rolled back");
  }
  if (!_inTransaction) return Status::Success();
  int rc;
  {
    // The inner scope resets COMMIT before ROLLBACK may run.
    SqliteResetGuard guard(_commit);
    rc = _commit.Step();
  }
  if (rc == SQLITE_DONE) {
    _inTransaction = false;
    return Status::Success();
  }
  // Built before the rollback, whose own result would replace the error text.
  std::string message = "flush of key-value store " + _path.string() + " failed: " + _db.LastError() +
                        "; the writes since the last flush were discarded";
  if (!sqlite3_get_autocommit(_db.Get())) {
    SqliteResetGuard guard(_rollback);
    (void)_rollback.Step();
  }
  _inTransaction = false;
  return Status::Failure(std::move(message));
}

}  // namespace cw

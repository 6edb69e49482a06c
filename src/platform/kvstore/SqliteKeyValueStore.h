#pragma once
// The device key-value store on SQLite: one file <data-dir>/store.sqlite3 with one table
// kv(key TEXT PRIMARY KEY, value TEXT NOT NULL) in WAL mode.
//
// The first write after a flush opens a transaction; Flush() commits it. A crash at any point
// therefore leaves the file as of the last successful flush: unflushed writes are lost whole,
// a value is never half-written. Commits are synced to disk (synchronous=FULL), so a flushed
// write also survives a power cut. Owned by the game instance; main thread only.

#include <filesystem>

#include "platform/kvstore/IKeyValueStore.h"
#include "platform/kvstore/SqliteConnection.h"

namespace cw {

class SqliteKeyValueStore final : public IKeyValueStore {
 public:
  static constexpr const char* kFileName = "store.sqlite3";

  struct Options {
    // How long a write waits for another process (a tool) that holds the file's write lock.
    int busyTimeoutMs = 2000;
  };

  // Opens the store in `dataDir` (created when missing), creating the file and table when new.
  // Throws KeyValueStoreError naming the file when it cannot be opened or is not a store.
  explicit SqliteKeyValueStore(const std::filesystem::path& dataDir) : SqliteKeyValueStore(dataDir, Options()) {}
  SqliteKeyValueStore(const std::filesystem::path& dataDir, Options options);
  // Commits writes not yet flushed: a clean shutdown keeps them.
  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  [[nodiscard]] std::optional<std::string> Get(std::string_view key) override;
  [[nodiscard]] bool Has(std::string_view key) override;
  Status Set(std::string_view key, std::string_view value) override;
  Status Delete(std::string_view key) override;
  Status Flush() override;

  [[nodiscard]] const std::filesystem::path& Path() const { return _path; }
  // True while writes wait for a flush.
  [[nodiscard]] bool HasUnflushedWrites() const { return _inTransaction; }

 private:
  Status BeginIfNeeded();
  Status WriteFailure(std::string_view what, std::string_view key);
  // After a failed statement: SQLite may have rolled the open transaction back on its own.
  void NoteImplicitRollback();
  [[noreturn]] void ThrowReadError(std::string_view key) const;

  std::filesystem::path _path;
  SqliteConnection _db;
  SqliteStatement _get;
  SqliteStatement _has;
  SqliteStatement _set;
  SqliteStatement _delete;
  SqliteStatement _begin;
  SqliteStatement _commit;
  SqliteStatement _rollback;
  bool _inTransaction = false;
  // Unflushed writes were rolled back by SQLite after an error; the next Flush must say so.
  bool _lostUnflushed = false;
};

}  // namespace cw

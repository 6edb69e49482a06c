#pragma once
// The analytics events of this device: an append-only table `events` in its own SQLite file
// (<data-dir>/analytics.sqlite3, WAL), each row an id, the UTC time, the event's name, its
// parameters as JSON text and whether the collector has taken it. The uploader reads the oldest
// events not yet taken and marks them once the collector has answered; nothing else changes a row.
// The table stays bounded: past `maxEvents` rows the oldest uploaded ones go first, then the
// oldest of the rest. Calls are serialised, so any thread may log; owned by the analytics subsystem
// (or a tool).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/kvstore/SqliteConnection.h"

namespace cw {

class AnalyticsStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct StoredEvent {
  std::int64_t id = 0;
  std::string time;        // "2026-12-24T09:00:00.123Z"
  std::string name;
  std::string parameters;  // a JSON object
  bool uploaded = false;
};

class AnalyticsStore {
 public:
  static constexpr const char* kFileName = "analytics.sqlite3";
  static constexpr std::size_t kDefaultMaxEvents = 100000;

  // Opens or creates <dataDir>/analytics.sqlite3. Throws AnalyticsStoreError naming the file.
  explicit AnalyticsStore(const std::filesystem::path& dataDir, std::size_t maxEvents = kDefaultMaxEvents);

  // Adds one event and prunes past the bound. Returns its id, or 0 when SQLite refused (logged
  // by the caller's choice: the game never stops for analytics).
  std::int64_t Append(const std::string& time, const std::string& name, const std::string& parametersJson);
  // The oldest events not yet uploaded, at most `limit`, oldest first.
  [[nodiscard]] std::vector<StoredEvent> Pending(std::size_t limit) const;
  // Marks the events with ids in [firstId, lastId] uploaded. Returns false when SQLite refused.
  bool MarkUploaded(std::int64_t firstId, std::int64_t lastId);
  // Every stored event, oldest first (the author tool's listing).
  [[nodiscard]] std::vector<StoredEvent> All() const;

  [[nodiscard]] std::size_t Count() const {
    std::lock_guard lock(_mutex);
    return _count;
  }
  [[nodiscard]] std::size_t PendingCount() const;
  [[nodiscard]] const std::filesystem::path& File() const { return _path; }

 private:
  [[nodiscard]] std::vector<StoredEvent> Read(const SqliteStatement& statement) const;
  [[nodiscard]] std::size_t CountOf(const char* sql) const;

  std::filesystem::path _path;
  std::size_t _maxEvents;
  std::size_t _count = 0;
  mutable std::mutex _mutex;
  SqliteConnection _db;
  SqliteStatement _insert, _prune, _pending, _mark, _all;
};

}  // namespace cw

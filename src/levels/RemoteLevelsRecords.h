#pragma once
// The records of the remote level store: the catalogue the content server publishes
// ("Config.json") and the persisted record of which crosswords the device holds at which version.
//
// Catalogue ids and categories end up as file and folder names (the device cache, the authoring
// tools' export tree), so reading a catalogue drops every type, category or level whose name is
// not a plain file name (see IsSafeLevelFileName), with a log line; the rest of the catalogue
// stays usable.

#include <cstddef>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/variables/DictionaryVariables.h"
#include "model/Enums.h"

namespace cw {

struct RemoteLevelsConstants {
  static constexpr std::string_view TYPE_DAILY = "Daily";
  static constexpr std::string_view CLASSIC = "Classic";
  static constexpr std::string_view MINI = "Mini";
  static constexpr std::string_view MASTERY = "Mastery";
};

// True when `name` can be used as one file or folder name inside a directory we own: not empty,
// at most kMaxLevelFileNameLength bytes, not "." or "..", and without "/", "\", NUL or "..".
inline constexpr std::size_t kMaxLevelFileNameLength = 200;
[[nodiscard]] bool IsSafeLevelFileName(std::string_view name);

// A JSON object read as a list of members in file order (catalogues are ordered by their authors).
template <class V>
struct OrderedEntries {
  std::vector<std::pair<std::string, V>> entries;

  [[nodiscard]] V* Find(std::string_view key) {
    for (auto& [k, v] : entries)
      if (k == key) return &v;
    return nullptr;
  }
  [[nodiscard]] const V* Find(std::string_view key) const {
    for (const auto& [k, v] : entries)
      if (k == key) return &v;
    return nullptr;
  }
  V& FindOrAdd(std::string_view key) {
    if (V* v = Find(key)) return *v;
    entries.emplace_back(std::string(key), V{});
    return entries.back().second;
  }
  [[nodiscard]] std::size_t size() const { return entries.size(); }
  [[nodiscard]] bool empty() const { return entries.empty(); }
};

struct RemoteLevel {
  std::string Id;
  int Version = 0;
  bool operator==(const RemoteLevel&) const = default;
};

struct RemoteLevelCategory {
  std::vector<RemoteLevel> Level;
};

struct RemoteLevelPack {
  OrderedEntries<RemoteLevelCategory> Category;  // category id -> its levels
};

// The catalogue: type key ("Daily", "ThemedPack") -> categories -> levels with versions.
struct RemoteLevelsConfig {
  OrderedEntries<RemoteLevelPack> Container;

  // Reads "Config.json". Missing members read as empty; members of the wrong kind and text that is
  // not JSON throw std::runtime_error. Unsafe names are left out and reported through `rejected`
  // (one message per entry left out).
  [[nodiscard]] static RemoteLevelsConfig FromJsonText(std::string_view text,
                                                       const std::function<void(const std::string&)>& rejected);
  // Compact JSON in the same shape and order.
  [[nodiscard]] std::string ToJsonText() const;
  [[nodiscard]] std::size_t LevelCount() const;
};

struct CachedRemoteLevel {
  std::string Id;
  int Version = 0;
  bool IsCached = false;  // the file is in the device cache at this version
  bool IsLocal = false;   // the crossword ships in the build's resources
  bool operator==(const CachedRemoteLevel&) const = default;
};

struct CachedRemoteLevelCategory {
  std::string Id;
  std::vector<CachedRemoteLevel> Levels;

  // Every level is cached or local.
  [[nodiscard]] bool IsCached() const;
  [[nodiscard]] std::vector<std::string> GetLevelIds() const;
  [[nodiscard]] CachedRemoteLevel* FindLevel(std::string_view id);
  [[nodiscard]] const CachedRemoteLevel* FindLevel(std::string_view id) const;
  bool operator==(const CachedRemoteLevelCategory&) const = default;
};

void to_json(nlohmann::json& j, const CachedRemoteLevel& value);
void from_json(const nlohmann::json& j, CachedRemoteLevel& value);
void to_json(nlohmann::json& j, const CachedRemoteLevelCategory& value);
void from_json(const nlohmann::json& j, CachedRemoteLevelCategory& value);

using CachedRemoteLevels = std::map<std::string, std::vector<CachedRemoteLevelCategory>>;

// The persisted record: type key -> categories of crossword entries (dictionary text, each list as
// JSON). Its default (build configuration) may list crosswords shipped in the build.
class CachedRemoteLevelsVariable
    : public _DictionaryVariable_Generic<std::string, std::vector<CachedRemoteLevelCategory>> {
 public:
  using _DictionaryVariable_Generic::_DictionaryVariable_Generic;

  [[nodiscard]] const CachedRemoteLevelCategory* FindCategory(std::string_view type, std::string_view category) const;
  [[nodiscard]] CachedRemoteLevelCategory* FindMutableCategory(std::string_view type, std::string_view category);
};

// Merges a catalogue into a record (the record is changed in place; the caller saves it):
// every catalogue type gets an entry, every category is found or appended, every level is
// appended when new; a known level is stale when `differentUrls`, when its version changed or when
// it is not cached, and a stale level loses IsCached and IsLocal. Entries the catalogue no longer
// lists stay.
void MergeCatalogueIntoRecord(const RemoteLevelsConfig& config, CachedRemoteLevels& record, bool differentUrls);

}  // namespace cw

/*
 * Turns catalogue JSON into ordered types, categories and levels, and folds that catalogue into
 * the record of what the device holds. Names are checked while the catalogue is read, so what the
 * merge adds to the record are plain file names. An unsafe name costs only its own entry, while a
 * member of the wrong kind throws and costs the whole catalogue. The merge compares versions level
 * by level and clears the marks of those that must be fetched again. The lookups return pointers
 * into the record, which hold only until its lists change.
 */
#include "levels/RemoteLevelsRecords.h"

#include <nlohmann/json.hpp>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

namespace cw {

bool IsSafeLevelFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxLevelFileNameLength) return false;
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  // Two dots are refused anywhere in the name, so "a..b" is dropped too; the single dot is caught
  // by the last line.
  if (name.find("..") != std::string_view::npos) return false;
  return name != ".";
}

namespace {

using ordered_json = nlohmann::ordered_json;

// Quotes a name for a log or error text. Bytes below 0x20 become hex, so a line break in a name
// shows as \x0a and cannot split the log line. A name over 80 bytes is cut there and ends in three
// dots.
std::string Shown(std::string_view name) {
  std::string out;
  for (char c : name.substr(0, 80)) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20) {
      out += "\\x";
      static constexpr char kHex[] = "0123456789abcdef";
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 0xF]);
    } else {
      out.push_back(c);
    }
  }
  if (name.size() > 80) out += "...";
  return "\"" + out + "\"";
}

// The member `key` of `object` when present and not null.
const ordered_json* Member(const ordered_json& object, const char* key, const std::string& where) {
  // The two outcomes differ on purpose: an absent or null member gives nullptr, which callers read
  // as empty, but a holder that is no object throws, with `where` naming the place.
  if (!object.is_object()) throw std::runtime_error(where + " is not a JSON object");
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

}  // namespace

RemoteLevelsConfig RemoteLevelsConfig::FromJsonText(std::string_view text,
                                                    const std::function<void(const std::string&)>& rejected) {
  ordered_json json;
  try {
    json = ordered_json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("not JSON: ") + e.what());
  }
  auto reject = [&](const std::string& what) {
    if (rejected) rejected(what);
  };

  RemoteLevelsConfig config;
  const ordered_json* container = Member(json, "Container", "the catalogue");
  if (!container) return config;
  if (!container->is_object()) throw std::runtime_error("\"Container\" is not a JSON object");
  for (const auto& [type, packJson] : container->items()) {
    if (!IsSafeLevelFileName(type)) {
      reject("type " + Shown(type) + " left out: not a safe file name");
      continue;
    }
    // Added before its categories are read, so a type without "Category" is still listed, empty,
    // and gets its entry in the record.
    RemoteLevelPack& pack = config.Container.FindOrAdd(type);
    const ordered_json* categories = Member(packJson, "Category", "type " + Shown(type));
    if (!categories) continue;
    if (!categories->is_object())
      throw std::runtime_error("\"Category\" of type " + Shown(type) + " is not a JSON object");
    for (const auto& [categoryId, categoryJson] : categories->items()) {
      if (!IsSafeLevelFileName(categoryId)) {
        reject("category " + Shown(categoryId) + " of type " + Shown(type) + " left out: not a safe file name");
        continue;
      }
      RemoteLevelCategory& category = pack.Category.FindOrAdd(categoryId);
      const ordered_json* levels = Member(categoryJson, "Level", "category " + Shown(categoryId));
      if (!levels) continue;
      if (!levels->is_array())
        throw std::runtime_error("\"Level\" of category " + Shown(categoryId) + " is not a list");
      for (const auto& levelJson : *levels) {
        const std::string where = "a level of category " + Shown(categoryId);
        RemoteLevel level;
        // An absent "Id" leaves the text empty, which the name check below refuses, so a level
        // without an id is left out instead of failing the catalogue.
        if (const ordered_json* id = Member(levelJson, "Id", where)) {
          if (!id->is_string()) throw std::runtime_error("\"Id\" of " + where + " is not a text");
          level.Id = id->get<std::string>();
        }
        if (const ordered_json* version = Member(levelJson, "Version", where)) {
          if (!version->is_number_integer()) throw std::runtime_error("\"Version\" of " + where + " is not an integer");
          auto v = version->get<long long>();
          if (v < INT32_MIN || v > INT32_MAX) throw std::runtime_error("\"Version\" of " + where + " is out of range");
          level.Version = static_cast<int>(v);
        }
        if (!IsSafeLevelFileName(level.Id)) {
          reject("level " + Shown(level.Id) + " of category " + Shown(categoryId) + " left out: not a safe file name");
          continue;
        }
        category.Level.push_back(std::move(level));
      }
    }
  }
  return config;
}

std::string RemoteLevelsConfig::ToJsonText() const {
  ordered_json container = ordered_json::object();
  for (const auto& [type, pack] : Container.entries) {
    ordered_json categories = ordered_json::object();
    for (const auto& [categoryId, category] : pack.Category.entries) {
      ordered_json levels = ordered_json::array();
      for (const RemoteLevel& level : category.Level) levels.push_back({{"Id", level.Id}, {"Version", level.Version}});
      categories[categoryId] = {{"Level", std::move(levels)}};
    }
    container[type] = {{"Category", std::move(categories)}};
  }
  ordered_json json = {{"Container", std::move(container)}};
  // Bytes that are not valid UTF-8 are replaced; with the default handler dump would throw on
  // them.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::size_t RemoteLevelsConfig::LevelCount() const {
  std::size_t n = 0;
  for (const auto& [type, pack] : Container.entries)
    for (const auto& [id, category] : pack.Category.entries) n += category.Level.size();
  return n;
}

// A category with no levels counts as cached, so the download passes skip it.
bool CachedRemoteLevelCategory::IsCached() const {
  for (const CachedRemoteLevel& level : Levels)
    if (!level.IsCached && !level.IsLocal) return false;
  return true;
}

std::vector<std::string> CachedRemoteLevelCategory::GetLevelIds() const {
  std::vector<std::string> ids;
  ids.reserve(Levels.size());
  for (const CachedRemoteLevel& level : Levels) ids.push_back(level.Id);
  return ids;
}

CachedRemoteLevel* CachedRemoteLevelCategory::FindLevel(std::string_view id) {
  for (CachedRemoteLevel& level : Levels)
    if (level.Id == id) return &level;
  return nullptr;
}

const CachedRemoteLevel* CachedRemoteLevelCategory::FindLevel(std::string_view id) const {
  return const_cast<CachedRemoteLevelCategory*>(this)->FindLevel(id);
}

// These key names are the stored format: after renaming one, records already on devices would read
// that member as its default.
void to_json(nlohmann::json& j, const CachedRemoteLevel& value) {
  j = nlohmann::json{
      {"Id", value.Id}, {"Version", value.Version}, {"IsCached", value.IsCached}, {"IsLocal", value.IsLocal}};
}

void from_json(const nlohmann::json& j, CachedRemoteLevel& value) {
  value.Id = j.value("Id", std::string());
  // A version no int holds is damage: read as 0, which no catalogue lists, so the crossword is
  // fetched again instead of the whole record going unread.
  auto version = j.find("Version");
  // Tested before converting, by the kind of number stored: 2147483648 is too large and gives 0.
  // Fractions may lie less than one step beyond either end because converting cuts them off, so
  // 2147483647.5 still becomes 2147483647.
  const bool fits = version == j.end() || !version->is_number() ||
                    (version->is_number_float() ? version->get<double>() > INT32_MIN - 1.0 &&
                                                      version->get<double>() < INT32_MAX + 1.0
                     : version->is_number_unsigned() ? version->get<std::uint64_t>() <= INT32_MAX
                                                     : version->get<std::int64_t>() >= INT32_MIN &&
                                                           version->get<std::int64_t>() <= INT32_MAX);
  value.Version = fits ? j.value("Version", 0) : 0;
  value.IsCached = j.value("IsCached", false);
  value.IsLocal = j.value("IsLocal", false);
}

void to_json(nlohmann::json& j, const CachedRemoteLevelCategory& value) {
  j = nlohmann::json{{"Id", value.Id}, {"Levels", value.Levels}};
}

void from_json(const nlohmann::json& j, CachedRemoteLevelCategory& value) {
  value.Id = j.value("Id", std::string());
  value.Levels = j.value("Levels", std::vector<CachedRemoteLevel>{});
}

// nullptr stands for an unknown type as well as an unknown category.
const CachedRemoteLevelCategory* CachedRemoteLevelsVariable::FindCategory(std::string_view type,
                                                                          std::string_view category) const {
  auto it = Value().find(std::string(type));
  if (it == Value().end()) return nullptr;
  for (const CachedRemoteLevelCategory& c : it->second)
    if (c.Id == category) return &c;
  return nullptr;
}

// The caller changes the record through this pointer and has to save it, as CacheLevel does with
// SaveRecordSoon. Appending to the same lists may move the entries, so look the category up again
// after a wait.
CachedRemoteLevelCategory* CachedRemoteLevelsVariable::FindMutableCategory(std::string_view type,
                                                                           std::string_view category) {
  auto it = MutableValue().find(std::string(type));
  if (it == MutableValue().end()) return nullptr;
  for (CachedRemoteLevelCategory& c : it->second)
    if (c.Id == category) return &c;
  return nullptr;
}

void MergeCatalogueIntoRecord(const RemoteLevelsConfig& config, CachedRemoteLevels& record, bool differentUrls) {
  for (const auto& [type, pack] : config.Container.entries) {
    std::vector<CachedRemoteLevelCategory>& categories = record[type];
    for (const auto& [categoryId, catalogueCategory] : pack.Category.entries) {
      CachedRemoteLevelCategory* category = nullptr;
      for (CachedRemoteLevelCategory& c : categories)
        if (c.Id == categoryId) {
          category = &c;
          break;
        }
      if (!category) {
        categories.push_back({categoryId, {}});
        category = &categories.back();
      }
      // Categories can hold thousands of levels (a year of dailies); look them up by id.
      // Reserve first: the index holds views into the ids, which must not move afterwards.
      category->Levels.reserve(category->Levels.size() + catalogueCategory.Level.size());
      std::unordered_map<std::string_view, std::size_t> index;
      index.reserve(category->Levels.capacity());
      // emplace keeps the first of two entries with the same id, so a repeated id is updated at
      // its first place, the one FindLevel returns too.
      for (std::size_t i = 0; i < category->Levels.size(); ++i) index.emplace(category->Levels[i].Id, i);
      for (const RemoteLevel& level : catalogueCategory.Level) {
        auto it = index.find(level.Id);
        if (it == index.end()) {
          category->Levels.push_back({level.Id, level.Version, false, false});
          // Indexed at once, so a catalogue that lists an id twice updates this entry instead of
          // appending a second one, and the later version stays.
          index.emplace(category->Levels.back().Id, category->Levels.size() - 1);
          continue;
        }
        CachedRemoteLevel& cached = category->Levels[it->second];
        // A level held at version 3 and listed at 3 stays cached; listed at 4 it is marked for
        // download. After a change of address even equal versions are stale, since the numbers of
        // another server say nothing about this file.
        bool stale = differentUrls || cached.Version != level.Version || !cached.IsCached;
        cached.IsCached = !stale;
        if (stale && cached.IsLocal) cached.IsLocal = false;
        // Taken over before the new file has arrived, so it is IsCached, not the version, that
        // tells whether the file is here.
        cached.Version = level.Version;
      }
    }
  }
}

}  // namespace cw

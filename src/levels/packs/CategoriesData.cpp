/*
 * Turns the categories JSON into lookup tables, then answers which logo belongs to a category or
 * logo key and which category names exist. Load opens and parses the file, and the constructor
 * checks it section by section through ReadWeekdays and ReadTable. The tables are filled at that
 * point, while the configured packs come from a callback that AllCategories runs on each call, so
 * its list can change during a run. ColorsData picks colours by position in that list, which makes
 * the order of its parts matter.
 */
#include "levels/packs/CategoriesData.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/AbstractLogger.h"
#include "framework/EnumNames.h"

namespace cw {

namespace {

constexpr std::array<std::pair<DayOfWeek, const char*>, 7> kWeekdays{{{DayOfWeek::Sunday, "Sunday"},
                                                                       {DayOfWeek::Monday, "Monday"},
                                                                       {DayOfWeek::Tuesday, "Tuesday"},
                                                                       {DayOfWeek::Wednesday, "Wednesday"},
                                                                       {DayOfWeek::Thursday, "Thursday"},
                                                                       {DayOfWeek::Friday, "Friday"},
                                                                       {DayOfWeek::Saturday, "Saturday"}}};

// A missing key gives an empty map, while a value that is not an object or an unknown day throws.
// Days may be left out, so a calendar can cover fewer than seven weekdays.
std::map<DayOfWeek, std::string> ReadWeekdays(const nlohmann::json& json, const char* key) {
  std::map<DayOfWeek, std::string> out;
  auto it = json.find(key);
  if (it == json.end()) return out;
  if (!it->is_object()) throw std::runtime_error(std::string("\"") + key + "\" is not an object");
  for (const auto& [day, name] : it->items()) {
    // The match is exact and case-sensitive: "Monday" is accepted, "monday" is reported as no
    // weekday.
    auto found = std::find_if(kWeekdays.begin(), kWeekdays.end(), [&](const auto& w) { return day == w.second; });
    if (found == kWeekdays.end()) throw std::runtime_error(std::string("\"") + key + "\" names no weekday \"" + day + "\"");
    out[found->first] = name.get<std::string>();
  }
  return out;
}

template <class Map>
void ReadTable(const nlohmann::json& json, const char* key, Map& out) {
  auto it = json.find(key);
  if (it == json.end()) return;
  if (!it->is_object()) throw std::runtime_error(std::string("\"") + key + "\" is not an object");
  for (const auto& [name, value] : it->items()) out.emplace(name, value.template get<std::string>());
}

// all_of over no characters is true, so empty text counts as blank. The lambda takes unsigned char
// because isspace is undefined for negative char values.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

CategoriesData::CategoriesData(const nlohmann::json& json, PackCategories packsConfig)
    : _packsConfig(std::move(packsConfig)) {
  if (!json.is_object()) throw std::runtime_error("the categories table is not a JSON object");
  try {
    Calendar = ReadWeekdays(json, "Calendar");
    NewCalendar = ReadWeekdays(json, "NewCalendar");
    // value() falls back to the default only when the key is missing; a wrong type throws and
    // reaches the catch below.
    PacksGeneric = json.value("PacksGeneric", std::vector<std::string>{});
    PacksOB = json.value("PacksOB", std::vector<std::string>{});
    _defaultLogo = json.value("DefaultLogo", std::string());
    ReadTable(json, "Logos", _logosData);
    ReadTable(json, "LogosMap", _logosMap);
  } catch (const nlohmann::json::exception& e) {
    // Only the JSON library's exceptions are wrapped here; the runtime_errors of the two readers
    // pass through with their own text.
    throw std::runtime_error(std::string("the categories table does not read: ") + e.what());
  }
}

CategoriesData CategoriesData::Load(const std::filesystem::path& file, PackCategories packsConfig) {
  std::ifstream in(file);
  if (!in) {
    RemoteLevelsLogger::Log([&] { return "[CategoriesData] cannot read " + file.string(); }, LogSeverity::Error);
    // The pack source is kept, so AllCategories still lists the configured packs when the file
    // cannot be opened.
    CategoriesData empty;
    empty._packsConfig = std::move(packsConfig);
    return empty;
  }
  try {
    return CategoriesData(nlohmann::json::parse(in), std::move(packsConfig));
  } catch (const std::exception& e) {
    RemoteLevelsLogger::Log([&] { return "[CategoriesData] " + file.string() + ": " + e.what(); }, LogSeverity::Error);
    CategoriesData empty;
    empty._packsConfig = std::move(packsConfig);
    return empty;
  }
}

const std::string& CategoriesData::GetLogoForCategory(std::string_view category) const {
  auto it = _logosData.find(category);
  return it == _logosData.end() ? _defaultLogo : it->second;
}

const std::string& CategoriesData::GetLogoForLogoKey(std::string_view key) const {
  // A blank or unknown key falls through to the LOGO_DEFAULT_KEY entry, and to _defaultLogo only
  // if the table lacks that entry too.
  if (!IsBlank(key))
    if (auto it = _logosMap.find(key); it != _logosMap.end()) return it->second;
  auto fallback = _logosMap.find(LOGO_DEFAULT_KEY);
  return fallback == _logosMap.end() ? _defaultLogo : fallback->second;
}

bool CategoriesData::IsCalendarPackCategory(std::string_view category) const {
  for (const auto& [day, name] : Calendar)
    if (category == name + " Pack") return true;
  for (const auto& [day, name] : NewCalendar)
    if (category == name + "_Pack") return true;
  return false;
}

std::vector<std::string> CategoriesData::AllCategories(bool includeCustom, bool includeGeneric) const {
  std::vector<std::string> all;
  // The callback may be unset, as in a default-constructed table, and calling an empty
  // std::function throws.
  if (_packsConfig) all = _packsConfig();
  for (const auto& [day, name] : Calendar)
    for (const char* suffix : {" Classic", " Mini", " Pack"}) all.push_back(name + suffix);
  for (const auto& [day, name] : NewCalendar) {
    // NewCalendar also adds the bare name, so a weekday takes four places here against three in
    // Calendar. With all seven days in both, 21 + 28 = 49 places lie between the configured packs
    // and PacksOB.
    all.push_back(name);
    for (const char* suffix : {"_Classic", "_Mini", "_Pack"}) all.push_back(name + suffix);
  }
  if (includeCustom) all.insert(all.end(), PacksOB.begin(), PacksOB.end());
  if (includeGeneric) all.insert(all.end(), PacksGeneric.begin(), PacksGeneric.end());
  return all;
}

// Works byte by byte and does not merge separators: "Rock, Pop - 80's" becomes "rock_pop___80s",
// with one "_" for each space and hyphen.
std::string CategoryExtensions::ConvertToCategory(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '-')
      out += '_';
    else if (c != '!' && c != '\'' && c != ',')
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace cw

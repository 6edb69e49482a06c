/*
 * Reads the colour sets from JSON and picks one for a category. Load replaces a file that fails
 * any of the constructor's checks with one look repeated kMinEntries times, so either way Data
 * starts out long enough for the fixed indexes in WeekdayData. GetColorsData deals with blank
 * names first, then calendar names, and only then uses the position in
 * CategoriesData::AllCategories. Its results are references into Data, so changing that vector can
 * invalidate them.
 */
#include "levels/packs/ColorsData.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/AbstractLogger.h"
#include "levels/packs/CategoriesData.h"

namespace cw {

namespace {

Color ReadColor(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_string()) throw std::runtime_error(std::string("a colour set has no \"") + key + "\"");
  auto color = Color::FromHex(it->get<std::string>());
  if (!color) throw std::runtime_error(std::string("a colour set's \"") + key + "\" is not a colour");
  return *color;
}

ColorsData::Entry ReadEntry(const nlohmann::json& json) {
  if (!json.is_object()) throw std::runtime_error("a colour set is not an object");
  // The order must follow the fields of Entry. Braced initialisers run left to right, so the first
  // missing or bad colour is the one reported.
  return {ReadColor(json, "FullBg"),    ReadColor(json, "LeftBg"),         ReadColor(json, "TopBg"),
          ReadColor(json, "MainColor"), ReadColor(json, "SecondaryColor"), ReadColor(json, "DarkColor")};
}

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void LogColors(const std::string& message) {
  RemoteLevelsLogger::Log([&] { return "[ColorsData][GetColorsData] - " + message; }, LogSeverity::Error);
}

}  // namespace

ColorsData::ColorsData(const CategoriesData& categoriesData) : _categoriesData(&categoriesData) {}

ColorsData::ColorsData(const nlohmann::json& json, const CategoriesData& categoriesData)
    : _categoriesData(&categoriesData) {
  if (!json.is_object()) throw std::runtime_error("the colour sets are not a JSON object");
  // A missing "Error" or "Mastery" becomes a null value, which ReadEntry rejects, so both are
  // required.
  _errorData = ReadEntry(json.value("Error", nlohmann::json()));
  _masteryColorsData = ReadEntry(json.value("Mastery", nlohmann::json()));
  auto data = json.find("Data");
  if (data == json.end() || !data->is_array()) throw std::runtime_error("the colour sets have no \"Data\" list");
  for (const auto& entry : *data) Data.push_back(ReadEntry(entry));
  if (Data.size() < kMinEntries)
    throw std::runtime_error("the colour sets hold " + std::to_string(Data.size()) + " entries, fewer than " +
                             std::to_string(kMinEntries));
}

ColorsData ColorsData::Load(const std::filesystem::path& file, const CategoriesData& categoriesData) {
  try {
    std::ifstream in(file);
    // Thrown so that an unreadable file takes the same fallback path as a parse error or a failed
    // check.
    if (!in) throw std::runtime_error("cannot read the file");
    return ColorsData(nlohmann::json::parse(in), categoriesData);
  } catch (const std::exception& e) {
    RemoteLevelsLogger::Log([&] { return "[ColorsData] " + file.string() + ": " + e.what(); }, LogSeverity::Error);
    ColorsData plain(categoriesData);
    const Entry look{Color::Rgb(0x2F6FE4), Color::Rgb(0x2F6FE4), Color::Rgb(0x2F6FE4),
                     Color::Rgb(0x2F6FE4), Color::Rgb(0xE8EEFB), Color::Rgb(0x123A7A)};
    plain._errorData = plain._masteryColorsData = look;
    plain.Data.assign(kMinEntries, look);
    return plain;
  }
}

const ColorsData::Entry& ColorsData::WeekdayData(int dayOfWeek) const {
  static constexpr std::array<std::size_t, 7> kByWeekday{10, 9, 6, 17, 1, 14, 7};
  // A day outside 0 to 6 uses entry 0. Day 3 gives entry 17, the highest index in the table, and
  // the read below has no bounds check of its own.
  const std::size_t index = dayOfWeek >= 0 && dayOfWeek < 7 ? kByWeekday[static_cast<std::size_t>(dayOfWeek)] : 0;
  return Data[index];
}

const ColorsData::Entry& ColorsData::GetColorsData(std::string_view category, int offset) const {
  if (IsBlank(category)) {
    LogColors("category is NULL or EMPTY! Returning default Data[0]");
    return Data[0];
  }
  // A category belongs to the first day whose base name appears anywhere in it, with NewCalendar
  // searched before Calendar. Empty names are skipped because find("") succeeds on every string.
  // The offset moves the day on and wraps: day value 5 with offset 3 gives 8 % 7 = 1, which is
  // entry 9.
  for (const auto* calendar : {&_categoriesData->NewCalendar, &_categoriesData->Calendar})
    for (const auto& [day, name] : *calendar)
      if (!name.empty() && category.find(name) != std::string_view::npos)
        return WeekdayData((offset + static_cast<int>(day)) % 7);
  const std::vector<std::string> all = _categoriesData->AllCategories(true, true);
  auto it = std::find(all.begin(), all.end(), category);
  // An unlisted category gets -1, so with offset 0 the seed is negative and Data[0] is returned.
  const int position = it == all.end() ? -1 : static_cast<int>(it - all.begin());
  const int seed = offset + position;
  if (seed < 0) {
    LogColors("seed is less than 0 for " + std::string(category) + "! Returning default Data[0]");
    return Data[0];
  }
  // Position 40 with offset 0 and 18 entries gives 40 % 18 = 4. Categories can share an entry, and
  // inserting a name earlier in the list shifts the colours of those after it.
  return Data[static_cast<std::size_t>(seed) % Data.size()];
}

}  // namespace cw

#pragma once
// Every category's logo, and the list of all categories the colour sets are dealt out over: the
// configured packs, the calendar categories of each weekday, and the custom and generic ones.
// Its tables are build configuration (assets/config/categories.json); a logo is a sprite name.
// One for the run, owned by the packs subsystem.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/DateTime.h"

namespace cw {

class CategoriesData {
 public:
  static constexpr std::string_view LOGO_DEFAULT_KEY = "logo_key_default";

  // The categories of the configured packs, in list order (the current language's list).
  using PackCategories = std::function<std::vector<std::string>()>;

  CategoriesData() = default;
  // Reads the tables from `json`; throws std::runtime_error naming what is wrong.
  CategoriesData(const nlohmann::json& json, PackCategories packsConfig);
  // The build's tables; empty tables (logged) when the file is missing or does not read.
  [[nodiscard]] static CategoriesData Load(const std::filesystem::path& file, PackCategories packsConfig);

  [[nodiscard]] const std::string& GetLogoForCategory(std::string_view category) const;
  [[nodiscard]] const std::string& GetLogoForLogoKey(std::string_view key) const;
  [[nodiscard]] bool IsCalendarPackCategory(std::string_view category) const;
  [[nodiscard]] std::vector<std::string> AllCategories(bool includeCustom, bool includeGeneric) const;

  // Weekday -> base name of that weekday's calendar categories (" Classic", " Mini", " Pack"
  // and "_Classic", "_Mini", "_Pack" follow them).
  std::map<DayOfWeek, std::string> Calendar;
  std::map<DayOfWeek, std::string> NewCalendar;
  std::vector<std::string> PacksGeneric;
  std::vector<std::string> PacksOB;

 private:
  PackCategories _packsConfig;
  std::string _defaultLogo;
  std::map<std::string, std::string, std::less<>> _logosData;
  std::map<std::string, std::string, std::less<>> _logosMap;
};

struct CategoryExtensions {
  // "Rock 'n' Roll!" -> "rock_n_roll": spaces and hyphens become "_", "!", "'" and "," go, lower case.
  [[nodiscard]] static std::string ConvertToCategory(std::string_view text);
};

}  // namespace cw

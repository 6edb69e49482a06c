#pragma once
// The colour sets of the screens: each category gets one of the entries of `Data`, always the
// same one (by its place in the list of all categories), a daily category that of its weekday,
// and the error and mastery looks their own. The backgrounds are plain colours here (the full,
// left and top backgrounds of a card). Build configuration: assets/config/colors.json. One for
// the run, owned by the packs subsystem; the categories table outlives it.

#include <filesystem>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Color.h"
#include "framework/DateTime.h"

namespace cw {

class CategoriesData;

class ColorsData {
 public:
  struct Entry {
    Color FullBg;
    Color LeftBg;
    Color TopBg;
    Color MainColor;
    Color SecondaryColor;
    Color DarkColor;
    bool operator==(const Entry&) const = default;
  };
  // The weekday table reaches entry 17.
  static constexpr std::size_t kMinEntries = 18;

  // Throws std::runtime_error naming what is wrong (also for fewer than kMinEntries entries).
  ColorsData(const nlohmann::json& json, const CategoriesData& categoriesData);
  // The build's sets; on a missing or bad file (logged) kMinEntries copies of one plain look.
  [[nodiscard]] static ColorsData Load(const std::filesystem::path& file, const CategoriesData& categoriesData);

  [[nodiscard]] const Entry& GetErrorColorData() const { return _errorData; }
  [[nodiscard]] const Entry& GetMasteryColorsData() const { return _masteryColorsData; }
  [[nodiscard]] const Entry& WeekdayData(int dayOfWeek) const;
  // Offset 0, except for a Mini daily crossword, which passes 3.
  [[nodiscard]] const Entry& GetColorsData(std::string_view category, int offset = 0) const;

  std::vector<Entry> Data;

 private:
  explicit ColorsData(const CategoriesData& categoriesData);

  const CategoriesData* _categoriesData;
  Entry _errorData;
  Entry _masteryColorsData;
};

}  // namespace cw

#pragma once
// Content shared by the content benchmarks: 1,000 daily crossword text files (a Mini, a Mastery
// and a Classic crossword a day, as the daily window holds them), laid out once per run of
// cw_bench in a temporary folder that is removed at exit.
//
// The files are the shipped dailies of content/authored (hand-written ones and the constructor's
// 15 x 15 Classics), each kind's files cycled under 334 days of names. Building 1,000 fresh
// crosswords with the constructor takes most of an hour; what the import and the sync cost
// depends on the size and number of the files, not on whether two days share a grid, so copies of
// real dailies measure the same work.

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/DateTime.h"

namespace cw::bench {

// A fresh folder under the temp dir, removed with its contents at the end.
struct TempFolder {
  std::filesystem::path path;
  explicit TempFolder(const std::string& prefix) {
    std::random_device random;
    path = std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
};

inline constexpr int kDailyCount = 1000;
// The first day of the files; 1,000 files cover 334 days from here.
inline DateTime DailyFirstDay() { return DateTime::FromCivil(2026, 6, 1); }

// The shipped daily text files of one kind digit ('0' Mini, '1' Mastery, '2' Classic), by name.
inline std::vector<std::filesystem::path> AuthoredDailies(char kindDigit) {
  std::vector<std::filesystem::path> files;
  const std::string kindPiece = std::string("-") + kindDigit + "-";
  for (const char* folder : {"daily", "daily-generated"})
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CW_AUTHORED_DIR) / folder)) {
      const std::string name = entry.path().filename().string();
      // yyyy-MM-dd, then the kind digit: "daily-2026-12-18-2-classic.txt"
      const auto date = name.find('-');
      if (entry.path().extension() == ".txt" && date != std::string::npos && name.compare(date + 11, 3, kindPiece) == 0)
        files.push_back(entry.path());
    }
  std::sort(files.begin(), files.end());
  if (files.empty()) throw std::runtime_error(std::string("no authored dailies of kind ") + kindDigit);
  return files;
}

// The folder of the 1,000 files (daily-YYYY-MM-DD-K-x.txt), laid out on first use.
inline const std::filesystem::path& DailyFolder() {
  static TempFolder folder("cw_bench_dailies_");
  static const bool made = [] {
    const std::array<std::vector<std::filesystem::path>, 3> pools{AuthoredDailies('0'), AuthoredDailies('1'),
                                                                  AuthoredDailies('2')};
    for (int i = 0; i < kDailyCount; ++i) {
      const int dayIndex = i / 3;
      const auto& pool = pools[static_cast<std::size_t>(i % 3)];
      const std::string name =
          "daily-" + DailyFirstDay().AddDays(dayIndex).Format("yyyy-MM-dd") + "-" + std::to_string(i % 3) + "-x.txt";
      std::filesystem::copy_file(pool[static_cast<std::size_t>(dayIndex) % pool.size()], folder.path / name);
    }
    return true;
  }();
  (void)made;
  return folder.path;
}

}  // namespace cw::bench

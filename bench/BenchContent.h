#pragma once
// Content shared by the content benchmarks: 1,000 daily crossword text files made by the
// constructor (a Mini, a Classic and a Mastery crossword a day, as the daily window holds them),
// built once per run of cw_bench in a temporary folder that is removed at exit.

#include <filesystem>
#include <random>
#include <string>

#include "constructor/CrosswordGenerator.h"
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

inline constexpr int kGeneratedDailyCount = 1000;
// The first day of the generated files; 1,000 files cover 334 days from here.
inline DateTime GeneratedDailyFirstDay() { return DateTime::FromCivil(2026, 6, 1); }

// The folder of the 1,000 files (gen-YYYY-MM-DD-K-x.txt), generated on first use.
inline const std::filesystem::path& GeneratedDailyFolder() {
  static TempFolder folder("cw_bench_dailies_");
  static const bool made = [] {
    const auto lexicon = Lexicon::Load(Lexicon::DefaultPath());
    CrosswordGenerator generator(*lexicon);
    constexpr GeneratedKind kKinds[] = {GeneratedKind::Mini, GeneratedKind::Classic, GeneratedKind::Mastery};
    DateTime day = GeneratedDailyFirstDay();
    for (int i = 0; i < kGeneratedDailyCount; ++i) {
      if (i > 0 && i % 3 == 0) day = day.AddDays(1);
      GenerateOptions options;
      options.kind = kKinds[i % 3];
      options.date = day.Format("yyyy-MM-dd");
      options.outDir = folder.path;
      (void)generator.Generate(options);
    }
    return true;
  }();
  (void)made;
  return folder.path;
}

}  // namespace cw::bench

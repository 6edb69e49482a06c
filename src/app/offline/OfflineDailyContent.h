#pragma once
// Keeps the game's own content tree filled with daily crosswords, so a game without a content
// server still has today's three (and the rest of the daily window) long after the bundled tree
// ran out.
//
// The tree is <data dir>/content, seeded once from the bundled tree; later starts keep what is
// there and only copy in what a newer build ships (a crossword the tree lacks or holds in a lower
// version). Prepare() seeds it and returns its file:// address, which becomes the remote levels root.
// Start() then builds, on a worker thread, every daily crossword of today-15 .. today+15 that the
// tree lacks (Mini, Classic and Mastery; today's three first), each from its date alone with the
// crossword constructor, converted and catalogued by the same bulk import as
// `crosswise-author bulk-daily`. After each batch the remote levels system is told, on the main
// thread, to read the catalogue again and fetch what is new. While the game runs, a change of
// date starts another fill for the moved window. Nothing here blocks a frame.
//
// Before each fill, the daily crosswords the device built for days before the window are taken
// out of the catalogue (written atomically first, so it never lists a missing file) and their
// files removed. Crosswords the bundled tree ships, and any the game still needs (a game in
// play, see `idsInUse`), stay.
//
// Owned by GameCore. The scheduler and remote levels system must outlive it; the destructor stops
// the worker after the crossword it is building.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/FrameScheduler.h"
#include "framework/DateTime.h"
#include "levels/RemoteLevelsSystem.h"
#include "model/DailyKeys.h"
#include "model/Enums.h"

namespace cw {

struct OfflineDailyContentSettings {
  std::filesystem::path dataDir;          // the tree is dataDir/content
  std::filesystem::path bundledTree;      // empty: the tree shipped with the build
  std::filesystem::path assetsDir;        // the cipher keys for the conversion
  std::filesystem::path lexiconFile;      // empty: the lexicon built with the project
  int windowDays = DailyKeys::kWindowDays;  // today - windowDays .. today + windowDays
  // Game seconds between looks at the date; when the day has changed, the window moves with it.
  // 0: the window stays where Start put it.
  double dayCheckSeconds = 60.0;
  // Daily ids the game still needs (crosswords in play); asked on the main thread when a fill starts.
  std::function<std::vector<std::string>()> idsInUse;
};

// What the last (or the running) fill did; read from the main thread.
struct OfflineDailyReport {
  bool finished = false;
  int generated = 0;                      // crosswords built and stored since the game started
  int failed = 0;                         // days and kinds the constructor or the import gave up on
  std::vector<std::string> storedIds;     // catalogue ids, in the order they were stored
  std::vector<std::string> prunedIds;     // device-built days that left the window, removed
  std::string error;                      // the last failure, if any
  // Real time from the last Start() until today's three were in the tree's catalogue (none when
  // nothing was missing for today, or not yet).
  std::optional<std::chrono::milliseconds> todayStoredAfter;
};

class OfflineDailyContent {
 public:
  OfflineDailyContent(FrameScheduler& scheduler, RemoteLevelsSystem& remoteLevels,
                      OfflineDailyContentSettings settings);
  ~OfflineDailyContent();
  OfflineDailyContent(const OfflineDailyContent&) = delete;
  OfflineDailyContent& operator=(const OfflineDailyContent&) = delete;

  // Seeds the tree when it has no catalogue yet (else merges newer bundled crosswords) and returns its address ("file://<tree>"); none
  // (logged) when the tree cannot be made, and then the caller keeps the bundled root.
  [[nodiscard]] std::optional<std::string> Prepare();
  // Starts the worker for the window around `today`; ignored while a fill is running.
  void Start(const DateTime& today);
  // Builds the missing crosswords of earlier days too (the calendar's month), after what is under
  // way; they are kept through the pruning of this run. Days already asked for are not asked again.
  void RequestDays(const std::vector<DateTime>& days);

  [[nodiscard]] std::filesystem::path TreeDirectory() const { return _settings.dataDir / "content"; }
  [[nodiscard]] OfflineDailyReport Report() const;
  [[nodiscard]] bool Finished() const { return Report().finished; }

  // The days of the window in the order they are filled: today, then tomorrow, yesterday, and so
  // on outwards, as the remote levels system downloads them.
  [[nodiscard]] static std::vector<DateTime> WindowOrder(const DateTime& today, int windowDays);
  // The daily file name the bulk import reads the date and kind from (gen-2027-12-24-2-x.txt).
  [[nodiscard]] static std::string DailyFileName(const DateTime& date, DailyChallengeType type);

 private:
  void Run(DateTime today, std::vector<std::string> inUse);
  struct Tools;
  [[nodiscard]] std::unique_ptr<Tools> MakeTools(std::string* error);
  // Builds the requested days until none is left; false when told to stop.
  bool FillRequested(std::unique_ptr<Tools>& tools, std::string* error);
  // Removes the device-built dailies dated before the window; returns their ids.
  std::vector<std::string> PruneOldDays(const DateTime& today, const std::vector<std::string>& inUse);
  // Builds the missing crosswords of `days` as text files in `folder` and imports them into the
  // tree; then asks the remote levels system to catch up. False when told to stop.
  // The tools are made on the first crossword missing; false when told to stop, or (with `error`)
  // when they cannot be made.
  bool FillBatch(std::unique_ptr<Tools>& tools, const std::vector<DateTime>& days, bool today, std::string* error);
  void Resync();
  void WatchTheDay();

  FrameScheduler& _scheduler;
  RemoteLevelsSystem& _remoteLevels;
  OfflineDailyContentSettings _settings;
  std::chrono::steady_clock::time_point _startedAt;
  DateTime _windowDay;
  RoutineHandle _dayCheck = 0;

  mutable std::mutex _mutex;
  OfflineDailyReport _report;
  std::vector<DateTime> _requested;   // asked for, not built yet
  std::vector<DateTime> _keptDays;    // asked for in this run: never pruned
  std::atomic<bool> _stop{false};
  std::thread _worker;
  // Shared with posted completions, which must do nothing once this object is gone.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace cw

#pragma once
// The companion rewards app's side of this machine: there is no such app on a desktop, so the
// milestones the game fires for it are kept, one JSON line each ({"time", "milestone"}), in
// <data-dir>/companion-milestones.jsonl, where a companion (or a person) can read them. A mobile
// build replaces this with the companion app's SDK. Any thread may call; a file that cannot be
// written loses the line, never the game.

#include <filesystem>
#include <mutex>
#include <string>

#include "platform/device/DeviceClock.h"

namespace cw {

class CompanionMilestones {
 public:
  static constexpr const char* kFileName = "companion-milestones.jsonl";

  CompanionMilestones(std::filesystem::path dataDir, const IDeviceClock& clock)
      : _path(std::move(dataDir) / kFileName), _clock(clock) {}

  // False when the line could not be written.
  bool Fire(const std::string& milestone);
  [[nodiscard]] const std::filesystem::path& File() const { return _path; }

 private:
  std::filesystem::path _path;
  const IDeviceClock& _clock;
  std::mutex _mutex;
};

}  // namespace cw

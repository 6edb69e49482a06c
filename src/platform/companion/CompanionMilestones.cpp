/*
 * Appends each milestone as a timestamped JSON line, opening the file anew for every call under
 * the mutex.
 */
#include "platform/companion/CompanionMilestones.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsLog.h"

namespace cw {

bool CompanionMilestones::Fire(const std::string& milestone) {
  const nlohmann::ordered_json line{{"time", UtcIsoText(_clock.UtcMicros())}, {"milestone", milestone}};
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  std::lock_guard lock(_mutex);
  std::ofstream out(_path, std::ios::binary | std::ios::app);
  out << text;
  // Flushed before the stream is tested, so a failed write shows in the result.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace cw

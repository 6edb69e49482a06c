/*
 * Turns the feedback details into the JSON text that is posted, and measures the player's text in
 * characters. The Format helpers build the strings that callers put into the fields.
 * FeedbackLength::Of relies on Utf8Length, so its limits count code points and not bytes.
 */
#include "shell/settings/FeedbackPayload.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace cw {

std::string FeedbackPayload::ToJson() const {
  // The ordered type keeps insertion order; the plain json type would sort the members by name.
  nlohmann::ordered_json json;
  json["theme"] = theme;
  json["level"] = level;
  json["localization"] = localization;
  json["version"] = version;
  json["device"] = device;
  json["resolution"] = resolution;
  json["os"] = os;
  json["cpu"] = cpu;
  json["gpu"] = gpu;
  json["ram"] = ram;
  json["device_id"] = device_id;
  json["advertising_id"] = advertising_id;
  json["app"] = app;
  json["platform"] = platform;
  json["feedback"] = feedback;
  // A text cut inside a character must still go out as JSON: replace what is not UTF-8.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Height comes first: 1920, 1080, 420 gives "1920 x 1080 @420 dpi".
std::string FeedbackPayload::FormatResolution(int height, int width, int dpi) {
  return fmt::format("{} x {} @{} dpi", height, width, dpi);
}

std::string FeedbackPayload::FormatCpu(std::string_view type, int count) {
  return fmt::format("type x cores: {} x {}", type, count);
}

std::string FeedbackPayload::FormatGpu(std::string_view version, int shaderLevel) {
  return fmt::format("graphicsDeviceVersion @ graphicsShaderLevel: {} @{}", version, shaderLevel);
}

// 1536 megabytes gives "1.50GB".
std::string FeedbackPayload::FormatRam(long long megabytes) {
  return fmt::format("{:.2f}GB", static_cast<double>(megabytes) / 1024.0);
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  // Bytes of the form 10xxxxxx continue a character and are skipped: "é" is C3 A9 and counts once.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

std::string Utf8DropLast(std::string_view text) {
  if (text.empty()) return {};
  // Steps back from the last byte to the one that starts its character: for "aé" end goes from 2
  // to 1, which leaves "a".
  std::size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

FeedbackLength FeedbackLength::Of(std::string_view text) {
  FeedbackLength result;
  result.length = Utf8Length(text);
  result.counter = std::to_string(result.length) + "/" + std::to_string(result.length < kMin ? kMin : kMax);
  // Both limits are inclusive: 16 and 600 pass, 15 and 601 do not.
  result.valid = result.length >= kMin && result.length <= kMax;
  return result;
}

}  // namespace cw

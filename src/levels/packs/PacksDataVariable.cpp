/*
 * Converts the configured pack list and the active pack to and from JSON. The list tolerates
 * single bad entries, while the active pack either reads whole or raises SerializationError.
 */
#include "levels/packs/PacksDataVariable.h"

#include <nlohmann/json.hpp>

#include "framework/AbstractLogger.h"

namespace cw {

void to_json(nlohmann::json& json, const PackDataArray& value) {
  nlohmann::json list = nlohmann::json::array();
  for (const Pack& pack : value.Data) list.push_back(pack.ToJson());
  json = nlohmann::json{{"Data", std::move(list)}};
}

void from_json(const nlohmann::json& json, PackDataArray& value) {
  if (!json.is_object()) throw SerializationError("the pack list must be a JSON object");
  value.Data.clear();
  auto data = json.find("Data");
  // A missing or null list reads as no packs, without an error.
  if (data == json.end() || data->is_null()) return;
  if (!data->is_array()) throw SerializationError("the pack list's \"Data\" must be a list");
  std::size_t index = 0;
  for (const nlohmann::json& entry : *data) {
    // Counted before the entry is read, so the log numbers entries from 1: a bad third entry is
    // reported as pack entry 3.
    ++index;
    try {
      Pack pack = Pack::FromJson(entry);
      if (pack.Category.empty()) throw std::runtime_error("it names no category");
      value.Data.push_back(std::move(pack));
    } catch (const std::exception& e) {
      RemoteLevelsLogger::Log(
          [&] { return "[PacksData] pack entry " + std::to_string(index) + " skipped: " + e.what(); },
          LogSeverity::Error);
    }
  }
}

void to_json(nlohmann::json& json, const PackRecord& value) {
  json = value.pack.Category.empty() ? nlohmann::json::object() : value.pack.ToJson();
}

void from_json(const nlohmann::json& json, PackRecord& value) {
  value.pack = Pack{};
  // An empty object is what to_json writes for no pack, so that state reads back without an error.
  if (json.is_null() || (json.is_object() && json.empty())) return;
  try {
    value.pack = Pack::FromJson(json);
  } catch (const std::exception& e) {
    throw SerializationError(std::string("the active pack does not read: ") + e.what());
  }
}

}  // namespace cw

#pragma once
// The variables of the themed packs: the configured pack list of one language (JSON text
// {"Data":[{"Active":true,"Category":"category_food","LogoKey":"","Cost":100,"Rewards":{"rewards":[...]}}]}),
// remotely configurable, and the active pack (the pack whose crosswords are played or shown).
//
// A pack list keeps what it has: it reads its remote value only when a fetch completes, not when
// it is loaded, and an empty remote value leaves the list as it is. A list entry that does not
// read (not an object, a member of the wrong type, no category) is logged and skipped; the rest
// of the list stays.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/CustomSerializer_JSON.h"
#include "model/Pack.h"

namespace cw {

struct PackDataArray {
  std::vector<Pack> Data;
  bool operator==(const PackDataArray&) const = default;
};

void to_json(nlohmann::json& json, const PackDataArray& value);
// Throws SerializationError when the text is not a list of packs at all; bad entries are skipped.
void from_json(const nlohmann::json& json, PackDataArray& value);

class PacksDataVariable
    : public _ReactiveVariable_CustomSerialized<PackDataArray, CustomSerializer_JSON<PackDataArray>> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

class PacksDataVariable_Configurable : public _ConfigurableVariable<PacksDataVariable> {
 public:
  PacksDataVariable_Configurable(FrameScheduler& scheduler, Config config, RemoteConfigSource source)
      : _ConfigurableVariable(scheduler, std::move(config), source, ConfigurableOptions::KeepValue()) {}
};

// One pack as JSON; an empty category stands for no pack.
struct PackRecord {
  Pack pack;
  bool operator==(const PackRecord&) const = default;
};
void to_json(nlohmann::json& json, const PackRecord& value);
void from_json(const nlohmann::json& json, PackRecord& value);

class PackVariable : public _ReactiveVariable_CustomSerialized<PackRecord, CustomSerializer_JSON<PackRecord>> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

}  // namespace cw

#pragma once
// The welcome pack: a themed pack given free to new players and shown on the home until it is
// finished. The candidates are remote configuration, in priority order
// ({"packs":[{"isActive":true,"packId":"wildlife"}]}); the first active one whose pack exists and
// is not completed is the welcome pack, unlocked free of charge once (the purchase list keeps it).

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/variables/ConfigurableVariable.h"
#include "framework/variables/CustomSerializer_JSON.h"
#include "model/Pack.h"

namespace cw {

class PacksDataHandler;

struct WelcomePack {
  bool isActive = false;
  std::string packId;
  bool operator==(const WelcomePack&) const = default;
};

struct WelcomePacks {
  std::vector<WelcomePack> packs;
  bool operator==(const WelcomePacks&) const = default;
};

void to_json(nlohmann::json& json, const WelcomePacks& value);
// Throws SerializationError when the text is not a list of welcome packs.
void from_json(const nlohmann::json& json, WelcomePacks& value);

class WelcomePackVariable
    : public _ReactiveVariable_CustomSerialized<WelcomePacks, CustomSerializer_JSON<WelcomePacks>> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

// Synced at creation and at every fetch; an empty remote value restores the build's default.
class WelcomePackVariable_Configurable : public _ConfigurableVariable<WelcomePackVariable> {
 public:
  using _ConfigurableVariable::_ConfigurableVariable;
};

// What the home shows of the welcome packs.
struct WelcomePackOffer {
  std::optional<WelcomePack> entry;  // the entry examined last
  std::optional<Pack> pack;          // its crossword pack, if there is one
  bool active = false;               // the entry is offered: shown on the home
};

// Walks the candidates in order (entries without a pack id skipped) and stops at the first
// active one whose pack exists and is not completed, unlocking that pack when it is not yet.
WelcomePackOffer RefreshWelcomePack(const WelcomePacks& candidates, PacksDataHandler& packs);

}  // namespace cw

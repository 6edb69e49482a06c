/*
 * Reads and writes the welcome pack candidates as JSON and picks the one to offer. Picking looks
 * candidates up in the packs handler and may mark a pack purchased there.
 */
#include "levels/packs/WelcomePack.h"

#include <nlohmann/json.hpp>

#include "levels/packs/PacksDataHandler.h"

namespace cw {

void to_json(nlohmann::json& json, const WelcomePacks& value) {
  nlohmann::json list = nlohmann::json::array();
  for (const WelcomePack& pack : value.packs) list.push_back({{"isActive", pack.isActive}, {"packId", pack.packId}});
  json = nlohmann::json{{"packs", std::move(list)}};
}

void from_json(const nlohmann::json& json, WelcomePacks& value) {
  if (!json.is_object()) throw SerializationError("the welcome packs must be a JSON object");
  value.packs.clear();
  const auto packs = json.find("packs");
  if (packs == json.end() || packs->is_null()) return;
  if (!packs->is_array()) throw SerializationError("the welcome packs' \"packs\" must be a list");
  for (const nlohmann::json& entry : *packs) {
    // One bad entry rejects the whole text here, unlike the configured pack list, which skips it.
    if (!entry.is_object()) throw SerializationError("a welcome pack must be a JSON object");
    WelcomePack pack;
    // A missing or null member keeps its default, so an entry without isActive is inactive.
    if (const auto active = entry.find("isActive"); active != entry.end() && !active->is_null()) {
      if (!active->is_boolean()) throw SerializationError("a welcome pack's \"isActive\" must be true or false");
      pack.isActive = active->get<bool>();
    }
    if (const auto id = entry.find("packId"); id != entry.end() && !id->is_null()) {
      if (!id->is_string()) throw SerializationError("a welcome pack's \"packId\" must be a text");
      pack.packId = id->get<std::string>();
    }
    value.packs.push_back(std::move(pack));
  }
}

WelcomePackOffer RefreshWelcomePack(const WelcomePacks& candidates, PacksDataHandler& packs) {
  WelcomePackOffer offer;
  for (const WelcomePack& entry : candidates.packs) {
    if (entry.packId.empty()) continue;
    // The offer is overwritten for each candidate examined: if none qualifies, it holds the last
    // one with a pack id, and active stays false.
    offer.entry = entry;
    offer.pack = packs.GetPackById(entry.packId);
    offer.active = entry.isActive && offer.pack && !packs.IsPackCompleted(*offer.pack);
    if (!offer.active) continue;
    // A later refresh finds the pack already purchased and just offers it again until it is
    // completed.
    if (!packs.IsPackPurchased(*offer.pack)) packs.MarkPurchased(offer.pack->Category);
    break;
  }
  return offer;
}

}  // namespace cw

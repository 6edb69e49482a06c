#pragma once
// The past daily crossword the unlock popup offers: which one, and what to do once it is unlocked.
// The level manager stores it (TryPurchaseGame) and opens the popup, which shows whatever was
// stored last. The completion action is not stored: it belongs to the screen that asked.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "framework/DateTime.h"
#include "framework/variables/CustomSerializer_JSON.h"
#include "framework/variables/ReactiveVariable.h"
#include "model/Enums.h"

namespace cw {

struct PurchasableCrosswordData {
  std::string Id;
  std::string Category;
  DateTime Date = DateTime::MinValue();
  cw::CrosswordType CrosswordType = cw::CrosswordType::Classic;
  std::function<void()> OnComplete;

  // Category + "_" + "classic" / "mini".
  [[nodiscard]] std::string LocalizationKey() const;
};

// "Id", "Category", "Date" (ISO text), "CrosswordType" (by name); OnComplete is left out.
void to_json(nlohmann::json& json, const PurchasableCrosswordData& value);
void from_json(const nlohmann::json& json, PurchasableCrosswordData& value);

class PurchasableCrosswordDataVariable
    : public _ReactiveVariable_CustomSerialized<PurchasableCrosswordData, CustomSerializer_JSON<PurchasableCrosswordData>> {
 public:
  using _ReactiveVariable_CustomSerialized::_ReactiveVariable_CustomSerialized;
};

}  // namespace cw

#pragma once
// The purchase service: the products on sale and the purchases the player completes. On the
// desktop build it is the local store (LocalStore: products from a build configuration file, a
// confirmation sheet, receipts in SQLite); an Android port puts its billing library behind the
// same interface. Everything runs on the main thread.
//
// A completed purchase is reported through onPurchaseSucceeded with the product code only once
// its receipt is stored, and is reported again at the next start until the game confirms the
// grant (ConfirmGranted, once the granted items are stored), so a purchase is granted exactly once
// even when the game is killed in between.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace cw {

struct ProductReward {
  std::string resource;  // a reward id: "coins", "see_wrong", ...
  int amount = 0;
};

struct Product {
  std::string code;
  std::string title;      // the name the confirmation sheet shows
  std::string priceText;  // as the store shows it, currency included
  std::vector<ProductReward> rewards;
  int noAdsDays = 0;  // 0: none; 9999 or more: for ever
};

// A stored purchase: its receipt id, the product, and when it was bought.
struct PurchaseReceipt {
  std::string id;
  std::string code;
  std::int64_t time = 0;  // whole seconds since 1970-01-01 00:00 UTC
};

class IPurchaseService {
 public:
  virtual ~IPurchaseService() = default;

  [[nodiscard]] virtual const std::vector<Product>& Products() const = 0;
  [[nodiscard]] virtual const Product* FindProduct(const std::string& code) const = 0;
  // Asks the player to buy `code`; `onDone(true, "")` after the receipt is stored (and
  // onPurchaseSucceeded raised), `onDone(false, why)` when cancelled or refused.
  virtual void Purchase(const std::string& code, std::function<void(bool ok, const std::string& error)> onDone) = 0;
  // Raises onPurchaseRestored for every stored receipt of a product that grants no-ads for ever.
  virtual void Restore() = 0;
  // The game stored what `receipt` granted: it is not reported again.
  virtual void ConfirmGranted(const std::string& receiptId) = 0;

  Event<const PurchaseReceipt&> onPurchaseSucceeded;
  Event<const PurchaseReceipt&> onPurchaseRestored;
};

}  // namespace cw

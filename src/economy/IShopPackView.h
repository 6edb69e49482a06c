#pragma once
// What a shop pack's view tells the parts inside it: the product it shows. The shop's pack views
// implement it; texts inside a pack (the no-ads duration label) find it through their parents.

#include "platform/purchases/PurchaseService.h"

namespace cw {

class IShopPackView {
 public:
  virtual ~IShopPackView() = default;
  // None while the view shows no product.
  [[nodiscard]] virtual const Product* ShownProduct() const = 0;
};

}  // namespace cw

#pragma once
// The shop: the coin balance (ShopCoins), free coins for a rewarded advertisement (FreeCoins), and
// one row per product of the store (ShopPack_<code>) whose price button (ShopBuy_<code>) asks the
// store to buy it; the store's sheet confirms, and the bought items fly into the balance. Its
// title says how long advertisements stay away while a no-ads period runs. ShopClose goes back.

#include <vector>

#include "economy/IShopPackView.h"
#include "framework/ui/UIBehaviour.h"

namespace cw {

struct ScreenContext;

class UIBehaviour_Shop : public UIBehaviour {
 public:
  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);
  UIBehaviour_Shop(ScreenContext& context, UIStateBase& state);
  ~UIBehaviour_Shop() override;

 protected:
  void OnCreate() override;

 private:
  void BuildPack(Node& list, const Product& product, float y);

  ScreenContext& _context;
  std::vector<std::pair<std::string, Node*>> _packs;
};

// One product's row; the no-ads label below it finds its product through this.
class UI_IAPPack_Crossword : public Component, public IShopPackView {
 public:
  explicit UI_IAPPack_Crossword(const Product& product) : _product(product) {}
  [[nodiscard]] const Product* ShownProduct() const override { return &_product; }

 private:
  Product _product;
};

}  // namespace cw

/*
 * Builds the shop once, in OnCreate: the title, the coin balance with its free coins button, a row
 * for each product that fits, and the restore button. Each row's buy button passes its product
 * code to the purchases object, and the outcome of a failed purchase is only logged here. The rows
 * are also remembered by code, so that the rewards handler can ask where on the screen bought
 * coins should start flying. That lookup reads the shop's own list and is withdrawn when the shop
 * is destroyed.
 */
#include "economy/shop/UIBehaviour_Shop.h"

#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "economy/EconomySubsystem.h"
#include "economy/UIButton_FreeCoins.h"
#include "economy/UIText_NoAdsDuration.h"
#include "economy/UIText_ShopTitle.h"
#include "economy/UIText_VariableDisplay_ResourceTemporary.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AbstractLogger.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/localization/UIText_Localized.h"

namespace cw {

namespace {

using namespace look;
constexpr float kCardWidth = 504.0f;
constexpr float kRowHeight = 104.0f;

// "500 coins, 2 see wrong": what a product grants, as its row lists it.
std::string Contents(const Product& product, const LocalizationSystem& texts) {
  std::string line;
  for (const ProductReward& reward : product.rewards) {
    // Two spaces separate the entries, with none before the first. Coins get a sprite right after
    // the amount, other resources a space and their translated name; a product without rewards
    // gives an empty line.
    if (!line.empty()) line += "  ";
    line += std::to_string(reward.amount) + (reward.resource == "coins" ? "<sprite name=\"coins\">"
                                                                        : " " + texts.Localize(reward.resource));
  }
  return line;
}

}  // namespace

void UIBehaviour_Shop::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("Shop");
  popup.Stretch();
  // The highest of the popups' orders, above the daily gifts at 75 and the crossword unlock at 70,
  // which can lead to the shop.
  popup.SetSortingOrder(80);
  popup.AddComponent<UIBehaviour_Shop>(context, state);
}

UIBehaviour_Shop::UIBehaviour_Shop(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context) {}

// The lookup set in OnCreate captures this shop, while the rewards handler belongs to the economy;
// left in place, it would read _packs after the shop is gone.
UIBehaviour_Shop::~UIBehaviour_Shop() {
  if (_context.economy) _context.economy->rewardsHandler.SetShopPackPositions(nullptr);
}

void UIBehaviour_Shop::OnCreate() {
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  Backdrop(root);
  Node& card = PopupCard(root, {18.0f, 70.0f, kCardWidth, 820.0f});
  // Without an economy there are no products or balance to show, so building stops at the card,
  // but the base OnCreate still has to run.
  if (!_context.economy) {
    UIBehaviour::OnCreate();
    return;
  }
  EconomySubsystem& economy = *_context.economy;
  LocalizationSystem& texts = _context.localization;

  Node& title = Place(card, "ShopTitle", {24.0f, 18.0f, kCardWidth - 96.0f, 48.0f});
  auto& titleText = title.AddComponent<Text>("", Style("Bold", 26, TextAlign::Left), kInk);
  titleText.SetAutoSize(14);
  title.AddComponent<UIText_ShopTitle>(titleText, economy.vars.noAdsBought, economy.vars.noAdsTimer, texts);
  Node& close = Place(card, "ShopClose", {kCardWidth - 64.0f, 18.0f, 48.0f, 48.0f});
  auto& closeImage = close.AddComponent<Image>(std::string("close"));
  auto& closeButton = close.AddComponent<Button>();
  closeButton.SetTargetGraphic(&closeImage);
  closeButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { _uiSystem.OnBack(); }), 1);

  // The balance, counting up while bought coins fly into it.
  Node& coins = Place(card, "Balance", {24.0f, 80.0f, kCardWidth - 48.0f, 56.0f});
  coins.AddComponent<Image>(kRowFill, ImageShape::RoundedRectangle, 28.0f);
  Node& coinIcon = Place(coins, "Icon", {14.0f, 10.0f, 36.0f, 36.0f});
  coinIcon.AddComponent<Image>(std::string("coins"));
  Node& coinText = Place(coins, "ShopCoins", {60.0f, 0.0f, 200.0f, 56.0f});
  auto& balance = coinText.AddComponent<Text>("", Style("Bold", 26, TextAlign::Left), kInk);
  coinText.AddComponent<UIText_VariableDisplay_ResourceTemporary>(economy.inventory.vars.coins,
                                                                  economy.run.coinsTemporaryValue, balance);
  // The balance bar is 504 - 48 = 456 wide. The button starts at 256 and ends at 446, which leaves
  // 10 at the right edge.
  Node& free = Place(coins, "FreeCoins", {kCardWidth - 48.0f - 200.0f, 6.0f, 190.0f, 44.0f});
  auto& freeImage = free.AddComponent<Image>(kGreen, ImageShape::RoundedRectangle, 22.0f);
  auto& freeButton = free.AddComponent<Button>();
  freeButton.SetTargetGraphic(&freeImage);
  Node& freeLabel = Place(free, "Label", {0.0f, 0.0f, 190.0f, 44.0f});
  auto& freeText = freeLabel.AddComponent<Text>("", Style("Bold", 20, TextAlign::Center), Color::White());
  free.AddComponent<UIButton_FreeCoins>(
      UIButton_FreeCoins::Links{freeText, economy.adsDisplayHandler, economy.rewardsHandler,
                                economy.vars.freeCoinsRewardConfig, texts, true},
      &freeButton);

  Node& list = Place(card, "Packs", {0.0f, 152.0f, kCardWidth, 650.0f});
  float y = 0.0f;
  for (const Product& product : economy.purchases.Products()) {
    // Rows start 114 apart, at 0, 114, 228, 342 and 456. The fifth ends at 560 and fits; a sixth
    // would end at 674, so products from there on get no row. The rows thus end at 152 + 560 = 712
    // on the card, clear of the restore button at 762.
    if (y + kRowHeight > 600.0f) break;
    BuildPack(list, product, y);
    y += kRowHeight + 10.0f;
  }
  Node& restore = Place(card, "ShopRestore", {(kCardWidth - 260.0f) / 2.0f, 762.0f, 260.0f, 44.0f});
  restore.AddComponent<HitArea>();
  // The local economy is a reference, so the capture refers to the subsystem itself and stays
  // valid after OnCreate returns, for as long as the subsystem lives.
  restore.AddComponent<Button>().onClick.Subscribe(
      this, SimpleEvent::Callback([&economy] { economy.purchases.Restore(); }), 2);
  Node& restoreLabel = Place(restore, "Label", {0.0f, 0.0f, 260.0f, 44.0f});
  AddLocalizedText(restoreLabel, texts, "restore_purchases", Style("Bold", 18, TextAlign::Center), kAccent);
  // Bought coins fly from the pack's row.
  economy.rewardsHandler.SetShopPackPositions([this](const std::string& code) -> std::optional<PointF> {
    for (const auto& [packCode, node] : _packs)
      if (packCode == code && node->ActiveInHierarchy()) {
        const RectF r = node->WorldRect();
        return PointF{r.x + r.w / 2.0f, r.y + r.h / 2.0f};
      }
    return std::nullopt;
  });
  UIBehaviour::OnCreate();
}

// Adds one row at height y and records it in _packs. It dereferences the economy unchecked, so it
// may be called only after OnCreate has made sure there is one.
void UIBehaviour_Shop::BuildPack(Node& list, const Product& product, float y) {
  EconomySubsystem& economy = *_context.economy;
  Node& row = Place(list, "ShopPack_" + product.code, {24.0f, y, kCardWidth - 48.0f, kRowHeight});
  row.AddComponent<Image>(kRowFill, ImageShape::RoundedRectangle, 22.0f);
  // Holds a copy of the product on the row, where the no-ads label added further down looks for
  // it; without this component that label would find no product.
  row.AddComponent<UI_IAPPack_Crossword>(product);
  // Added before the buy button subscribes, because the size is used there: the first row
  // subscribes with 101, the second with 102, apart from the 1 and 2 of the close and restore
  // buttons.
  _packs.emplace_back(product.code, &row);
  Node& name = Place(row, "Name", {20.0f, 12.0f, kCardWidth - 240.0f, 34.0f});
  auto& nameText = name.AddComponent<Text>("", Style("Bold", 22, TextAlign::Left), kInk);
  nameText.SetAutoSize(14);
  // The product's name in the game language ("shop_product_<code>"), else the store's own title.
  name.AddComponent<UIText_Localized>(_context.localization, nameText, [product](const LocalizationSystem& texts) {
    return texts.Find("shop_product_" + product.code).value_or(product.title);
  });
  Node& contents = Place(row, "Contents", {20.0f, 48.0f, kCardWidth - 240.0f, 26.0f});
  auto& contentsText = contents.AddComponent<Text>("", Style("Regular", 18, TextAlign::Left), kMutedInk);
  contentsText.SetAutoSize(12);
  contents.AddComponent<UIText_Localized>(_context.localization, contentsText,
                                          [product](const LocalizationSystem& texts) { return Contents(product, texts); });
  Node& noAds = Place(row, "NoAds", {20.0f, 74.0f, kCardWidth - 240.0f, 24.0f});
  auto& noAdsText = noAds.AddComponent<Text>("", Style("Bold", 16, TextAlign::Left), kPurple);
  noAds.AddComponent<UIText_NoAdsDuration>(_context.localization, noAdsText);
  // The button starts at 504 - 48 - 172 = 284, just where the texts end (20 + 264), and its right
  // edge at 440 leaves 16 of the 456 wide row. Widening either side makes them overlap.
  Node& buy = Place(row, "ShopBuy_" + product.code, {kCardWidth - 48.0f - 172.0f, 26.0f, 156.0f, 52.0f});
  auto& buyImage = buy.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 26.0f);
  auto& buyButton = buy.AddComponent<Button>();
  buyButton.SetTargetGraphic(&buyImage);
  const std::string code = product.code;
  buyButton.onClick.Subscribe(this, SimpleEvent::Callback([&economy, code] {
                                // The result callback captures just the code and not the shop, so
                                // an answer that arrives after the shop is gone does no harm.
                                // Success needs no step here.
                                economy.purchases.Purchase(code, [code](bool ok, const std::string& error) {
                                  if (!ok)
                                    FrameworkLogger::Log([&] { return "purchase of " + code + " not made: " + error; },
                                                         LogSeverity::Info);
                                });
                              }),
                              100 + _packs.size());
  Node& price = Place(buy, "Label", {0.0f, 0.0f, 156.0f, 52.0f});
  price.AddComponent<Text>(product.priceText, Style("Bold", 22, TextAlign::Center), Color::White());
}

}  // namespace cw

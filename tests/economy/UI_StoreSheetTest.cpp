/*
 * Puts the local store and its confirmation sheet together and plays the buyer. A purchase opens
 * the sheet, the tapped button answers the store, and the store then reports twice: a success
 * event that carries the receipt, and the callback given with the purchase. The tests record both
 * separately, so a cancelled purchase must show up in the answers but not among the bought codes.
 */
#include "economy/store/UI_StoreSheet.h"

#include <gtest/gtest.h>

#include "EconomyViewsSupport.h"
#include "economy/ads/UI_HouseAds.h"
#include "platform/device/DeviceClock.h"
#include "platform/files/DataRoot.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

// The local store of the build's products, asking through its sheet over a screen.
class UI_StoreSheetTest : public test::OverlayFixture {
 protected:
  UI_StoreSheetTest()
      : sheet(UI_StoreSheet::Create(scene.Root())),
        store(DataRoot::Assets() / "config" / "store.json", dir.Path(), sheet, clock, {}) {
    // EXPECT is needed here because gtest's ASSERT macros return from the function, which a
    // constructor does not allow.
    EXPECT_TRUE(store.Start());
    store.onPurchaseSucceeded.Subscribe(this, Event<const PurchaseReceipt&>::Callback([this](const PurchaseReceipt& r) {
                                          bought.push_back(r.code);
                                        }));
  }
  void Buy(const std::string& code) {
    store.Purchase(code, [this](bool ok, const std::string& error) { answers.push_back(ok ? "ok" : error); });
  }

  test::TempDir dir;
  FixedClock clock{0};
  UI_StoreSheet& sheet;
  // Declared after the directory, clock and sheet, since its construction uses all three.
  LocalStore store;
  std::vector<std::string> bought;
  std::vector<std::string> answers;
};

TEST_F(UI_StoreSheetTest, TheSheetShowsTheProductAboveEverythingAndItsButtonsAnswerTheStore) {
  UI_HouseAds::Create(scene.Root());  // even above an advertisement card's order
  EXPECT_FALSE(Shown("StoreConfirm"));
  Buy("coins_small");
  ASSERT_TRUE(Shown("StoreConfirm"));
  EXPECT_EQ(TextOf("StoreTitle"), "A stack of coins");
  EXPECT_EQ(TextOf("StorePrice"), "$0.99");
  RectF panel = Find("Sheet")->WorldRect();
  EXPECT_GE(panel.y + panel.h, 960.0f) << "a sheet along the bottom edge";
  EXPECT_LT(Find("StoreSheet")->SortingOrder(), 1000) << "the global input blocker stays above it";
  // The sheet's order has to lie strictly between the advertisement card's and 1000; moving any of
  // them can break this stacking.
  EXPECT_GT(Find("StoreSheet")->SortingOrder(), UI_HouseAds::kCardSortingOrder);

  // One tap lands above the sheet and one on it. Neither reaches the screen below, and neither
  // counts as an answer.
  TapAt({270.0f, 100.0f});
  TapAt({270.0f, 700.0f});
  EXPECT_EQ(tapsBelow, 0);
  EXPECT_TRUE(answers.empty());

  Tap("StoreConfirm");
  EXPECT_EQ(bought, std::vector<std::string>{"coins_small"});
  EXPECT_EQ(answers, std::vector<std::string>{"ok"});
  EXPECT_FALSE(Shown("StoreConfirm"));

  Buy("no_ads_forever");
  EXPECT_EQ(TextOf("StoreTitle"), "No ads, for ever");
  Tap("StoreCancel");
  EXPECT_EQ(answers, (std::vector<std::string>{"ok", "cancelled"}));
  EXPECT_EQ(bought.size(), 1u);
  TapAt({270.0f, 480.0f});
  EXPECT_EQ(tapsBelow, 1) << "taps reach the screen once the sheet is gone";
}

TEST_F(UI_StoreSheetTest, BackAndTakingTheViewDownCancel) {
  Buy("coins_large");
  EXPECT_TRUE(sheet.Back());
  // The first Back already cancelled, so the second finds nothing open and must not answer the
  // store again.
  EXPECT_FALSE(sheet.Back());
  Buy("coins_large");
  // Destroying the open sheet has to cancel too, or the purchase would stay unanswered. The sheet
  // reference is dead from here on.
  scene.Root().DestroyChild(*Find("StoreSheet"));
  EXPECT_EQ(answers, (std::vector<std::string>{"cancelled", "cancelled"}));
  EXPECT_TRUE(bought.empty());
  EXPECT_TRUE(store.PendingReceipts().empty());
}

}  // namespace
}  // namespace cw

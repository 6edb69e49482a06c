/*
 * Shows the popup that offers the see-wrong booster on an almost completed crossword. Create hangs
 * the component on a node of its own, and OnCreate builds the card once and registers the popup's
 * state with the board. From then on ReloadView decides what the card shows, on each opening and
 * on each coin change while it is open. The see-wrong button spends or buys the booster, uses it
 * on the board and goes back; the other buttons offer free coins or simply go back.
 */
#include "shell/UIBehaviour_AlmostCompletedPopup.h"

#include "board/BoardPlay.h"
#include "board/BoardSubsystem.h"
#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "board/UIText_AlmostCompleted.h"
#include "board/boosters/BoostersHandler.h"
#include "economy/EconomySubsystem.h"
#include "economy/UIButton_FreeCoins.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/localization/UIText_Localized.h"
#include "framework/ui/UIStates.h"
#include "levels/LevelManager.h"
#include "model/FontSprites.h"

namespace cw {

namespace {

using namespace look;
// The card starts at x = 48, so taking off 96 leaves the same margin on both sides.
constexpr float kCardWidth = kCanvasWidth - 96.0f;
constexpr float kCardY = 300.0f;
constexpr float kButtonWidth = 320.0f;

// The image is added first because the button needs it as its target graphic.
Button& MakeButton(Node& node, Color fill) {
  auto& image = node.AddComponent<Image>(fill, ImageShape::RoundedRectangle, 28.0f);
  auto& button = node.AddComponent<Button>();
  button.SetTargetGraphic(&image);
  return button;
}

}  // namespace

void UIBehaviour_AlmostCompletedPopup::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("AlmostCompleted");
  popup.Stretch();
  popup.SetSortingOrder(50);
  popup.AddComponent<UIBehaviour_AlmostCompletedPopup>(context, state);
}

UIBehaviour_AlmostCompletedPopup::UIBehaviour_AlmostCompletedPopup(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context), _state(state) {}

// Button labels that depend on coins or unlocking start empty and are filled by ReloadView. The
// base's OnCreate comes last, once every node pointer ReloadView uses is set.
void UIBehaviour_AlmostCompletedPopup::OnCreate() {
  LocalizationSystem& texts = _context.localization;
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  Backdrop(root);
  Node& card = PopupCard(root, {48.0f, kCardY, kCardWidth, _heights[0]});
  _backgroundView = &card;
  Node& heading = Place(card, "Title", {24.0f, 24.0f, kCardWidth - 48.0f, 44.0f});
  auto& headingText = heading.AddComponent<Text>("", Style("Bold", 34, TextAlign::Center), kInk);
  headingText.SetAutoSize(18);
  Node& body = Place(card, "Text", {32.0f, 76.0f, kCardWidth - 64.0f, 88.0f});
  TextStyle bodyStyle = Style("Regular", 22, TextAlign::Center);
  bodyStyle.wrap = true;
  auto& bodyText = body.AddComponent<Text>("", bodyStyle, kMutedInk);
  bodyText.SetAutoSize(14);
  card.AddComponent<UIText_AlmostCompleted>(_context.levels, _context.localization, headingText, bodyText);

  const float buttonX = (kCardWidth - kButtonWidth) / 2.0f;
  // The rows are placed by hand: the title ends at 68, the text runs from 76 to 164, this button
  // from 180 to 240 and the free-coins button from 252 to 308. A taller row means moving those
  // below it and adjusting the card heights.
  Node& seeWrong = Place(card, "AlmostCompletedSeeWrong", {buttonX, 180.0f, kButtonWidth, 60.0f});
  MakeButton(seeWrong, kGreen).onClick.Subscribe(this, SimpleEvent::Callback([this] { OnSeeWrongClicked(); }), 1);
  Place(seeWrong, "Icon", {14.0f, 11.0f, 38.0f, 38.0f}).AddComponent<Image>(std::string("booster_see_wrong"));
  Node& seeWrongLabel = Place(seeWrong, "Label", {56.0f, 0.0f, kButtonWidth - 68.0f, 60.0f});
  _seeWrongButtonText = &seeWrongLabel.AddComponent<Text>("", Style("Bold", 22, TextAlign::Center), Color::White());
  _seeWrongButtonText->SetAutoSize(12);
  _seeWrongButton = &seeWrong;

  // Coins for an advertisement, while they fall short of the price.
  Node& free = Place(card, "AlmostCompletedFreeCoins", {buttonX, 252.0f, kButtonWidth, 56.0f});
  Button& freeButton = MakeButton(free, kPurple);
  Node& freeLabel = Place(free, "Label", {12.0f, 0.0f, kButtonWidth - 24.0f, 56.0f});
  auto& freeText = freeLabel.AddComponent<Text>("", Style("Bold", 22, TextAlign::Center), Color::White());
  freeText.SetAutoSize(12);
  // Without an economy the button gets no behaviour, and ReloadView keeps it hidden.
  if (EconomySubsystem* economy = _context.economy)
    free.AddComponent<UIButton_FreeCoins>(
        UIButton_FreeCoins::Links{freeText, economy->adsDisplayHandler, economy->rewardsHandler,
                                  economy->vars.freeCoinsRewardConfig, texts, true},
        &freeButton);
  _freeCoinsButtonView = &free;

  // The y of 0 is provisional; ReloadView sets the real one from the card's height.
  Node& ok = Place(card, "AlmostCompletedOk", {(kCardWidth - 220.0f) / 2.0f, 0.0f, 220.0f, 56.0f});
  MakeButton(ok, kAccent).onClick.Subscribe(this, SimpleEvent::Callback([this] { _uiSystem.OnBack(); }), 2);
  Node& okLabel = Place(ok, "Label", {0.0f, 0.0f, 220.0f, 56.0f});
  AddLocalizedText(okLabel, texts, "keep_going", Style("Bold", 24, TextAlign::Center), Color::White()).SetAutoSize(14);
  _okButton = &ok;
  // The board is given a plain pointer to the state, which OnDestroy replaces with null.
  _context.play.Board().SetAlmostCompletedState(&_state);
  UIBehaviour::OnCreate();
}

// The coin subscription is dropped here as well as in OnClosed, since the popup can be destroyed
// while it is still open.
void UIBehaviour_AlmostCompletedPopup::OnDestroy() {
  if (_context.boosters) _context.boosters->boosters.Coins().Unsubscribe(this, &UIBehaviour_AlmostCompletedPopup::ReloadView);
  _context.play.Board().SetAlmostCompletedState(nullptr);
  UIBehaviour::OnDestroy();
}

void UIBehaviour_AlmostCompletedPopup::OnOpened() {
  UIBehaviour::OnOpened();
  // Coins won from the free-coins advertisement change the offer while it is up.
  if (_context.boosters) _context.boosters->boosters.Coins().Subscribe(this, &UIBehaviour_AlmostCompletedPopup::ReloadView);
  // Coin changes are not heard while the popup is closed, so the view is refreshed on every
  // opening.
  ReloadView();
}

void UIBehaviour_AlmostCompletedPopup::OnClosed() {
  if (_context.boosters) _context.boosters->boosters.Coins().Unsubscribe(this, &UIBehaviour_AlmostCompletedPopup::ReloadView);
  UIBehaviour::OnClosed();
}

// Works out the offer from the booster's lock, the stock and the coins, then fits the card to it.
// With none in stock, a cost of 100 and 80 coins, the label gains the price and the free-coins
// button appears on the taller card; with exactly 100 coins the price stays but that button is
// hidden.
void UIBehaviour_AlmostCompletedPopup::ReloadView() {
  // Without booster services the see-wrong button is hidden and no price is worked out.
  const BoosterButtonServices* services = _context.boosters;
  const bool offered = services && services->boosters.IsUnlocked(BoosterType::see_wrong);
  _seeWrongButton->SetActive(offered);
  std::string label = _context.localization.Localize("see_wrong");
  bool tooFew = false;
  if (offered) {
    const BoostersHandler& boosters = services->boosters;
    if (!boosters.HasResourceAvailable(BoosterType::see_wrong)) {
      const int cost = boosters.GetBoosterCost(BoosterType::see_wrong);
      label += " " + std::to_string(cost) + std::string(FontSprites::Coin);
      tooFew = boosters.Coins().Value() < cost;
    }
  }
  _seeWrongButtonText->SetText(label);
  const bool free = tooFew && _context.economy;
  _freeCoinsButtonView->SetActive(free);
  const float height = free ? _heights[1] : _heights[0];
  _backgroundView->SetRect({48.0f, kCardY, kCardWidth, height});
  // 84 is the button's height of 56 plus a gap of 28 below it, so it keeps its distance from the
  // card's bottom edge at either height.
  _okButton->SetRect({(kCardWidth - 220.0f) / 2.0f, height - 84.0f, 220.0f, 56.0f});
}

// Tries a booster in stock first, then a conversion from coins followed by a second spend, because
// converting does not replace the spend. If the conversion fails, the shop opens and the booster
// is not used.
void UIBehaviour_AlmostCompletedPopup::OnSeeWrongClicked() {
  if (!_context.boosters) return;
  BoostersHandler& boosters = _context.boosters->boosters;
  if (!boosters.TrySpendBooster(BoosterType::see_wrong, kSource)) {
    if (!boosters.TryConvertFromHardCurrency(BoosterType::see_wrong, kSource)) {
      if (UIStateBase* shop = _context.states.Find("Shop")) shop->Activate();
      return;
    }
    if (!boosters.TrySpendBooster(BoosterType::see_wrong, kSource)) return;
  }
  // Reached only after a successful spend, so the board never applies a booster that was not paid
  // for.
  _context.play.Board().UseBooster(BoosterType::see_wrong, true);
  // OnBack acts on the current state, so it is called only while that is still this popup;
  // otherwise it would close whatever had opened in its place.
  if (_uiSystem.CurrentState() == &_state) _uiSystem.OnBack();
}

}  // namespace cw

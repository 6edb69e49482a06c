/*
 * Offers one locked daily crossword for coins. OnCreate lays out the card with empty texts, and
 * ReloadView fills them on each opening from the level manager's current purchasable crossword, so
 * one popup serves whichever crossword was picked last. Confirming passes the crossword's date and
 * type to the level manager, whose callback closes the popup and then runs the completion stored
 * with the crossword.
 */
#include "economy/shop/UIBehaviour_CrosswordUnlockPopup.h"

#include <array>

#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationExtensions.h"
#include "framework/localization/LocalizationSystem.h"
#include "levels/LevelManager.h"
#include "framework/localization/UIText_Localized.h"

namespace cw {

namespace {

using namespace look;
// The 72 is twice the card's left offset of 36 in OnCreate, which centres the card on the canvas.
constexpr float kCardWidth = kCanvasWidth - 72.0f;

// Replaces every occurrence, searching from the start again after each one, so the value must not
// contain the key or the loop would not end. Here "{0}" gives way to digits: "Costs {0}" with 100
// becomes "Costs 100".
std::string Replace(std::string text, const std::string& key, const std::string& value) {
  for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  return text;
}

}  // namespace

void UIBehaviour_CrosswordUnlockPopup::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("CrosswordUnlock");
  popup.Stretch();
  // Lower than the shop's 80, as the shop can open while this popup is still up when the coins do
  // not suffice.
  popup.SetSortingOrder(70);
  popup.AddComponent<UIBehaviour_CrosswordUnlockPopup>(context, state);
}

UIBehaviour_CrosswordUnlockPopup::UIBehaviour_CrosswordUnlockPopup(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context) {}

void UIBehaviour_CrosswordUnlockPopup::OnCreate() {
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  Backdrop(root);
  Node& card = PopupCard(root, {36.0f, 290.0f, kCardWidth, 380.0f});
  Node& bar = Place(card, "TopBar", {0.0f, 0.0f, kCardWidth, 18.0f});
  bar.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 9.0f);
  Node& title = Place(card, "Title", {24.0f, 36.0f, kCardWidth - 48.0f, 44.0f});
  _title = &title.AddComponent<Text>("", Style("Bold", 30, TextAlign::Center), kInk);
  Node& date = Place(card, "Date", {24.0f, 82.0f, kCardWidth - 48.0f, 32.0f});
  _date = &date.AddComponent<Text>("", Style("Regular", 22, TextAlign::Center), kMutedInk);
  Node& description = Place(card, "Description", {32.0f, 124.0f, kCardWidth - 64.0f, 100.0f});
  TextStyle style = Style("Regular", 22, TextAlign::Center);
  style.wrap = true;
  _description = &description.AddComponent<Text>("", style, kMutedInk);
  _description->SetAutoSize(14);

  Node& unlock = Place(card, "UnlockConfirm", {40.0f, 250.0f, kCardWidth - 80.0f, 60.0f});
  auto& unlockImage = unlock.AddComponent<Image>(kGreen, ImageShape::RoundedRectangle, 30.0f);
  auto& unlockButton = unlock.AddComponent<Button>();
  unlockButton.SetTargetGraphic(&unlockImage);
  unlockButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { OnUnlockClicked(); }), 1);
  Node& label = Place(unlock, "Label", {0.0f, 0.0f, kCardWidth - 80.0f, 60.0f});
  _unlockText = &label.AddComponent<Text>("", Style("Bold", 24, TextAlign::Center), Color::White());
  Node& close = Place(card, "UnlockClose", {(kCardWidth - 160.0f) / 2.0f, 318.0f, 160.0f, 44.0f});
  // This button has only a label and no image to serve as its target graphic, so a hit area covers
  // its rectangle instead.
  close.AddComponent<HitArea>();
  close.AddComponent<Button>().onClick.Subscribe(this, SimpleEvent::Callback([this] { _uiSystem.OnBack(); }), 2);
  Node& closeLabel = Place(close, "Label", {0.0f, 0.0f, 160.0f, 44.0f});
  AddLocalizedText(closeLabel, _context.localization, "not_now", Style("Bold", 20, TextAlign::Center), kAccent);
  UIBehaviour::OnCreate();
}

void UIBehaviour_CrosswordUnlockPopup::OnOpened() {
  UIBehaviour::OnOpened();
  ReloadView();
}

// Needs the text pointers set by OnCreate, and overwrites all four texts so that nothing of the
// previously offered crossword remains.
void UIBehaviour_CrosswordUnlockPopup::ReloadView() {
  const PurchasableCrosswordData& data = _context.levels.PurchasableCrossword();
  LocalizationSystem& texts = _context.localization;
  const std::string key = data.LocalizationKey();
  const std::string title = texts.Localize(key);
  // An empty translation of the crossword's own key falls back to the general word for a
  // crossword.
  _title->SetText(title.empty() ? texts.Localize("crossword") : title);
  // The minimum date stands for no date, and the line is then cleared explicitly.
  if (data.Date > DateTime::MinValue())
    _date->SetText(LocalizationExtensions::LongDate(texts, data.Date));
  else
    _date->SetText("");
  const std::string price = std::to_string(_context.levels.SingleGameCost());
  _description->SetText(Replace(texts.Localize("purchase_crossword_description"), "{0}", price));
  _unlockText->SetText(texts.Localize("unlock") + " " + price + "<sprite name=\"coins\">");
}

void UIBehaviour_CrosswordUnlockPopup::OnUnlockClicked() {
  // Copied, unlike in ReloadView, so the date and the completion stay the same even if the level
  // manager's entry changes during the purchase.
  const PurchasableCrosswordData data = _context.levels.PurchasableCrossword();
  auto type = LevelManager::GetDailyChallengeTypeFromId(data.Id);
  // An id that maps to no challenge type buys nothing and leaves the popup open.
  if (!type) return;
  // Going back comes before the completion, so that it closes this popup and not a screen the
  // completion may open. The completion can be empty and is tested first.
  _context.levels.PurchaseGames({data.Date}, *type, [this, onComplete = data.OnComplete] {
    _uiSystem.OnBack();
    if (onComplete) onComplete();
  });
}

}  // namespace cw

/*
 * Builds a confirmation card and fills its wording from the current calendar selection. The
 * widgets are made once, with empty title and description; each opening then runs ReloadView,
 * which writes the month's title, the number of locked days and the total price. Month and type
 * are not passed in: they are read from the daily subsystem, the same values the calendar popup
 * changes. Confirming reads them again and hands the locked days to the level manager with a
 * callback that goes back.
 */
#include "daily/UIBehaviour_ArchivePopup.h"

#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "daily/CalendarMonth.h"
#include "daily/DailySubsystem.h"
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
// Leaves 36 units on each side, which matches the card's x of 36 in OnCreate.
constexpr float kCardWidth = kCanvasWidth - 72.0f;

}  // namespace

void UIBehaviour_ArchivePopup::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("Archive");
  popup.Stretch();
  // Higher than the calendar popup's 60, since this popup opens from it.
  popup.SetSortingOrder(70);
  popup.AddComponent<UIBehaviour_ArchivePopup>(context, state);
}

UIBehaviour_ArchivePopup::UIBehaviour_ArchivePopup(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context) {}

void UIBehaviour_ArchivePopup::OnCreate() {
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  Backdrop(root);
  Node& card = PopupCard(root, {36.0f, 300.0f, kCardWidth, 340.0f});
  Node& title = Place(card, "Title", {24.0f, 28.0f, kCardWidth - 48.0f, 44.0f});
  _title = &title.AddComponent<Text>("", Style("Bold", 30, TextAlign::Center), kInk);
  Node& description = Place(card, "Description", {32.0f, 86.0f, kCardWidth - 64.0f, 120.0f});
  TextStyle style = Style("Regular", 22, TextAlign::Center);
  style.wrap = true;
  _description = &description.AddComponent<Text>("", style, kMutedInk);
  _description->SetAutoSize(14);

  Node& confirm = Place(card, "ArchiveConfirm", {40.0f, 222.0f, kCardWidth - 80.0f, 58.0f});
  auto& confirmImage = confirm.AddComponent<Image>(kGreen, ImageShape::RoundedRectangle, 29.0f);
  auto& confirmButton = confirm.AddComponent<Button>();
  confirmButton.SetTargetGraphic(&confirmImage);
  confirmButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { OnContinueClicked(); }), 1);
  Node& confirmLabel = Place(confirm, "Label", {0.0f, 0.0f, kCardWidth - 80.0f, 58.0f});
  AddLocalizedText(confirmLabel, _context.localization, "unlock", Style("Bold", 24, TextAlign::Center),
                                  Color::White());
  Node& close = Place(card, "ArchiveClose", {(kCardWidth - 160.0f) / 2.0f, 286.0f, 160.0f, 44.0f});
  auto& closeButton = close.AddComponent<Button>();
  // This node has no Image, unlike the confirm button, so the HitArea is added in its place.
  close.AddComponent<HitArea>();
  closeButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { _uiSystem.OnBack(); }), 2);
  Node& closeLabel = Place(close, "Label", {0.0f, 0.0f, 160.0f, 44.0f});
  AddLocalizedText(closeLabel, _context.localization, "not_now", Style("Bold", 20, TextAlign::Center), kAccent);
  UIBehaviour::OnCreate();
}

void UIBehaviour_ArchivePopup::OnOpened() {
  UIBehaviour::OnOpened();
  ReloadView();
}

void UIBehaviour_ArchivePopup::ReloadView() {
  // Without the daily subsystem there is no month to describe, and the texts stay as they were.
  if (!_context.daily) return;
  const DateTime month = _context.daily->calendarMonth.Value();
  const auto locked = _context.levels.GetLockedGamesForMonth(month, _context.daily->vars.calendarType.Value());
  CalendarMonth calendar(_context.levels, _context.localization);
  const std::string title = calendar.MonthTitle(month);
  _title->SetText(title);
  const int count = static_cast<int>(locked.size());
  std::string text = _context.localization.Localize("purchase_all_description");
  const std::string monthName = LocalizationExtensions::MonthNameInText(_context.localization, month.Month());
  // The first entry names its pair type so the braces of the other two can convert to it. Every
  // occurrence of a key is replaced, searching from the start again each time, so a value must not
  // contain its own key. With 12 locked days at 100 coins, {0} becomes 12 and {2} becomes 1200.
  for (auto [key, value] :
       {std::pair<std::string, std::string>{"{0}", std::to_string(count)}, {"{1}", monthName},
        {"{2}", std::to_string(count * _context.levels.SingleGameCost())}})
    for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  _description->SetText(text);
}

void UIBehaviour_ArchivePopup::OnContinueClicked() {
  if (!_context.daily) return;
  const DateTime month = _context.daily->calendarMonth.Value();
  const DailyChallengeType type = _context.daily->vars.calendarType.Value();
  // The locked days are looked up again at the click, so the purchase does not depend on the list
  // counted when the text was written.
  _context.levels.PurchaseGames(_context.levels.GetLockedGamesForMonth(month, type), type, [this] { _uiSystem.OnBack(); });
}

}  // namespace cw

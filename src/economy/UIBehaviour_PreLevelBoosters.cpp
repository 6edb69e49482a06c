/*
 * Offers boosters when a crossword starts afresh, then pays for and runs the ones chosen.
 * OnNewGameStarted fills _availableBoosters and activates the popup's state, and ReloadView brings
 * the rows up to date. A toggle writes straight to the booster's InitialState variable, so
 * OnPlayButtonClicked reads the choice from there and not from the view. It checks the coins for
 * the whole selection, goes through an advertisement if one is needed, closes the popup and hands
 * the list to UseBoosters, which pays for each booster just before using it.
 */
#include "economy/UIBehaviour_PreLevelBoosters.h"

#include "board/BoardManager.h"
#include "board/BoardPlay.h"
#include "board/BoardSubsystem.h"
#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "economy/EconomySubsystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/GameEvents.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/ui/UIStates.h"
#include "levels/LevelManager.h"
#include "framework/localization/UIText_Localized.h"

namespace cw {

namespace {

using namespace look;
constexpr float kCardWidth = kCanvasWidth - 56.0f;
// This order sets the rows from top to bottom and also the order in which the chosen boosters run.
// kIcons is matched to it by index, so a change here needs the same change there.
constexpr std::array<BoosterType, 4> kOrder{BoosterType::see_wrong, BoosterType::show_word, BoosterType::add_letters,
                                            BoosterType::show_letter};
constexpr std::array<const char*, 4> kIcons{"booster_see_wrong", "booster_show_word", "booster_add_letters",
                                            "booster_show_letter"};

}  // namespace

void UIBehaviour_PreLevelBoosters::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("PreLevelBoosters");
  popup.Stretch();
  popup.SetSortingOrder(75);
  popup.AddComponent<UIBehaviour_PreLevelBoosters>(context, state);
}

UIBehaviour_PreLevelBoosters::UIBehaviour_PreLevelBoosters(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context), _state(state) {}

UIBehaviour_PreLevelBoosters::~UIBehaviour_PreLevelBoosters() {
  // _subscribed is set only after the events pointer was found non-null, so it also guards the
  // dereferences below.
  if (!_subscribed) return;
  _context.events->onNewGameStarted.Unsubscribe(this, &UIBehaviour_PreLevelBoosters::OnNewGameStarted);
  _context.events->onLevelCompleted.Unsubscribe(this, &UIBehaviour_PreLevelBoosters::OnLevelCompleted);
}

void UIBehaviour_PreLevelBoosters::OnCreate() {
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  Backdrop(root);
  Node& card = PopupCard(root, {28.0f, 180.0f, kCardWidth, 600.0f});
  Node& header = Place(card, "Header", {0.0f, 0.0f, kCardWidth, 84.0f});
  _header = &header.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 28.0f);
  Node& title = Place(header, "Title", {24.0f, 8.0f, kCardWidth - 48.0f, 40.0f});
  AddLocalizedText(title, _context.localization, "pre_level_title", Style("Bold", 28, TextAlign::Center),
                           Color::White());
  Node& subtitle = Place(header, "Subtitle", {24.0f, 46.0f, kCardWidth - 48.0f, 30.0f});
  _subtitle = &subtitle.AddComponent<Text>("", Style("Regular", 20, TextAlign::Center), Color::White());

  for (std::size_t i = 0; i < kOrder.size(); ++i) {
    Toggle& toggle = _toggles[i];
    toggle.type = kOrder[i];
    const std::string name = EnumName(kOrder[i]).data();
    // Rows are 88 high at a step of 100, leaving gaps of 12: the fourth starts at 104 + 300 = 404
    // and ends at 492, above the play button at 512. ReloadView moves them up when some are
    // hidden.
    Node& row = Place(card, "PreLevelToggle_" + name, {20.0f, 104.0f + 100.0f * static_cast<float>(i), kCardWidth - 40.0f, 88.0f});
    toggle.node = &row;
    auto& rowImage = row.AddComponent<Image>(kRowFill, ImageShape::RoundedRectangle, 20.0f);
    auto& button = row.AddComponent<Button>();
    button.SetTargetGraphic(&rowImage);
    const BoosterType type = kOrder[i];
    button.onClick.Subscribe(this, SimpleEvent::Callback([this, type] {
                               // A booster without a variable ignores the tap. The check mark does
                               // not follow the variable by itself, hence the reload after the
                               // flip.
                               if (BoolVariable* selected = _context.boosters->boosters.InitialState(type)) {
                                 selected->SetValue(!selected->Value());
                                 ReloadView();
                               }
                             }),
                             1 + i);
    Node& icon = Place(row, "Icon", {14.0f, 16.0f, 56.0f, 56.0f});
    icon.AddComponent<Image>(std::string(kIcons[i]));
    // The name runs up to the badges and takes a second line where one does not hold it (a
    // translation), rather than shrinking out of reading.
    Node& description = Place(row, "Description", {84.0f, 4.0f, kCardWidth - 262.0f, 52.0f});
    TextStyle style = Style("Bold", 20, TextAlign::Left);
    style.wrap = true;
    style.lineSpacing = 0.9f;
    toggle.description = &description.AddComponent<Text>("", style, kInk);
    toggle.description->SetAutoSize(12);
    Node& price = Place(row, "Price", {84.0f, 56.0f, kCardWidth - 262.0f, 26.0f});
    toggle.price = &price.AddComponent<Text>("", Style("Regular", 18, TextAlign::Left), kMutedInk);
    Node& counter = Place(row, "Counter", {kCardWidth - 170.0f, 26.0f, 44.0f, 36.0f});
    counter.AddComponent<Image>(kGreen, ImageShape::RoundedRectangle, 18.0f);
    Node& counterValue = Place(counter, "Value", {0.0f, 0.0f, 44.0f, 36.0f});
    toggle.counter = &counterValue.AddComponent<Text>("", Style("Bold", 18, TextAlign::Center), Color::White());
    toggle.counterBadge = &counter;
    // Shares its rectangle with the counter badge; ReloadView never shows both in one row.
    Node& ad = Place(row, "Ad", {kCardWidth - 170.0f, 26.0f, 44.0f, 36.0f});
    ad.AddComponent<Image>(std::string("ad"));
    toggle.adBadge = &ad;
    Node& check = Place(row, "Check", {kCardWidth - 100.0f, 24.0f, 40.0f, 40.0f});
    toggle.check = &check.AddComponent<Image>(std::string("check"));
  }

  Node& play = Place(card, "PreLevelPlay", {40.0f, 512.0f, kCardWidth - 80.0f, 60.0f});
  auto& playImage = play.AddComponent<Image>(kGreen, ImageShape::RoundedRectangle, 30.0f);
  auto& playButton = play.AddComponent<Button>();
  playButton.SetTargetGraphic(&playImage);
  playButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { OnPlayButtonClicked(); }), 10);
  Node& playLabel = Place(play, "Label", {0.0f, 0.0f, kCardWidth - 80.0f, 60.0f});
  AddLocalizedText(playLabel, _context.localization, "play", Style("Bold", 26, TextAlign::Center),
                               Color::White());
  Node& close = Place(card, "PreLevelClose", {kCardWidth - 56.0f, 14.0f, 44.0f, 44.0f});
  auto& closeImage = close.AddComponent<Image>(std::string("close"));
  closeImage.SetColor(Color::White());
  auto& closeButton = close.AddComponent<Button>();
  closeButton.SetTargetGraphic(&closeImage);
  closeButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { _uiSystem.OnBack(); }), 11);

  // The two handlers use the boosters and the economy without testing them, so they are connected
  // only when all three are there.
  if (_context.events && _context.boosters && _context.economy) {
    _context.events->onNewGameStarted.Subscribe(this, &UIBehaviour_PreLevelBoosters::OnNewGameStarted);
    _context.events->onLevelCompleted.Subscribe(this, &UIBehaviour_PreLevelBoosters::OnLevelCompleted);
    _subscribed = true;
  }
  UIBehaviour::OnCreate();
}

// The first Classic crossword won opens the day's gift boxes on the home.
void UIBehaviour_PreLevelBoosters::OnLevelCompleted() {
  const auto& game = _context.levels.ActiveLevelData();
  if (game && game->GetCrosswordType() == CrosswordType::Classic) _context.economy->vars.firstClassicGameWon.SetValue(true);
}

void UIBehaviour_PreLevelBoosters::OnNewGameStarted() {
  BoostersHandler& boosters = _context.boosters->boosters;
  // Both conditions must hold before anything is offered: the first Classic game is completed and
  // the boosters handler allows the popup.
  if (!_context.economy->vars.firstExperienceClassicGameCompleted.Value() || !boosters.ShowPreLevelBoosters()) return;
  _availableBoosters.clear();
  for (BoosterType type : kOrder)
    if (boosters.IsUnlocked(type) && boosters.IsEnabled(type, true)) _availableBoosters.push_back(type);
  // With nothing to offer the state is not activated, and the crossword starts without the popup.
  if (!_availableBoosters.empty()) _state.Activate();
}

void UIBehaviour_PreLevelBoosters::OnOpened() {
  UIBehaviour::OnOpened();
  // OnCreate leaves the row texts blank, and units, prices and selections may have changed since
  // the popup was last open.
  ReloadView();
}

void UIBehaviour_PreLevelBoosters::OnClosed() { UIBehaviour::OnClosed(); }

void UIBehaviour_PreLevelBoosters::ReloadView() {
  if (!_context.boosters) return;
  BoostersHandler& boosters = _context.boosters->boosters;
  const auto& game = _context.levels.ActiveLevelData();
  _subtitle->SetText(game ? game->GetLocalizedCrosswordType() : "");
  _header->SetColor(game && game->GetCrosswordType() == CrosswordType::Mini ? kGreen : kAccent);
  // Only shown rows advance y, so they close up without holes: if just the first and third
  // boosters are shown, they stand at 104 and 204.
  float y = 104.0f;
  for (Toggle& toggle : _toggles) {
    const bool shown = boosters.IsUnlocked(toggle.type) && boosters.IsEnabled(toggle.type, true);
    toggle.node->SetActive(shown);
    if (!shown) continue;
    toggle.node->SetRect({20.0f, y, kCardWidth - 40.0f, 88.0f});
    y += 100.0f;
    const bool ad = boosters.ShouldWatchAd(toggle.type, true);
    // A row ends up in one of three forms: held units show the counter and no price, an
    // advertisement shows its badge with the price text, and otherwise the price text stands
    // alone.
    const bool held = boosters.HasResourceAvailable(toggle.type) && !ad;
    toggle.description->SetText(boosters.GetPreLevelBoosterDescriptionText(toggle.type));
    toggle.price->SetText(boosters.GetPreLevelBoosterPriceText(toggle.type));
    toggle.price->GetNode().SetActive(!held);
    toggle.counter->SetText(std::to_string(boosters.ResourceValue(toggle.type)));
    toggle.counterBadge->SetActive(held);
    toggle.adBadge->SetActive(ad);
    const BoolVariable* selected = boosters.InitialState(toggle.type);
    toggle.check->SetSprite(selected && selected->Value() ? "check" : "check_off");
  }
}

void UIBehaviour_PreLevelBoosters::OnPlayButtonClicked() {
  BoostersHandler& boosters = _context.boosters->boosters;
  std::vector<BoosterType> selected;
  int needed = 0;
  bool advertisement = false;
  for (BoosterType type : kOrder) {
    const BoolVariable* chosen = boosters.InitialState(type);
    if (!chosen || !chosen->Value()) continue;
    // A selection is remembered between crosswords, so a variable can still be on for a booster
    // that is not offered this time; such a booster is neither paid for nor used.
    if (std::find(_availableBoosters.begin(), _availableBoosters.end(), type) == _availableBoosters.end()) continue;
    selected.push_back(type);
    if (boosters.ShouldWatchAd(type, true)) advertisement = true;
    if (!boosters.HasResourceAvailable(type)) needed += boosters.GetBoosterCost(type);
  }
  // The whole sum is tested before anything is spent. With one booster held and another costing
  // 80, needed is 80: a balance of 80 goes on, while 79 opens the shop. With nothing selected
  // needed stays 0, and play simply closes the popup.
  if (boosters.Coins().Value() < needed) {
    _context.states.Get("Shop").Activate();
    return;
  }
  // Captures the selection by value because the advertisement may call this after the method has
  // returned. The popup is closed before the first booster starts on the board.
  auto apply = [this, selected] {
    _availableBoosters.clear();
    _uiSystem.OnBackAll();
    UseBoosters(selected, 0);
  };
  if (!advertisement) {
    apply();
    return;
  }
  // One advertisement covers the selection, however many of its boosters ask for one.
  _context.economy->adsDisplayHandler.ShowRewardedAd("pre_level_boosters", apply, nullptr, nullptr);
}

// One after another: each booster's effect ends before the next one starts.
void UIBehaviour_PreLevelBoosters::UseBoosters(std::vector<BoosterType> selected, std::size_t next) {
  // Ends the chain, and also covers an empty selection.
  if (next >= selected.size()) return;
  BoostersHandler& boosters = _context.boosters->boosters;
  const BoosterType type = selected[next];
  // A booster that asks for an advertisement is not charged here, since this point is reached
  // through the rewarded callback. The others use a held unit first and coins only when there is
  // none.
  if (!boosters.ShouldWatchAd(type, true)) {
    if (boosters.HasResourceAvailable(type)) {
      (void)boosters.TrySpendBooster(type, "pre_level_booster");
    } else {
      // The total was checked before: the spend is not tested again.
      (void)boosters.Coins().TrySpend(boosters.GetBoosterCost(type),
                                      "pre_level_booster_" + std::string(EnumName(type)));
    }
  }
  _context.play.Board().UseBooster(type, true,
                                   [this, selected = std::move(selected), next]() mutable {
                                     // The list moves on into the next call, so no step copies it
                                     // again; `type` was read out before the move and stays valid.
                                     UseBoosters(std::move(selected), next + 1);
                                   });
}

}  // namespace cw

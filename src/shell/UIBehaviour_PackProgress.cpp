/*
 * Shows the active pack as a grid of numbered cells and starts a crossword or the pack's purchase
 * from it. OnCreate builds a fixed pool of cells, each holding the parts for all its states;
 * ReloadView then only places, hides and recolours them, so a refresh creates no nodes. ReloadView
 * also fills `_levelIds` and `_playable`, which OpenLevel reads by cell index, so a click is
 * judged by what the last refresh showed. OnOpened subscribes to the events that call for a
 * refresh and OnClosed undoes it, while `_open` turns ReloadView into a no-op on a closed screen.
 */
#include "shell/UIBehaviour_PackProgress.h"

#include <algorithm>
#include <cmath>

#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "board/UIText_GameTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/ui/UIStates.h"
#include "levels/LevelManager.h"
#include "levels/packs/PacksSubsystem.h"
#include "shell/UI_PackLook.h"

namespace cw {

namespace {

using namespace look;

constexpr float kPanelX = 24.0f;
constexpr float kPanelY = 330.0f;
constexpr float kPanelWidth = kCanvasWidth - 2 * kPanelX;
constexpr float kCell = 84.0f;
// The distance from one cell to the next: 84 of cell and 10 of gap.
constexpr float kPitch = 94.0f;
// Enough cells for the longest pack a content tree is likely to hold; more are not shown.
constexpr std::size_t kMaxCells = 20;
const Color kLockedBackground = Color::Rgb(0xC9CED9);
const Color kLightInk = Color::Rgba(0xFFFFFFE0);

}  // namespace

void UIBehaviour_PackProgress::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& screen = parent.CreateChild("PackScreen");
  screen.Stretch();
  // One above the packs list's 10, so this screen lies over it.
  screen.SetSortingOrder(11);
  screen.AddComponent<UIBehaviour_PackProgress>(context, state);
}

UIBehaviour_PackProgress::UIBehaviour_PackProgress(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context), _state(state) {}

void UIBehaviour_PackProgress::OnCreate() {
  LocalizationSystem& texts = _context.localization;
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  Node& background = root.CreateChild("Background");
  background.Stretch();
  CoverCanvas(background);  // the pack's colour over the whole of a wide canvas
  _background = &background.AddComponent<Image>(kBackground);
  background.AddComponent<HitArea>();

  Node& back = Place(root, "PackBack", {18.0f, 70.0f, 56.0f, 56.0f});
  auto& backIcon = back.AddComponent<Image>(std::string("nav_back"));
  auto& backButton = back.AddComponent<Button>();
  backButton.SetTargetGraphic(&backIcon);
  backButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { _context.states.Get("Packs").Activate(); }), 1);

  Node& logo = Place(root, "Logo", {(kCanvasWidth - 96.0f) / 2.0f, 76.0f, 96.0f, 96.0f});
  _logo = &logo.AddComponent<Image>(std::string("logo_default"));
  Node& title = Place(root, "PackTitle", {kMargin, 184.0f, kCanvasWidth - 2 * kMargin, 48.0f});
  _title = &title.AddComponent<Text>("", Style("Black", 34, TextAlign::Center), Color::White());
  _title->SetAutoSize(18);
  Node& description = Place(root, "PackDescription", {kMargin, 232.0f, kCanvasWidth - 2 * kMargin, 30.0f});
  _description = &description.AddComponent<Text>("", Style("Regular", 19, TextAlign::Center), kLightInk);
  _description->SetAutoSize(12);
  Node& rewards = Place(root, "PackRewards", {kMargin, 270.0f, kCanvasWidth - 2 * kMargin, 36.0f});
  _rewards = &rewards.AddComponent<Text>("", Style("Bold", 21, TextAlign::Center), Color::White());
  _rewards->SetAutoSize(12);

  // The height for two rows is a starting value; ReloadView sets it from the pack's row count.
  Node& panel = Place(root, "Levels", {kPanelX, kPanelY, kPanelWidth, 2 * kPitch + 24.0f});
  _panelImage = &panel.AddComponent<Image>(kRowFill, ImageShape::RoundedRectangle, 26.0f);
  _panel = &panel;
  Node& grid = Place(panel, "Grid", {0.0f, 12.0f, kPanelWidth, 2 * kPitch});
  _grid = &grid;
  for (std::size_t i = 0; i < kMaxCells; ++i) BuildCell(grid, i);

  // The zero y is provisional here and for the unlock button below: ReloadView puts both under the
  // panel once its height is known, and shows one of them.
  Node& progress = Place(root, "PackProgress", {kPanelX, 0.0f, kPanelWidth, 60.0f});
  progress.AddComponent<Image>(Color::Rgba(0xFFFFFF30), ImageShape::RoundedRectangle, 22.0f);
  Node& progressText = Place(progress, "Label", {16.0f, 4.0f, kPanelWidth - 32.0f, 32.0f});
  _progressText = &progressText.AddComponent<Text>("", Style("Bold", 21, TextAlign::Center), Color::White());
  Node& track = Place(progress, "Track", {16.0f, 40.0f, kPanelWidth - 32.0f, 8.0f});
  track.AddComponent<Image>(kBarTrack, ImageShape::RoundedRectangle, 4.0f);
  Node& fill = Place(track, "Fill", {0.0f, 0.0f, kPanelWidth - 32.0f, 8.0f});
  _progressFill = &fill.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 4.0f);
  _progressFill->SetFillMethod(FillMethod::Horizontal);
  _progress = &progress;

  Node& unlock = Place(root, "PackUnlock", {kPanelX + 40.0f, 0.0f, kPanelWidth - 80.0f, 60.0f});
  auto& unlockImage = unlock.AddComponent<Image>(kGreen, ImageShape::RoundedRectangle, 30.0f);
  auto& unlockButton = unlock.AddComponent<Button>();
  unlockButton.SetTargetGraphic(&unlockImage);
  unlockButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { Unlock(); }), 2);
  Node& unlockLabel = Place(unlock, "Label", {0.0f, 0.0f, kPanelWidth - 80.0f, 60.0f});
  _unlockText = &unlockLabel.AddComponent<Text>("", Style("Bold", 24, TextAlign::Center), Color::White());
  _unlockText->SetAutoSize(14);
  _unlock = &unlock;
  (void)texts;
  UIBehaviour::OnCreate();
}

// Stacks the parts for all states of a cell in the same square, where some overlap: the logo
// covers 24 to 64 down and the time 49 to 65. That works because ReloadView never shows those two
// together. Call it with indices rising from 0, since a cell's position in `_cells` must equal the
// index its button passes to OpenLevel.
void UIBehaviour_PackProgress::BuildCell(Node& grid, std::size_t index) {
  UI_PackProgressLevel cell;
  cell._id = static_cast<int>(index);
  Node& node = Place(grid, "PackLevel" + std::to_string(index + 1), {0.0f, 0.0f, kCell, kCell});
  cell.node = &node;
  cell.background = &node.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 18.0f);
  cell.button = &node.AddComponent<Button>();
  cell.button->SetTargetGraphic(cell.background);
  // The index is captured by value, so the button keeps its place in the grid whichever pack is
  // shown. Adding it to 100 gives each cell its own number, apart from the 1 and 2 used for the
  // back and unlock buttons.
  cell.button->onClick.Subscribe(this, SimpleEvent::Callback([this, index] { OpenLevel(index); }), 100 + index);
  Node& number = Place(node, "Number", {6.0f, 4.0f, 30.0f, 24.0f});
  cell.number = &number.AddComponent<Text>(std::to_string(index + 1), Style("Bold", 18, TextAlign::Left), kInk);
  Node& lock = Place(node, "Lock", {(kCell - 34.0f) / 2.0f, (kCell - 34.0f) / 2.0f, 34.0f, 34.0f});
  lock.AddComponent<Image>(std::string("lock"));
  cell.lock = &lock;
  Node& logo = Place(node, "Logo", {(kCell - 40.0f) / 2.0f, 24.0f, 40.0f, 40.0f});
  cell.logoImage = &logo.AddComponent<Image>(std::string("logo_default"));
  cell.logo = &logo;
  Node& percent = Place(node, "Percent", {0.0f, 24.0f, kCell, 24.0f});
  cell.percent = &percent.AddComponent<Text>("", Style("Bold", 18, TextAlign::Center), kAccent);
  Node& progress = Place(node, "Progress", {10.0f, kCell - 16.0f, kCell - 20.0f, 6.0f});
  progress.AddComponent<Image>(Color::Rgb(0xD5DCEA), ImageShape::RoundedRectangle, 3.0f);
  Node& fill = Place(progress, "Fill", {0.0f, 0.0f, kCell - 20.0f, 6.0f});
  cell.progressFill = &fill.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 3.0f);
  cell.progressFill->SetFillMethod(FillMethod::Horizontal);
  cell.progress = &progress;
  // Three stars of 22 make 66, centred in the cell with (84 - 66) / 2 = 9 on each side.
  Node& stars = Place(node, "Stars", {(kCell - 66.0f) / 2.0f, 26.0f, 66.0f, 22.0f});
  for (int s = 0; s < 3; ++s) {
    Node& star = Place(stars, "Star" + std::to_string(s + 1), {static_cast<float>(s) * 22.0f, 0.0f, 22.0f, 22.0f});
    cell.starImages.push_back(&star.AddComponent<Image>(std::string("star_empty")));
  }
  cell.stars = &stars;
  Node& time = Place(node, "Time", {0.0f, kCell - 35.0f, kCell, 16.0f});
  cell.time = &time.AddComponent<Text>("", Style("Regular", 13, TextAlign::Center), kMutedInk);
  // The struct holds plain pointers to its views, so copying it into the vector leaves the nodes
  // as they are.
  _cells.push_back(cell);
}

void UIBehaviour_PackProgress::OnOpened() {
  UIBehaviour::OnOpened();
  // Has to come before ReloadView, which returns at once while the flag is false.
  _open = true;
  _state.SetBackAction([this] { _context.states.Get("Packs").Activate(); });
  if (_context.packs) _context.packs->handler.onPackPurchased.Subscribe(this, &UIBehaviour_PackProgress::OnPackPurchased);
  _context.contentChanged.Subscribe(this, &UIBehaviour_PackProgress::OnPackPurchased);
  ReloadView();
  // Comes after the refresh, so that a popup opened by it lies over a screen that already shows
  // the current pack.
  if (_context.packs) _context.packs->handler.CheckIfNeedToCollectPackRewards();
}

void UIBehaviour_PackProgress::OnClosed() {
  _open = false;
  _state.SetBackAction(nullptr);
  // Undoes both subscriptions made in OnOpened, so the next opening starts without them.
  if (_context.packs)
    _context.packs->handler.onPackPurchased.Unsubscribe(this, &UIBehaviour_PackProgress::OnPackPurchased);
  _context.contentChanged.Unsubscribe(this, &UIBehaviour_PackProgress::OnPackPurchased);
  UIBehaviour::OnClosed();
}

void UIBehaviour_PackProgress::OnPackPurchased() { ReloadView(); }

// Works from top to bottom: the pack's heading, the panel's size, the cells in playing order, then
// the strip under the panel, whose place depends on that size. An early return leaves the views
// and the arrays read by OpenLevel as they were.
void UIBehaviour_PackProgress::ReloadView() {
  if (!_open || !_context.packs) return;
  PacksSubsystem& packs = *_context.packs;
  const std::optional<Pack> pack = packs.handler.ActivePack();
  if (!pack) return;
  LocalizationSystem& texts = _context.localization;
  const ColorsData::Entry& colors = packs.colorsData.GetColorsData(pack->Category);
  const bool locked = packs.handler.IsPackLocked(*pack);
  _background->SetColor(colors.MainColor);
  // A logo key of the pack's own wins; the category's logo is used when it is empty.
  _logo->SetSprite(pack->LogoKey.empty() ? packs.categoriesData.GetLogoForCategory(pack->Category)
                                         : packs.categoriesData.GetLogoForLogoKey(pack->LogoKey));
  _title->SetText(pack->GetLocalizedCategory());
  _description->SetText(pack->GetLocalizedDescription());
  _rewards->SetText(pack->Rewards.rewards.empty() ? std::string()
                                                   : texts.Localize("pack_reward") + ":" + packlook::RewardsText(*pack));

  _levelIds = packs.handler.GetPackIds(pack->Category);
  // The grid is limited by the pool: 23 crosswords would fill the 20 cells and no more.
  const std::size_t count = std::min(_levelIds.size(), _cells.size());
  // A short pack gets as many columns as crosswords, so its single row can be centred. Three give
  // 3 columns and 1 row; twelve give 5 columns and (12 + 4) / 5 = 3 rows. The lower bound of 1
  // keeps the divisions valid for an empty pack.
  const std::size_t columns = std::clamp<std::size_t>(count, 1, kColumns);
  const std::size_t rows = (count + columns - 1) / columns;
  // The last column has no gap after it: 5 columns take 470 - 10 = 460, and 3 take 272. What is
  // left of the panel's width is split evenly on both sides.
  const float gridWidth = static_cast<float>(columns) * kPitch - (kPitch - kCell);
  const float left = (kPanelWidth - gridWidth) / 2.0f;
  _panelImage->SetColor(locked ? kLockedBackground : colors.SecondaryColor);
  // Rows without the last gap, plus 12 above and below: 3 rows give 282 + 24 - 10 = 296. An empty
  // pack still gets a panel one row high, 108.
  const float panelHeight = static_cast<float>(std::max<std::size_t>(rows, 1)) * kPitch + 24.0f - (kPitch - kCell);
  _panel->SetRect({kPanelX, kPanelY, kPanelWidth, panelHeight});
  _grid->SetRect({0.0f, 12.0f, kPanelWidth, panelHeight - 24.0f});

  LevelManager& levels = _context.levels;
  // Sized for the whole pool and cleared first, so the hidden cells, which the loop skips, count
  // as not playable.
  _playable.assign(_cells.size(), false);
  // Played in order: the crosswords before one must be done before it opens.
  bool earlierDone = true;
  int completedCount = 0;
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    UI_PackProgressLevel& cell = _cells[i];
    if (i >= count) {
      cell.node->SetActive(false);
      continue;
    }
    const std::string& id = _levelIds[i];
    cell.node->SetActive(true);
    // Row by row from the left: with 5 columns, index 7 falls in column 2 of row 1, at left + 188
    // and 94 down.
    cell.node->SetRect({left + static_cast<float>(i % columns) * kPitch, static_cast<float>(i / columns) * kPitch, kCell, kCell});
    const std::optional<CompletedGameData> completed = levels.GetCompletedGameData(id);
    // A completed record wins: the active game is looked up only without one, so `active` is null
    // for a completed crossword.
    const std::shared_ptr<GameLevelData> active = completed ? nullptr : levels.GetActiveGameData(id);
    // A saved game that is itself finished but has no completed record does not count as started;
    // it opens by the playing order alone.
    const bool inProgress = active && !active->IsCompleted();
    // A crossword still on its way to the device waits, without a lock.
    const bool onDevice = active || completed ||
                          _context.packs->handler.IsLevelOnDevice(pack->Category, id);
    // With crosswords 1 and 2 completed, 3 untouched, 4 started and 5 untouched, the first four
    // open, 4 because it was started, while 5 waits for 3. This takes the pack to be unlocked and
    // the crosswords to be on the device.
    const bool playable = !locked && onDevice && (completed || inProgress || earlierDone);
    if (completed) ++completedCount;
    // Updated only after `playable` is decided, as the flag speaks of the crosswords before this
    // one. Moved up, it would make a crossword wait for its own completion.
    earlierDone = earlierDone && completed.has_value();
    _playable[i] = playable;
    cell.button->SetInteractable(playable);
    // In a locked pack this puts a lock on each shown crossword that is on the device. The number
    // gives way whenever the cell cannot be played.
    cell.lock->SetActive(!playable && onDevice);
    cell.number->GetNode().SetActive(playable);
    cell.background->SetColor(playable ? Color::White() : Color::Rgb(0xE6E9F0));
    const bool showProgress = playable && inProgress;
    cell.progress->SetActive(showProgress);
    cell.percent->GetNode().SetActive(showProgress);
    if (showProgress) {
      const float completion = active->Completion();
      cell.progressFill->SetFillAmount(completion);
      // The cast drops the fraction: a completion of 0.756 reads 75%.
      cell.percent->SetText(std::to_string(static_cast<int>(completion * 100.0f)) + "%");
    }
    cell.stars->SetActive(playable && completed.has_value());
    // Star `s` is gold while it is below the number earned, so 2 stars give gold, gold, empty.
    // Sprites left from another pack need no reset without a record, because the row of stars is
    // then hidden.
    if (completed)
      for (std::size_t s = 0; s < cell.starImages.size(); ++s)
        cell.starImages[s]->SetSprite(static_cast<int>(s) < completed->Stars() ? "star_gold" : "star_empty");
    // The logo marks a crossword that can be opened but has not been started, the one case with
    // neither stars nor a percentage to show.
    cell.logo->SetActive(playable && !completed && !inProgress);
    cell.logoImage->SetSprite(packs.categoriesData.GetLogoForCategory(pack->Category));
    cell.logoImage->SetColor(colors.MainColor);
    cell.time->GetNode().SetActive(playable && (completed || inProgress));
    // Falls back to 0 for an untouched crossword; the line above has hidden the text by then.
    cell.time->SetText(UIText_GameTime::FormatTime(completed ? completed->Time() : (active ? active->T : 0)));
  }

  // 24 under the panel: three rows give 330 + 296 + 24 = 650.
  const float below = kPanelY + panelHeight + 24.0f;
  // `locked` picks one of the two, so the progress strip and the unlock button can share the same
  // place.
  _progress->SetActive(!locked);
  _unlock->SetActive(locked);
  _progress->SetRect({kPanelX, below, kPanelWidth, 60.0f});
  _unlock->SetRect({kPanelX + 40.0f, below, kPanelWidth - 80.0f, 60.0f});
  const int total = static_cast<int>(_levelIds.size());
  _progressText->SetText(packlook::ProgressText(completedCount, total, texts));
  // A pack without crosswords shows a full bar, which also avoids dividing by zero. Otherwise 3 of
  // 12 fill 0.25.
  _progressFill->SetFillAmount(total == 0 ? 1.0f : static_cast<float>(completedCount) / static_cast<float>(total));
  _unlockText->SetText(texts.Localize("unlock_for") + " " + packlook::CoinsText(pack->Cost));
}

// The index is checked against both arrays because the pool can have more cells than the pack has
// crosswords, and both are empty until a first refresh. The `_playable` check repeats the button's
// own state, so the rule holds for any caller.
void UIBehaviour_PackProgress::OpenLevel(std::size_t index) {
  if (!_context.packs || index >= _levelIds.size() || index >= _playable.size() || !_playable[index]) return;
  const std::optional<std::string> pack = _context.packs->handler.ActivePackCategory();
  if (!pack) return;
  // The game screen is loaded only once the crossword's data has been; on failure the player stays
  // here.
  if (_context.levels.LoadLevelData(*pack, _levelIds[index])) _context.levels.LoadGameScreen();
}

// Asks for the active pack at the moment of the click instead of keeping one from the last
// refresh. The purchase's result is not looked at here.
void UIBehaviour_PackProgress::Unlock() {
  if (!_context.packs) return;
  const std::optional<Pack> pack = _context.packs->handler.ActivePack();
  if (!pack) return;
  // A purchase rebuilds through the pack-purchased event.
  _context.packs->handler.TryPurchasePack(*pack);
}

}  // namespace cw

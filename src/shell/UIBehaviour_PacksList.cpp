/*
 * Lists the packs as cards grouped into titled areas and opens the one that is clicked. A refresh
 * destroys the areas and builds them again from BuildPacksListAreas, so nothing stored in a card
 * outlives it. ReloadView passes a running height and card number through BuildArea, which adds
 * one UIButton_Pack per pack and has Initialize fill the views made by the card's OnCreate. A
 * click makes the pack active in the packs handler, where the pack screen finds it. While the list
 * is open, a purchase or a change of the content width brings a refresh.
 */
#include "shell/UIBehaviour_PacksList.h"

#include <algorithm>

#include "framework/localization/UIText_Localized.h"
#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"
#include "framework/AbstractLogger.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/ui/UIStates.h"
#include "levels/LevelEntryPointHelper.h"
#include "levels/packs/PacksListAreas.h"
#include "levels/packs/PacksSubsystem.h"
#include "shell/UI_PackLook.h"

namespace cw {

namespace {

using namespace look;

constexpr float kListTop = 140.0f;
constexpr float kGap = 18.0f;
// Half of what the canvas leaves after a 24 margin on both sides and one gap, so two cards exactly
// fill the phone's width.
constexpr float kCardWidth = (kCanvasWidth - 2 * 24.0f - kGap) / 2.0f;
constexpr float kCardHeight = 178.0f;
constexpr float kTopHeight = 84.0f;
constexpr float kAreaTitleHeight = 44.0f;

}  // namespace

void UIBehaviour_PacksList::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& screen = parent.CreateChild("Packs");
  screen.Stretch();
  screen.SetSortingOrder(10);
  screen.AddComponent<UIBehaviour_PacksList>(context, state);
}

UIBehaviour_PacksList::UIBehaviour_PacksList(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context), _state(state) {}

void UIBehaviour_PacksList::OnCreate() {
  Node& root = GetNode().CreateChild("Content");
  CentreColumn(root);
  // Kept, like the title, the scroll view and the list further down, because ReloadView resizes
  // them when the canvas changes.
  _content = &root;
  Node& background = root.CreateChild("Background");
  background.Stretch();
  CoverCanvas(background);
  background.AddComponent<Image>(kBackground);
  background.AddComponent<HitArea>();

  Node& back = Place(root, "PacksBack", {18.0f, 70.0f, 56.0f, 56.0f});
  auto& backIcon = back.AddComponent<Image>(std::string("nav_back"));
  auto& backButton = back.AddComponent<Button>();
  backButton.SetTargetGraphic(&backIcon);
  backButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { _context.states.Get("Main").Activate(); }), 1);
  Node& title = Place(root, "PacksTitle", {90.0f, 70.0f, kCanvasWidth - 180.0f, 56.0f});
  _title = &title;
  AddLocalizedText(title, _context.localization, "packs_title", Style("Black", 34, TextAlign::Center),
                           Color::White())
      .SetAutoSize(18);

  Node& view = Place(root, "PacksScroll", {0.0f, kListTop, kCanvasWidth, kCanvasHeight - kListTop});
  _view = &view;
  view.AddComponent<HitArea>();
  _scroll = &view.AddComponent<ScrollArea>(ScrollAreaSettings{.horizontal = false, .vertical = true});
  Node& list = Place(view, "List", {0.0f, 0.0f, kCanvasWidth, kCanvasHeight - kListTop});
  _scroll->SetContent(&list);
  _list = &list;
  UIBehaviour::OnCreate();
}

void UIBehaviour_PacksList::OnOpened() {
  UIBehaviour::OnOpened();
  _open = true;
  _state.SetBackAction([this] { _context.states.Get("Main").Activate(); });
  // Set on each opening, which replaces an entry point left from before; a click on an active
  // welcome pack changes it again.
  LevelEntryPointHelper::SetLevelEntryPoint(LevelEntryPoint::SpecialMenu);
  if (_context.packs) _context.packs->handler.onPackPurchased.Subscribe(this, &UIBehaviour_PacksList::ReloadView);
  _context.scene.GetSafeArea().onChanged.Subscribe(this, &UIBehaviour_PacksList::OnCanvasChanged);
  // Only an opening returns to the top. Refreshes after a purchase or a resize do not scroll by
  // themselves.
  if (_scroll) _scroll->ScrollTo({0.0f, 0.0f});
  ReloadView();
  // Left until the cards are built, so that a popup opened by it lies over a filled list.
  if (_context.packs) _context.packs->handler.CheckIfNeedToCollectPackRewards();
}

void UIBehaviour_PacksList::OnClosed() {
  // From here ReloadView does nothing; the back action and the subscriptions from OnOpened are
  // then taken away as well.
  _open = false;
  _state.SetBackAction(nullptr);
  if (_context.packs) _context.packs->handler.onPackPurchased.Unsubscribe(this, &UIBehaviour_PacksList::ReloadView);
  _context.scene.GetSafeArea().onChanged.Unsubscribe(this, &UIBehaviour_PacksList::OnCanvasChanged);
  UIBehaviour::OnClosed();
}

// Below twice the phone's width the content keeps the phone's width, so a slightly wider canvas
// gains margins, not columns. From there on it takes the canvas less 24 on each side, up to the
// width of five cards: with cards 300 wide that is 48 + 5 * 318 - 18 = 1620. Outside a scene the
// phone's width is assumed.
float UIBehaviour_PacksList::ContentWidth() const {
  const Scene* scene = Scene::Of(GetNode());
  const float canvas = scene ? scene->CanvasSize().width : kCanvasWidth;
  // Five columns at most: a row of cards stays within one look.
  return canvas < 2.0f * kCanvasWidth ? kCanvasWidth : std::min(canvas - 48.0f, 48.0f + 5.0f * (kCardWidth + kGap) - kGap);
}

void UIBehaviour_PacksList::OnCanvasChanged() {
  // `_width` is the width of the last refresh, so a change that leaves the content width alone,
  // such as one in height, does not rebuild the cards. The exact comparison works because both
  // values come from the same calculation.
  if (ContentWidth() != _width) ReloadView();
}

// Sizes the column, its title and the scroll view for the current width, then replaces the list's
// children. The old areas go first, last child foremost; otherwise the new ones would be laid over
// them.
void UIBehaviour_PacksList::ReloadView() {
  if (!_open || !_list || !_context.packs) return;
  // Stored before any area is built, because BuildArea takes its columns and margins from it.
  _width = ContentWidth();
  CentreColumn(*_content, _width);
  _title->SetSize({_width - 180.0f, 56.0f});
  _view->SetSize({_width, kCanvasHeight - kListTop});
  while (_list->ChildCount() > 0) _list->DestroyChild(_list->Child(_list->ChildCount() - 1));
  PacksSubsystem& packs = *_context.packs;
  const PacksListAreas areas = BuildPacksListAreas(packs.handler, packs.categoriesData);
  float y = 0.0f;
  // Runs on through the areas, so card names do not repeat: after three played packs, the first
  // completed one is Pack4.
  int number = 0;
  y = BuildArea(*_list, "packs_played", areas.played, y, number);
  y = BuildArea(*_list, "packs_completed", areas.completed, y, number);
  y = BuildArea(*_list, "packs_calendar", areas.calendar, y, number);
  y = BuildArea(*_list, "packs_premium", areas.premium, y, number);
  // At least as high as the view, so a few cards still give a list that fills it.
  _list->SetRect({0.0f, 0.0f, _width, std::max(y + kGap, kCanvasHeight - kListTop)});
}

// Lays out one area from `y` down and returns where the next one starts, which is `y` itself for
// an empty area. The columns are as many whole cards as fit: with cards 300 wide and a width of
// 1400, (1400 - 48 + 18) / 318 gives 4. The minimum of two also covers a quotient that rounding
// leaves just under 2.
float UIBehaviour_PacksList::BuildArea(Node& list, const char* titleKey, const std::vector<Pack>& packs, float y,
                                       int& number) {
  // An area shows only when it holds a card.
  if (packs.empty()) return y;
  // As many columns as the width holds, two on the phone, the cards in the middle.
  const std::size_t columns =
      std::max<std::size_t>(2, static_cast<std::size_t>((_width - 48.0f + kGap) / (kCardWidth + kGap)));
  // Centres the row, adding back the gap that the last card does not need: 4 columns of 300 in a
  // width of 1400 leave (1400 - 1272 + 18) / 2 = 73 on each side. The area's title starts at the
  // same edge.
  const float left = (_width - static_cast<float>(columns) * (kCardWidth + kGap) + kGap) / 2.0f;
  // The height is unknown until the cards are placed, so it starts at 0 and is set at the end.
  Node& area = Place(list, std::string("Area_") + titleKey, {0.0f, y, _width, 0.0f});
  Node& title = Place(area, "Title", {left, 0.0f, _width - 2.0f * left, kAreaTitleHeight});
  AddLocalizedText(title, _context.localization, titleKey, Style("Bold", 24, TextAlign::Left), kSoftWhite)
      .SetAutoSize(14);
  float cardY = kAreaTitleHeight;
  for (std::size_t i = 0; i < packs.size(); ++i) {
    const float x = left + static_cast<float>(i % columns) * (kCardWidth + kGap);
    // Each multiple of the column count starts a new row, except 0, whose row is already in place.
    // With 4 columns the fifth card, index 4, moves down by 196 and back to the left edge.
    if (i > 0 && i % columns == 0) cardY += kCardHeight + kGap;
    Node& card = Place(area, "Pack" + std::to_string(++number), {x, cardY, kCardWidth, kCardHeight});
    card.AddComponent<UIButton_Pack>(_context, kCardWidth, kCardHeight).Initialize(packs[i]);
  }
  // From the last row's top, plus a card and the gap to the next area: two rows give 44 + 196 +
  // 178 + 18 = 436.
  const float height = cardY + kCardHeight + kGap;
  area.SetRect({0.0f, y, _width, height});
  return y + height;
}

// ---- UIButton_Pack -----------------------------------------------------------------------------

UIButton_Pack::UIButton_Pack(ScreenContext& context, float width, float height)
    : _context(context), _width(width), _height(height) {}

// Makes the parts for a purchased and for an unpurchased pack together, and Initialize shows the
// ones that apply. The progress bar (164 to 170 down at a height of 178) and the price (136 to
// 166) overlap, so they must not be shown at once.
void UIButton_Pack::OnCreate() {
  Node& card = GetNode();
  auto& background = card.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 22.0f);
  background.SetDropEdge(5.0f, kCardShadow);
  auto& button = card.AddComponent<Button>();
  button.SetTargetGraphic(&background);
  button.onClick.Subscribe(this, SimpleEvent::Callback([this] { OnButtonClick(); }), 1);

  Node& top = Place(card, "Top", {0.0f, 0.0f, _width, kTopHeight});
  _top = &top.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 22.0f);
  Node& logo = Place(top, "Logo", {(_width - 60.0f) / 2.0f, 12.0f, 60.0f, 60.0f});
  _logo = &logo.AddComponent<Image>(std::string("logo_default"));
  Node& lock = Place(top, "Lock", {12.0f, 12.0f, 30.0f, 30.0f});
  lock.AddComponent<Image>(std::string("lock"));
  _lock = &lock;
  Node& completed = Place(top, "Completed", {_width - 44.0f, 10.0f, 34.0f, 34.0f});
  completed.AddComponent<Image>(std::string("check"));
  _completed = &completed;

  Node& title = Place(card, "Title", {12.0f, kTopHeight + 6.0f, _width - 24.0f, 30.0f});
  _title = &title.AddComponent<Text>("", Style("Bold", 21, TextAlign::Left), kInk);
  _title->SetAutoSize(12);
  Node& subtitle = Place(card, "Subtitle", {12.0f, kTopHeight + 36.0f, _width - 24.0f, 20.0f});
  _subtitle = &subtitle.AddComponent<Text>("", Style("Regular", 15, TextAlign::Left), kMutedInk);
  _subtitle->SetAutoSize(10);
  Node& progressText = Place(card, "ProgressText", {12.0f, kTopHeight + 58.0f, _width - 24.0f, 20.0f});
  _progressText = &progressText.AddComponent<Text>("", Style("Bold", 15, TextAlign::Left), kGreen);
  _progressText->SetAutoSize(10);
  Node& progress = Place(card, "Progress", {12.0f, _height - 14.0f, _width - 24.0f, 6.0f});
  progress.AddComponent<Image>(Color::Rgb(0xD5DCEA), ImageShape::RoundedRectangle, 3.0f);
  Node& fill = Place(progress, "Fill", {0.0f, 0.0f, _width - 24.0f, 6.0f});
  _progressFill = &fill.AddComponent<Image>(kGreen, ImageShape::RoundedRectangle, 3.0f);
  _progressFill->SetFillMethod(FillMethod::Horizontal);
  _progress = &progress;
  Node& price = Place(card, "Price", {_width - 96.0f, kTopHeight + 52.0f, 86.0f, 30.0f});
  price.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 15.0f);
  Node& priceLabel = Place(price, "Label", {0.0f, 0.0f, 86.0f, 30.0f});
  _priceText = &priceLabel.AddComponent<Text>("", Style("Bold", 16, TextAlign::Center), Color::White());
  _priceText->SetAutoSize(10);
  _price = &price;
}

// Does not depend on the pack: each card has the same localized word as its subtitle.
std::string UIButton_Pack::GetDescription() const {
  return _context.localization.Localize("pack", TextCase::Capitalized);
}

// Needs the views from OnCreate, which it uses without a check. Without a pack or the packs
// subsystem it logs an error and hides the card instead of showing the placeholders.
void UIButton_Pack::Initialize(const std::optional<Pack>& pack) {
  if (!pack || !_context.packs) {
    FrameworkLogger::Log([] { return "[UIButton_Pack][Initialize] - packData is NULL!"; }, LogSeverity::Error);
    GetNode().SetActive(false);
    return;
  }
  // Kept for OnButtonClick, which does nothing while no pack is set.
  _pack = pack;
  GetNode().SetActive(true);
  PacksSubsystem& packs = *_context.packs;
  const auto [done, total] = packs.handler.GetPackProgress(*pack);
  const bool purchased = packs.handler.IsPackPurchased(*pack);
  // Ownership is part of the test, so an unpurchased pack gets no check mark even when `done`
  // equals `total`, as with 0 of 0.
  const bool completed = purchased && done == total;
  _top->SetColor(packs.colorsData.GetColorsData(pack->Category).TopBg);
  _logo->SetSprite(pack->LogoKey.empty() ? packs.categoriesData.GetLogoForCategory(pack->Category)
                                         : packs.categoriesData.GetLogoForLogoKey(pack->LogoKey));
  _title->SetText(pack->GetLocalizedCategory());
  _subtitle->SetText(GetDescription());
  _lock->SetActive(packs.handler.IsPackLocked(*pack));
  _completed->SetActive(completed);
  _progress->SetActive(purchased);
  _price->SetActive(!purchased);
  // One text line serves both cases: the progress of a purchased pack, or the number of puzzles in
  // one still to be bought. Only the second changes the colour, so the green from OnCreate relies
  // on a card being filled once, as BuildArea does.
  if (purchased) {
    _progressText->SetText(packlook::ProgressText(done, total, _context.localization));
    // A pack without puzzles counts as full, which keeps the division away from zero.
    _progressFill->SetFillAmount(total == 0 ? 1.0f : static_cast<float>(done) / static_cast<float>(total));
  } else {
    _progressText->SetText(std::to_string(total) + " " + _context.localization.Localize("puzzles"));
    _progressText->SetColor(kMutedInk);
    _priceText->SetText(pack->IsFree() ? _context.localization.Localize("free") : packlook::CoinsText(pack->Cost));
  }
}

// Does not ask whether the pack is locked: a locked one opens too, and its screen then offers the
// unlock button.
void UIButton_Pack::OnButtonClick() {
  if (!_pack || !_context.packs) return;
  // The welcome pack opened from the list counts as opened from the specials.
  for (const WelcomePack& entry : _context.packs->vars.welcomePacks.Value().packs)
    if (entry.isActive && entry.packId == _pack->Category)
      LevelEntryPointHelper::SetLevelEntryPoint(LevelEntryPoint::WelcomeSpecials);
  // Must come before the activation, because the pack screen reads the active pack from the
  // handler as it opens and would otherwise show the previous one.
  _context.packs->handler.SetActivePack(*_pack);
  _context.states.Get("Pack").Activate();
}

}  // namespace cw

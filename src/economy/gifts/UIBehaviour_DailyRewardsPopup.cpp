/*
 * Builds the popup's nodes once, then redraws them from the gifts handler on each opening and
 * after a gift lands while boxes remain. A box asks the popup for its bundle through Reward, which
 * records the box as opened, sends the bundle to the reward box animation and leaves a completion
 * callback behind. That callback reaches OnGiftGranted, which either redraws the popup or leaves
 * it after the last box. Without an economy subsystem only a backdrop is built, and the handler is
 * never touched.
 */
#include "economy/gifts/UIBehaviour_DailyRewardsPopup.h"

#include <string>

#include "framework/localization/UIText_Localized.h"
#include "board/BoardSubsystem.h"
#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "economy/EconomySubsystem.h"
#include "economy/UIText_VariableDisplay_ResourceTemporary.h"
#include "economy/gifts/DailyRewardBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"

namespace cw {

namespace {

using namespace look;
constexpr float kCardWidth = kCanvasWidth - 2.0f * kMargin;
constexpr float kBoxWidth = 120.0f;
constexpr float kBoxHeight = 140.0f;
// Three boxes leave four equal gaps, counting the two at the card's edges. The 3 and the 4 are
// written out here, so they have to change together with kBoxes.
constexpr float kBoxGap = (kCardWidth - 3.0f * kBoxWidth) / 4.0f;
constexpr const char* kRewardIds[] = {"coins", "see_wrong", "show_word", "add_letters", "show_letter"};

// Coins use their id as the sprite name, while the other rewards get a prefix: "see_wrong" becomes
// "booster_see_wrong".
std::string IconOf(const std::string& id) { return id == "coins" ? id : "booster_" + id; }

}  // namespace

void UIBehaviour_DailyRewardsPopup::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("DailyGifts");
  popup.Stretch();
  popup.SetSortingOrder(75);
  popup.AddComponent<UIBehaviour_DailyRewardsPopup>(context, state);
}

UIBehaviour_DailyRewardsPopup::UIBehaviour_DailyRewardsPopup(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context), _economy(context.economy) {
  if (!_economy) return;
  DailyGiftsHandler& gifts = _economy->gifts->dailyGifts;
  gifts.AttachState(&state);
  // The check holds a reference to the board's boosters, so it must not stay in the handler after
  // the popup; the destructor replaces it with null. Without boosters the handler gets no check
  // from here.
  if (context.boosters)
    gifts.SetBoosterEnabled([&boosters = context.boosters->boosters](BoosterType type) {
      return boosters.IsEnabled(type, false);
    });
}

// Clearing the shared flag first tells a completion callback still held by the animation that its
// popup is gone. The handler lives on in the economy, so the state pointer and the booster check
// given to it in the constructor are withdrawn as well.
UIBehaviour_DailyRewardsPopup::~UIBehaviour_DailyRewardsPopup() {
  *_alive = false;
  if (!_economy) return;
  _economy->gifts->dailyGifts.AttachState(nullptr);
  _economy->gifts->dailyGifts.SetBoosterEnabled(nullptr);
}

void UIBehaviour_DailyRewardsPopup::OnCreate() {
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  Backdrop(root);
  // The base OnCreate has to run on this path too. The view pointers stay null and _boxes stays
  // empty, which is why Initialize checks _economy before using them.
  if (!_economy) {
    UIBehaviour::OnCreate();
    return;
  }
  LocalizationSystem& texts = _context.localization;

  // The balance, just above the card and clear of the reward box's top bar, counts the coins up.
  Node& balance = Place(root, "Balance", {(kCanvasWidth - 170.0f) / 2.0f, 180.0f, 170.0f, 52.0f});
  balance.AddComponent<Image>(kRowFill, ImageShape::RoundedRectangle, 26.0f);
  Node& coinIcon = Place(balance, "Icon", {10.0f, 8.0f, 36.0f, 36.0f});
  coinIcon.AddComponent<Image>(std::string("coins"));
  Node& coinText = Place(balance, "DailyGiftCoins", {54.0f, 0.0f, 106.0f, 52.0f});
  auto& coins = coinText.AddComponent<Text>("", Style("Bold", 24, TextAlign::Left), kInk);
  coinText.AddComponent<UIText_VariableDisplay_ResourceTemporary>(_economy->inventory.vars.coins,
                                                                  _economy->run.coinsTemporaryValue, coins);

  Node& card = PopupCard(root, {kMargin, 250.0f, kCardWidth, 440.0f});
  Node& bar = Place(card, "TopBar", {0.0f, 0.0f, kCardWidth, 18.0f});
  bar.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 9.0f);
  Node& title = Place(card, "Title", {24.0f, 34.0f, kCardWidth - 48.0f, 44.0f});
  AddLocalizedText(title, texts, "daily_gifts_title", Style("Bold", 30, TextAlign::Center), kInk);
  Node& clue = Place(card, "DailyGiftClue", {24.0f, 82.0f, kCardWidth - 48.0f, 32.0f});
  AddLocalizedText(clue, texts, "daily_gifts_clue", Style("Regular", 22, TextAlign::Center), kMutedInk)
      .SetAutoSize(14);
  _clueView = &clue;

  Node& row = Place(card, "Boxes", {0.0f, 140.0f, kCardWidth, kBoxHeight + 40.0f});
  for (int i = 0; i < kBoxes; ++i) BuildBox(row, i);

  Node& next = Place(card, "GiftContinue", {60.0f, 350.0f, kCardWidth - 120.0f, 60.0f});
  auto& nextImage = next.AddComponent<Image>(kGreen, ImageShape::RoundedRectangle, 30.0f);
  auto& nextButton = next.AddComponent<Button>();
  nextButton.SetTargetGraphic(&nextImage);
  nextButton.onClick.Subscribe(this, SimpleEvent::Callback([this] { _uiSystem.OnBack(); }), 1);
  Node& label = Place(next, "Label", {0.0f, 0.0f, kCardWidth - 120.0f, 60.0f});
  AddLocalizedText(label, texts, "continue", Style("Bold", 24, TextAlign::Center), Color::White());
  // Kept with _clueView for Initialize, which shows exactly one of the two: the clue before the
  // day's first box is opened, the continue button afterwards.
  _continueButton = &next;
  UIBehaviour::OnCreate();
}

// Builds one box with its flare, sprite, reward views and advertisement badge, then hands the
// parts to a DailyRewardBox. It reads _economy unchecked, so it may run only after OnCreate has
// found one.
void UIBehaviour_DailyRewardsPopup::BuildBox(Node& row, int index) {
  // Ids count from 1 while the index counts from 0: index 0 gives box 1 and the node "DailyGift1".
  // The same id later goes to OnRewardCompleted.
  const int boxId = index + 1;
  const float x = kBoxGap + static_cast<float>(index) * (kBoxWidth + kBoxGap);
  Node& node = row.CreateChild("DailyGift" + std::to_string(boxId));
  node.SetPivot({0.5f, 0.5f});
  node.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  node.SetSize({kBoxWidth, kBoxHeight});
  // The pivot is the box's middle, so half its size is added to the top left corner. For index 1,
  // x is two gaps plus 120, and the centre lies 60 further right; vertically it is 20 + 70 = 90.
  node.SetAnchoredPosition({x + kBoxWidth / 2.0f, 20.0f + kBoxHeight / 2.0f});

  Node& flare = Place(node, "Flare", {0.0f, 4.0f, kBoxWidth, kBoxWidth});
  flare.AddComponent<Image>(Color::Rgba(0xFFD54F59), ImageShape::Ellipse);
  Node& body = Place(node, "Box", {12.0f, 14.0f, kBoxWidth - 24.0f, kBoxWidth - 24.0f});
  auto& image = body.AddComponent<Image>(std::string(DailyRewardBox::kSprite));
  auto& button = node.AddComponent<Button>();
  button.SetTargetGraphic(&image);

  Node& rewards = Place(node, "Rewards", {0.0f, 0.0f, kBoxWidth, kBoxHeight});
  rewards.AddComponent<VerticalLayout>(LinearLayoutSettings{.spacing = 4.0f, .alignment = ChildAlignment::MiddleCenter});
  std::vector<RewardView*> views;
  // Each box gets a view for every possible reward up front, since its bundle is not known when
  // the nodes are built. The container starts with an empty list.
  for (const char* id : kRewardIds) {
    Node& item = rewards.CreateChild(std::string("Reward_") + id);
    item.SetSize({kBoxWidth, 64.0f});
    Node& icon = Place(item, "Icon", {4.0f, 10.0f, 44.0f, 44.0f});
    icon.AddComponent<Image>(IconOf(id));
    Node& value = Place(item, "Value", {52.0f, 0.0f, kBoxWidth - 54.0f, 64.0f});
    auto& valueText = value.AddComponent<Text>("", Style("Bold", 26, TextAlign::Left), kInk);
    views.push_back(&item.AddComponent<RewardView>(id, valueText));
  }
  auto& container = rewards.AddComponent<RewardsContainerView>(std::move(views));
  container.Initialize({});
  // The rewards, like the badge below, start both inactive and at scale zero, so showing them
  // takes activating the node as well as scaling it up.
  rewards.SetLocalScale(0.0f);
  rewards.SetActive(false);

  Node& ad = Place(node, "Ad", {kBoxWidth - 52.0f, -8.0f, 56.0f, 44.0f});
  ad.AddComponent<Image>(std::string("ad"));
  ad.SetLocalScale(0.0f);
  ad.SetActive(false);

  _boxes.push_back(&node.AddComponent<DailyRewardBox>(
      boxId,
      DailyRewardBox::Services{_context.tweens, _economy->adsDisplayHandler, _economy->gifts->dailyGifts, *this},
      DailyRewardBox::Parts{button, image, flare, ad, container}));
}

void UIBehaviour_DailyRewardsPopup::OnOpened() {
  UIBehaviour::OnOpened();
  Initialize();
}

void UIBehaviour_DailyRewardsPopup::OnClosed() {
  UIBehaviour::OnClosed();
  Uninitialize();
}

// Runs on opening and again after a gift lands. The shuffle comes before the boxes reload, so that
// they draw from an order that is already fixed for the day.
void UIBehaviour_DailyRewardsPopup::Initialize() {
  if (!_economy) return;
  DailyGiftsHandler& gifts = _economy->gifts->dailyGifts;
  gifts.ShuffleDailyRewards(kBoxes);
  const bool anyOpened = gifts.AnyGiftOpenedToday();
  _continueButton->SetActive(anyOpened);
  _clueView->SetActive(!anyOpened);
  for (DailyRewardBox* box : _boxes) box->ReloadView();
}

void UIBehaviour_DailyRewardsPopup::Uninitialize() {
  for (DailyRewardBox* box : _boxes) box->Uninitialize();
}

// Takes the next bundle and starts its animation; the box id does not choose the contents, it only
// records which box was opened. The boxes exist only when there is an economy, so _economy is not
// checked here.
std::vector<OB_Reward> UIBehaviour_DailyRewardsPopup::Reward(int boxId, DailyRewardBox& box) {
  DailyGiftsHandler& gifts = _economy->gifts->dailyGifts;
  std::vector<OB_Reward> rewards = gifts.NextRewards();
  // Set before the event is invoked: if the completion ran inside that call, setting it afterwards
  // would leave the popup granting for good.
  _granting = true;
  const RectF at = box.GetNode().WorldRect();
  RewardBoxAnimationData data;
  // The animation starts from the box's centre: a box at x 100 and 120 wide gives 160.
  data.StartPosition = PointF{at.x + at.w / 2.0f, at.y + at.h / 2.0f};
  data.BoxSprite = box.Sprite();
  // Copied rather than moved, because the same list is returned to the box after data has been
  // given away.
  data.Rewards = rewards;
  data.Source = std::string(DailyGiftsHandler::kSource);
  data.ShowBackground = false;
  data.ShowClaimButton = false;
  // The box is counted as open now, as its rewards are handed out: a game closed while they fly
  // in still has them granted, and must not offer the box again on the next start.
  gifts.OnRewardCompleted(boxId);
  // The box calls this once per reward: the popup moves on at the first call.
  data.OnComplete = [this, alive = _alive, counted = std::make_shared<bool>(false)] {
    // The flag is shared by all copies of this callback and made anew for each gift. With a bundle
    // of two rewards, the first call goes on and the second stops here.
    if (*counted) return;
    *counted = true;
    // Checked through the captured pointer, not the member, since reading a member of a destroyed
    // popup would already be invalid.
    if (*alive) OnGiftGranted();
  };
  _economy->run.rewardBoxAnimationEvent.Invoke(std::move(data));
  return rewards;
}

void UIBehaviour_DailyRewardsPopup::OnGiftGranted() {
  _granting = false;
  // The box that just landed is already in the count, because Reward recorded it before the
  // animation. With three boxes, counts 1 and 2 redraw the popup and 3 leaves it.
  if (_economy->gifts->dailyGifts.OpenedCount() < kBoxes) Initialize();
  else _uiSystem.OnBackAll();
}

}  // namespace cw

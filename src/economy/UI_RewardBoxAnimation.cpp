/*
 * Builds the reward box's nodes and plays one box at a time. PlayAnimation stores the box in _data
 * and starts BoxSequence, which flies it in, shows the rewards, waits for the claim or a fixed
 * time and calls GrantAll. Each grant that lands while its box is current leads, after a delay, to
 * EndStep, which folds the view away and on its first run settles the queue. _playing, _granted
 * and _ended record how far the box has come, and OnDisable and OnDestroy read them to finish what
 * is still open.
 */
#include "economy/UI_RewardBoxAnimation.h"

#include <utility>

#include "board/ScreenLook.h"
#include "board/boosters/UIText_ResourceValue.h"
#include "economy/RewardsHandler.h"
#include "engine/scene/NodeTweens.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/localization/UIText_Localized.h"

namespace cw {

namespace {

constexpr double kFadeSeconds = 0.2;
constexpr float kBackgroundAlpha = 0.7f;
constexpr double kFlyInSeconds = 0.5;
constexpr float kBoxOpenScale = 1.5f;
constexpr double kOpenSeconds = 0.5;
constexpr double kBoxShrinkSeconds = 0.3;
constexpr float kContainerScale = 0.95f;
// Canvas y grows downwards: "up" is a smaller y.
constexpr float kContainerRise = 150.0f;
// Measured from the canvas centre, so the rewards come to rest 100 units below the middle.
constexpr Vec2 kContainerRest{0.0f, 100.0f};
constexpr float kClaimBelow = 300.0f;
constexpr double kNoClaimWaitSeconds = 0.75;
constexpr double kEndStepDelay = 0.5;

// One view is built for each id. A booster's id also forms its sprite name: see_wrong is drawn
// with booster_see_wrong, so a new id needs a picture to match.
constexpr const char* kRewardIds[] = {"coins", "see_wrong", "show_word", "add_letters", "show_letter"};

Node& Centered(Node& parent, const std::string& name, SizeF size) {
  Node& node = parent.CreateChild(name);
  node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  node.SetPivot({0.5f, 0.5f});
  node.SetSize(size);
  node.SetAnchoredPosition({0.0f, 0.0f});
  return node;
}

}  // namespace

UI_RewardBoxAnimation& UI_RewardBoxAnimation::Create(Node& parent, Services services) {
  using namespace look;
  Node& canvas = parent.CreateChild("RewardBox");
  canvas.Stretch();
  canvas.SetSortingOrder(kSortingOrder);

  Node& background = canvas.CreateChild("Background");
  background.Stretch();
  CoverCanvas(background);
  background.AddComponent<Image>(Color::Rgba(0x07142CFF));
  background.AddComponent<HitArea>();

  Node& topBar = Place(canvas, "TopBar", {0.0f, 0.0f, kCanvasWidth, 88.0f});
  topBar.AddComponent<Image>(kBackground);
  if (services.coins) {
    // Where the home's balance sits, which the bar hides while the box shows.
    Node& pill = Place(topBar, "Balance", {kCanvasWidth - kMargin - 230.0f, 22.0f, 118.0f, 44.0f});
    pill.AddComponent<Image>(Color::Rgba(0x00000033), ImageShape::RoundedRectangle, 22.0f);
    Place(pill, "Icon", {8.0f, 6.0f, 32.0f, 32.0f}).AddComponent<Image>(std::string("coins"));
    // ShowBalance finds this node by its name, so the two strings must change together.
    Node& value = Place(pill, "RewardBoxCoins", {44.0f, 0.0f, 66.0f, 44.0f});
    auto& valueText = value.AddComponent<Text>("", Style("Bold", 22, TextAlign::Right), Color::White());
    value.AddComponent<UIText_ResourceValue>(*services.coins, &valueText);
  }

  Node& box = Centered(canvas, "Box", {150.0f, 150.0f});
  auto& body = box.AddComponent<Image>(Color::Rgb(0xF2B632), ImageShape::RoundedRectangle, 22.0f);
  body.SetDropEdge(6.0f, kCardShadow);

  Node& rewards = Centered(canvas, "Rewards", {440.0f, 120.0f});
  rewards.AddComponent<HorizontalLayout>(
      LinearLayoutSettings{.spacing = 16.0f, .alignment = ChildAlignment::MiddleCenter});
  std::vector<RewardView*> views;
  for (const char* id : kRewardIds) {
    Node& item = rewards.CreateChild(std::string("Reward_") + id);
    item.SetSize({80.0f, 110.0f});
    Node& icon = Place(item, "Icon", {8.0f, 0.0f, 64.0f, 64.0f});
    if (std::string_view(id) == "coins") icon.AddComponent<Image>(std::string("coins"));
    else {
      // A booster: its own picture on the boosters' purple.
      icon.AddComponent<Image>(kPurple, ImageShape::RoundedRectangle, 16.0f);
      Place(icon, "Booster", {8.0f, 8.0f, 48.0f, 48.0f}).AddComponent<Image>(std::string("booster_") + id);
    }
    Node& value = Place(item, "Value", {0.0f, 70.0f, 80.0f, 36.0f});
    auto& valueText = value.AddComponent<Text>("", Style("Bold", 26, TextAlign::Center), Color::White());
    Node& sparkle = Place(item, "Sparkle", {40.0f, 32.0f, 0.0f, 0.0f});
    auto& particles = sparkle.AddComponent<ParticleBurst>();
    views.push_back(&item.AddComponent<RewardView>(id, valueText, &particles));
  }
  auto& container = rewards.AddComponent<RewardsContainerView>(std::move(views));

  Node& claim = Centered(canvas, "RewardClaim", {220.0f, 60.0f});
  auto& claimImage = claim.AddComponent<Image>(kGreen, ImageShape::RoundedRectangle, 30.0f);
  auto& claimButton = claim.AddComponent<Button>();
  claimButton.SetTargetGraphic(&claimImage);
  Node& label = Place(claim, "Label", {0.0f, 0.0f, 220.0f, 60.0f});
  if (services.localization)
    AddLocalizedText(label, *services.localization, "claim", Style("Bold", 26, TextAlign::Center), Color::White());
  else
    label.AddComponent<Text>(std::string(), Style("Bold", 26, TextAlign::Center), Color::White());

  // The tween manager outlives these nodes, so a tween still running on one of them has to end
  // with it.
  for (Node* node : {&canvas, &background, &topBar, &box, &rewards, &claim}) node->KillTweensOnDestroy(services.tweens);
  return canvas.AddComponent<UI_RewardBoxAnimation>(
      services, Parts{canvas, background, topBar, box, body, container, claimButton});
}

UI_RewardBoxAnimation::UI_RewardBoxAnimation(Services services, Parts parts)
    : _scheduler(services.scheduler),
      _tweens(services.tweens),
      _onPlayAnimationEvent(services.onPlayAnimationEvent),
      _rewardsHandler(services.rewardsHandler),
      _inputBlockerProcesses(services.inputBlockerProcesses),
      _canvas(parts.canvas),
      _backgroundView(parts.backgroundView),
      _topBarView(parts.topBarView),
      _rewardBox(parts.rewardBox),
      _rewardBoxBodyView(parts.rewardBoxBodyView),
      _rewardsContainerView(parts.rewardsContainerView),
      _claimButton(parts.claimButton) {}

void UI_RewardBoxAnimation::OnCreate() { ResetView(); }

// Hides the parts by scale, alpha or the active flag. It runs once, from OnCreate; between boxes
// EndStep folds the view instead.
void UI_RewardBoxAnimation::ResetView() {
  _backgroundView.SetAlpha(0.0f);
  _backgroundView.SetActive(false);
  _topBarView.SetActive(false);
  _rewardBox.SetLocalScale(0.0f);
  _rewardsContainerView.GetNode().SetLocalScale(0.0f);
  _claimButton.GetNode().SetLocalScale(0.0f);
  _claimButton.GetNode().SetActive(false);
}

void UI_RewardBoxAnimation::OnEnable() {
  _onPlayAnimationEvent.Subscribe(this, &UI_RewardBoxAnimation::PlayAnimation);
  _claimButton.onClick.Subscribe(this, &UI_RewardBoxAnimation::OnClaimClicked);
}

void UI_RewardBoxAnimation::OnDisable() {
  _onPlayAnimationEvent.Unsubscribe(this, &UI_RewardBoxAnimation::PlayAnimation);
  _claimButton.onClick.Unsubscribe(this, &UI_RewardBoxAnimation::OnClaimClicked);
  // A box cut short still gives what it holds: the rewards are granted now and nothing stays
  // registered to block the screen.
  if (_sequence) _scheduler.Kill(_sequence);
  _sequence = 0;
  // _granted tells a box stopped in its sequence from one whose grants are already under way, so
  // no reward is handed over twice.
  if (_playing && !_granted) GrantAll();
}

void UI_RewardBoxAnimation::OnDestroy() {
  *_alive = false;
  // The delayed call captures this, so it must not outlive the component.
  if (_next) _scheduler.Kill(_next);
  _next = 0;
  // The first EndStep has already removed the process; a box that has not got that far still holds
  // the one PlayAnimation added.
  if (_playing && !_ended) _inputBlockerProcesses.RemoveProcess(kProcess, 1);
}

void UI_RewardBoxAnimation::OnClaimClicked() { _waitForClaimButtonClicked = false; }

void UI_RewardBoxAnimation::PlayAnimation(RewardBoxAnimationData data) {
  // An empty box has no grant that could call OnComplete later, so it completes here without
  // showing anything.
  if (data.Rewards.empty()) {
    if (data.OnComplete) data.OnComplete();
    return;
  }
  // _playing also stays set between a finished box and the queued one that follows it, so a box
  // raised in that gap joins the end of the queue.
  if (_playing) {
    _queue.push_back(std::move(data));
    return;
  }
  _data = std::move(data);
  // The name is set anew for each box, so one without a ClaimName does not keep the name of the
  // box before.
  _claimButton.GetNode().SetName(_data.ClaimName.empty() ? std::string("RewardClaim") : _data.ClaimName);
  _playing = true;
  _granted = false;
  _ended = false;
  ++_playSerial;

  _topBarView.SetActive(true);
  ShowBalance(true);
  _backgroundView.SetActive(true);
  // Without ShowBackground the node is still active, at alpha 0; only the dimming is left out.
  FadeTo(_tweens, _backgroundView, _data.ShowBackground ? kBackgroundAlpha : 0.0f, kFadeSeconds);
  if (!_data.BoxSprite.empty()) _rewardBoxBodyView.SetSprite(_data.BoxSprite);
  // Set before the sequence starts, because the sequence waits for this flag to turn false.
  _waitForClaimButtonClicked = _data.ShowClaimButton;
  _inputBlockerProcesses.AddProcess(kProcess, 1);
  _rewardsContainerView.Initialize(_data.Rewards);
  _sequence = _scheduler.Start(BoxSequence());
}

// A coroutine run by the scheduler. The tweens run on by themselves, so each wait has to be long
// enough for the ones it covers. Without a claim button the grants begin after 0.5 s of flight and
// 0.75 s of showing, about 1.25 s in all.
Routine UI_RewardBoxAnimation::BoxSequence() {
  // The box flies in and opens.
  _rewardBox.SetLocalScale(1.0f);
  // The start comes in world space, while the flight's goal is relative to the box's anchor, the
  // canvas centre.
  _rewardBox.SetWorldPosition(_data.StartPosition);
  MoveTo(_tweens, _rewardBox, {0.0f, 0.0f}, kFlyInSeconds);
  ScaleTo(_tweens, _rewardBox, kBoxOpenScale, kFlyInSeconds).SetEase(Ease::OutBack);
  co_await Seconds{kFlyInSeconds};

  // The rewards rise out of it as it shrinks away.
  Node& container = _rewardsContainerView.GetNode();
  container.SetWorldPosition(_rewardBox.WorldPosition());
  Vec2 risen = container.AnchoredPosition();
  // With the box at the centre the container starts at y -150, above it, and comes down to 100
  // while it grows.
  risen.y -= kContainerRise;
  container.SetAnchoredPosition(risen);
  ScaleTo(_tweens, container, kContainerScale, kOpenSeconds).SetEase(Ease::OutBack);
  MoveTo(_tweens, container, kContainerRest, kOpenSeconds);
  ScaleTo(_tweens, _rewardBox, 0.0f, kBoxShrinkSeconds).SetEase(Ease::OutBack);

  if (_data.ShowClaimButton) {
    Node& claim = _claimButton.GetNode();
    claim.SetActive(true);
    Vec2 below = _rewardBox.AnchoredPosition();
    below.y += kClaimBelow;
    claim.SetAnchoredPosition(below);
    ScaleTo(_tweens, claim, 1.0f, kOpenSeconds).SetEase(Ease::OutBack);
    // Above the input blocker, so the claim button can be pressed while the box blocks the rest.
    _canvas.SetSortingOrder(kSortingOrder + kClaimSortingRaise);
    // Tells GrantAll that the canvas is still at order 1001. When OnDisable kills the routine
    // during the wait, the two lines after it never run and GrantAll puts the order back.
    _claimRaised = true;
    Until claimed{[this] { return !_waitForClaimButtonClicked; }};
    co_await claimed;
    _canvas.SetSortingOrder(kSortingOrder);
    _claimRaised = false;
  } else {
    co_await Seconds{kNoClaimWaitSeconds};
  }
  // Cleared before granting, so an OnDisable set off by a grant does not kill the routine that is
  // making it.
  _sequence = 0;
  GrantAll();
}

void UI_RewardBoxAnimation::GrantAll() {
  // Set before the first grant, so an OnDisable that comes in the middle of the loop does not
  // start a second round.
  _granted = true;
  if (_claimRaised) {
    _canvas.SetSortingOrder(kSortingOrder);
    _claimRaised = false;
  }
  // A copy, so the loop does not walk _data.Rewards, which the next PlayAnimation replaces.
  const std::vector<OB_Reward> rewards = _data.Rewards;
  const std::string source = _data.Source;
  for (const OB_Reward& reward : rewards) {
    std::weak_ptr<bool> alive = _alive;
    const std::uint64_t serial = _playSerial;
    std::function<void()> onComplete = _data.OnComplete;
    _rewardsHandler.Reward(reward, source, _rewardsContainerView.GetPosition(reward),
                           [this, alive, serial, onComplete] {
                             // An expired pointer means the component has been freed; a false
                             // value means OnDestroy has run but the object still exists. The
                             // captured OnComplete works in both cases.
                             auto live = alive.lock();
                             if (!live || !*live) {
                               if (onComplete) onComplete();
                               return;
                             }
                             _scheduler.CallAfter(kEndStepDelay, [this, alive, serial, onComplete] {
                               auto stillLive = alive.lock();
                               // Checked again, as much can change during the delay. If a reward
                               // of play 1 gets here when play 2 has begun, 1 differs from 2: it
                               // calls its own box's OnComplete and leaves the newer box on
                               // screen.
                               if (!stillLive || !*stillLive || serial != _playSerial) {
                                 if (onComplete) onComplete();
                                 return;
                               }
                               EndStep();
                             });
                           });
  }
}

// Can run several times for one box, once for each reward that lands while it is current. The part
// below the _ended check runs only the first time, so one box moves the queue on by one step.
void UI_RewardBoxAnimation::EndStep() {
  if (_data.OnComplete) _data.OnComplete();
  Node& container = _rewardsContainerView.GetNode();
  // Uninitialize waits until the container has shrunk to nothing, so the views are left alone
  // while they can still be seen.
  ScaleTo(_tweens, container, 0.0f, kFadeSeconds).OnComplete([this] { _rewardsContainerView.Uninitialize(); });
  ScaleTo(_tweens, _claimButton.GetNode(), 0.0f, kFadeSeconds);
  // A box played during this 0.2 s fade sets _playing again, and the callback then leaves the
  // background and the button to it.
  FadeTo(_tweens, _backgroundView, 0.0f, kFadeSeconds).OnComplete([this] {
    // Folded away: the background's hit area and the button must not catch taps any more.
    if (_playing) return;
    _backgroundView.SetActive(false);
    _claimButton.GetNode().SetActive(false);
  });
  _topBarView.SetActive(false);
  ShowBalance(false);
  _inputBlockerProcesses.RemoveProcess(kProcess, 1);
  if (_ended) return;
  _ended = true;
  // A waiting box starts after the fold's 0.2 s; _next keeps the handle so that OnDestroy can
  // cancel the call. With nothing waiting, _playing drops at once and a new box may start during
  // the fold.
  if (!_queue.empty() && !_next) _next = _scheduler.CallAfter(kFadeSeconds, [this] {
    _next = 0;
    PlayNextQueued();
  });
  else if (_queue.empty()) _playing = false;
}

void UI_RewardBoxAnimation::PlayNextQueued() {
  // Dropped first, otherwise PlayAnimation would put the box back into the queue.
  _playing = false;
  if (_queue.empty()) return;
  RewardBoxAnimationData next = std::move(_queue.front());
  _queue.pop_front();
  PlayAnimation(std::move(next));
}

void UI_RewardBoxAnimation::ShowBalance(bool shown) {
  Node* node = _topBarView.FindDescendant("RewardBoxCoins");
  auto* balance = node ? node->GetComponent<UIText_ResourceValue>() : nullptr;
  // Without a coins variable Create builds no balance, and there is nothing to switch. The state
  // check keeps repeated end steps from deactivating the balance twice.
  if (!balance || balance->IsActive() == shown) return;
  if (shown)
    balance->Activated();
  else
    balance->Deactivated();
}

}  // namespace cw

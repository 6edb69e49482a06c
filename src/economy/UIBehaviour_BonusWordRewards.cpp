/*
 * Builds and runs the popup that pays out the special word coins, either the plain amount or a
 * multiplied one after a rewarded advertisement. Opening it refreshes the texts from the
 * configuration; a button or the back action then leads through OnCollectClicked, past an
 * advertisement where one is due, to CollectCoins, which credits the coins and closes the popup.
 * The _collecting flag spans that whole path, so a popup pays once per opening.
 */
#include "economy/UIBehaviour_BonusWordRewards.h"

#include "board/BoardPlay.h"
#include "board/BoardSubsystem.h"
#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "economy/EconomySubsystem.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/ui/UIState.h"

namespace cw {

namespace {

constexpr const char* kCoinsSprite = "<sprite name=\"coins\">";
constexpr double kCountUp = 0.7;
// The growth and the pause after it last as long as the count-up, 0.5 + 0.2 = 0.7, so the credit
// starts as the label reaches the multiplied total. Change the three together.
constexpr double kGrow = 0.5;
constexpr float kGrownScale = 1.4f;
constexpr double kAfterGrow = 0.2;
constexpr double kCloseDelay = 0.25;
// Counted from the same moment as kCloseDelay, so the blocker goes 0.5 - 0.25 = 0.25 after the
// popup is told to close. It must stay the longer of the two.
constexpr double kReleaseDelay = 0.5;

}  // namespace

void UIBehaviour_SpecialWordRewards::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("SpecialWordRewards");
  popup.Stretch();
  popup.SetSortingOrder(50);
  popup.AddComponent<UIBehaviour_SpecialWordRewards>(context, state);
}

UIBehaviour_SpecialWordRewards::UIBehaviour_SpecialWordRewards(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context), _state(state) {}

// Reads through Features() unchecked, so call it only once OnCreate has built the card; a non-null
// _coinsView is the sign of that.
const SpecialWordsData& UIBehaviour_SpecialWordRewards::Config() const {
  return _context.play.Features()->vars.specialWords.Value();
}

std::string UIBehaviour_SpecialWordRewards::CoinsText(int amount) const {
  return "+" + std::to_string(amount) + kCoinsSprite;
}

void UIBehaviour_SpecialWordRewards::OnCreate() {
  using namespace look;
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  // Without the board features or the economy no card is built and _coinsView stays null, which is
  // what makes the later text refresh and collect calls return early.
  if (!_context.play.Features() || !_context.economy) {
    UIBehaviour::OnCreate();
    return;
  }
  LocalizationSystem& texts = _context.localization;
  Backdrop(root);
  const float width = kCanvasWidth - 96.0f;
  Node& card = PopupCard(root, {48.0f, 290.0f, width, 360.0f});
  Place(card, "Title", {24.0f, 24.0f, width - 48.0f, 44.0f})
      .AddComponent<Text>(texts.Localize("special_word_title"), Style("Bold", 34, TextAlign::Center), kInk);
  Node& coins = Place(card, "SpecialWordCoins", {24.0f, 86.0f, width - 48.0f, 80.0f});
  _coinsView = &coins.AddComponent<Text>("", Style("Black", 56, TextAlign::Center), kInk);
  // Centred on the coins label: its middle is at 106 + 20 = 126, the same as 86 + 40 for the
  // label.
  Node& stars = Place(card, "Stars", {(width - 40.0f) / 2.0f, 106.0f, 40.0f, 40.0f});
  stars.AddComponent<ParticleBurst>();
  _starParticles = &stars;

  auto button = [&](const char* name, RectF rect, Color fill, Color ink) -> std::pair<Button*, Text*> {
    Node& node = Place(card, name, rect);
    auto& image = node.AddComponent<Image>(fill, ImageShape::RoundedRectangle, 28.0f);
    auto& component = node.AddComponent<Button>();
    component.SetTargetGraphic(&image);
    Text& label = Place(node, "Label", {0.0f, 0.0f, rect.w, rect.h})
                      .AddComponent<Text>("", Style("Bold", 24, TextAlign::Center), ink);
    return {&component, &label};
  };
  auto [doubled, doubledLabel] = button("SpecialWordCollectDouble", {(width - 260.0f) / 2.0f, 190.0f, 260.0f, 60.0f},
                                        kGreen, Color::White());
  _multiplierView = doubledLabel;
  Place(doubled->GetNode(), "Ad", {16.0f, 16.0f, 36.0f, 28.0f}).AddComponent<Image>(std::string("ad"));
  doubled->onClick.Subscribe(this, SimpleEvent::Callback([this] { OnCollectClicked(true); }), 1);
  auto [plain, plainLabel] =
      button("SpecialWordCollect", {(width - 200.0f) / 2.0f, 270.0f, 200.0f, 56.0f}, kAccent, Color::White());
  plainLabel->SetText(texts.Localize("collect"));
  plain->onClick.Subscribe(this, SimpleEvent::Callback([this] { OnCollectClicked(false); }), 2);
  // The coins are the player's once the popup shows: back collects them as the plain button does.
  _state.SetBackAction([this] { OnCollectClicked(false); });
  if (HiddenWordsHandler* hidden = _context.play.HiddenWords()) hidden->SetSpecialWordRewardsState(&_state);
  UIBehaviour::OnCreate();
}

// Advertisement, tween and timer callbacks hold their own share of the _alive flag, so one that
// arrives after this finds it false and returns before touching the popup. The back action and the
// handler's state pointer are cleared for the same reason.
void UIBehaviour_SpecialWordRewards::OnDestroy() {
  *_alive = false;
  _state.SetBackAction(nullptr);
  if (HiddenWordsHandler* hidden = _context.play.HiddenWords()) hidden->SetSpecialWordRewardsState(nullptr);
  UIBehaviour::OnDestroy();
}

void UIBehaviour_SpecialWordRewards::ActivateContentTexts() {
  if (!_coinsView) return;
  const SpecialWordsData& config = Config();
  // A multiplied collect leaves the label at kGrownScale, so each opening starts by setting it
  // back.
  _coinsView->GetNode().SetLocalScale(1.0f);
  _coinsView->SetText(CoinsText(config.reward_coins));
  _multiplierView->SetText("      " + std::to_string(config.reward_multiplier) + " x" + kCoinsSprite);
}

void UIBehaviour_SpecialWordRewards::OnOpened() {
  UIBehaviour::OnOpened();
  ActivateContentTexts();
  if (_starParticles)
    if (auto* particles = _starParticles->GetComponent<ParticleBurst>()) particles->Play();
}

void UIBehaviour_SpecialWordRewards::OnClosed() { UIBehaviour::OnClosed(); }

// Input is blocked from the press until the popup has gone, except while the advertisement of
// the multiplied reward shows: the advertisement's own card sits below the blocker and must take
// its close tap.
void UIBehaviour_SpecialWordRewards::OnCollectClicked(bool multiply) {
  if (!_coinsView || !IsOpen() || _collecting) return;
  ProcessesVariable& processes = _context.play.Processes();
  const SpecialWordsData& config = Config();
  // Amounts are taken at the press and carried by the callbacks, so what is paid does not depend
  // on the configuration being unchanged after the advertisement. With 10 coins and a multiplier
  // of 3, multiplied is 30.
  const int coins = config.reward_coins;
  const int multiplied = coins * config.reward_multiplier;
  AdsDisplayHandler& ads = _context.economy->adsDisplayHandler;
  _collecting = true;
  if (multiply) {
    // No coins were paid, so only the flag is released: the popup stays open and the player can
    // try again or take the plain amount.
    auto refused = [this, alive = _alive] {
      if (*alive) _collecting = false;
    };
    ads.ShowRewardedAd(
        kPlacement,
        [this, alive = _alive, coins, multiplied] {
          if (!*alive) return;
          _context.play.Processes().AddProcess(kCollectProcess);
          Node& node = _coinsView->GetNode();
          _context.tweens
              .FromTo(static_cast<float>(coins), static_cast<float>(multiplied), kCountUp,
                      [this](float value) { _coinsView->SetText(CoinsText(static_cast<int>(value + 0.5f))); })
              .SetOwner(&node);
          _context.tweens.FromTo(1.0f, kGrownScale, kGrow, [&node](float scale) { node.SetLocalScale(scale); })
              .SetEase(Ease::OutBack)
              .OnComplete([this, alive, multiplied] {
                _context.scheduler.CallAfter(kAfterGrow, [this, alive, multiplied] {
                  if (*alive) CollectCoins(multiplied);
                });
              })
              .SetOwner(&node);
        },
        refused, refused);
    return;
  }
  const int level = _context.play.Features()->vars.LevelNumber();
  // The start level itself already gets the interstitial: with a start level of 20, level 19
  // collects at once and level 20 goes through the advertisement.
  if (level < config.interstitial_start_level) {
    processes.AddProcess(kCollectProcess);
    CollectCoins(coins);
    return;
  }
  ads.ShowInterstitialAd(kPlacement, [this, alive = _alive, coins] {
    if (!*alive) return;
    _context.play.Processes().AddProcess(kCollectProcess);
    CollectCoins(coins);
  });
}

// The popup goes once the coins have landed; the blocker stays a moment longer, so the tap that
// closed it cannot reach the board below.
void UIBehaviour_SpecialWordRewards::CollectCoins(int amount) {
  const PointF from = _coinsView->GetNode().WorldRect().Center();
  // The rest runs only when the rewards handler reports completion, which for animated coins is
  // the end of their flight. An id without a resource completes too, so the popup cannot hang on
  // it.
  _context.economy->rewardsHandler.Reward(OB_Reward{"coins", amount}, kSource, from, [this, alive = _alive] {
    if (!*alive) return;
    _context.scheduler.CallAfter(kCloseDelay, [this, alive] {
      // The popup may have closed by other means during the delay; going back then would act on
      // whatever state is current instead.
      if (*alive && IsOpen()) _uiSystem.OnBack();
    });
    _context.scheduler.CallAfter(kReleaseDelay, [this, alive] {
      if (!*alive) return;
      _context.play.Processes().RemoveProcess(kCollectProcess, ProcessesVariable::kRemoveAll);
      // Cleared together with the blocker, not at the credit, so a press or back during the
      // closing delay cannot pay a second time.
      _collecting = false;
    });
  });
}

}  // namespace cw

/*
 * Builds the popup's views once, refills them from the active pack on each opening and turns a
 * click on the claim button into one collection of rewards. OnCreate stores the view pointers that
 * OnOpened, ReloadView and OnClaimButtonClicked use without a check, so creation has to come
 * before opening. The pack is not kept here: ReloadView asks the packs handler for the active one,
 * and the click asks again. `_claiming` and the button's interactable state hold off further
 * claims from the first accepted click until the next opening.
 */
#include "shell/UIBehaviour_PackCompleted.h"

#include "framework/localization/UIText_Localized.h"
#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationSystem.h"
#include "framework/ui/UIStates.h"
#include "levels/packs/PacksSubsystem.h"
#include "shell/UI_PackLook.h"

namespace cw {

namespace {

using namespace look;
constexpr float kCardWidth = 460.0f;
constexpr float kCardHeight = 500.0f;

}  // namespace

void UIBehaviour_PackCompleted::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("PackCompleted");
  popup.Stretch();
  // Far above the 10 of the packs list and the 11 of the pack screen, so the popup can lie over
  // either.
  popup.SetSortingOrder(70);
  popup.AddComponent<UIBehaviour_PackCompleted>(context, state);
}

UIBehaviour_PackCompleted::UIBehaviour_PackCompleted(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context) {}

void UIBehaviour_PackCompleted::OnCreate() {
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  Backdrop(root);
  Node& card = PopupCard(root, {(kCanvasWidth - kCardWidth) / 2.0f, 200.0f, kCardWidth, kCardHeight});
  _card = &card;
  Node& top = Place(card, "Top", {0.0f, 0.0f, kCardWidth, 200.0f});
  _packBackgroundView = &top.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 28.0f);
  Node& logo = Place(top, "Logo", {(kCardWidth - 120.0f) / 2.0f, 40.0f, 120.0f, 120.0f});
  _packLogoView = &logo.AddComponent<Image>(std::string("logo_default"));
  // A node without size: the burst starts from one point, the logo's centre (40 + 120 / 2 = 100
  // down).
  Node& sparkles = Place(top, "Sparkles", {kCardWidth / 2.0f, 100.0f, 0.0f, 0.0f});
  _particleSystem = &sparkles.AddComponent<ParticleBurst>(ParticleSettings{.count = 28, .speedMax = 380.0f});

  Node& heading = Place(card, "Heading", {24.0f, 218.0f, kCardWidth - 48.0f, 44.0f});
  AddLocalizedText(heading, _context.localization, "pack_completed_title", Style("Black", 30, TextAlign::Center),
                             kInk)
      .SetAutoSize(16);
  Node& name = Place(card, "PackName", {24.0f, 266.0f, kCardWidth - 48.0f, 36.0f});
  _packNameView = &name.AddComponent<Text>("", Style("Bold", 24, TextAlign::Center), kMutedInk);
  _packNameView->SetAutoSize(14);
  Node& rewards = Place(card, "PackRewards", {24.0f, 316.0f, kCardWidth - 48.0f, 56.0f});
  rewards.AddComponent<Image>(kRowFill, ImageShape::RoundedRectangle, 28.0f);
  Node& rewardsLabel = Place(rewards, "Label", {12.0f, 0.0f, kCardWidth - 72.0f, 56.0f});
  _rewardsView = &rewardsLabel.AddComponent<Text>("", Style("Bold", 26, TextAlign::Center), kInk);
  _rewardsView->SetAutoSize(14);

  Node& claim = Place(card, "PackCompletedClaim", {(kCardWidth - 260.0f) / 2.0f, 404.0f, 260.0f, 62.0f});
  auto& claimImage = claim.AddComponent<Image>(kGreen, ImageShape::RoundedRectangle, 31.0f);
  _claim = &claim.AddComponent<Button>();
  _claim->SetTargetGraphic(&claimImage);
  _claim->onClick.Subscribe(this, SimpleEvent::Callback([this] { OnClaimButtonClicked(); }), 1);
  Node& claimLabel = Place(claim, "Label", {0.0f, 0.0f, 260.0f, 62.0f});
  AddLocalizedText(claimLabel, _context.localization, "claim", Style("Bold", 26, TextAlign::Center),
                                Color::White());
  UIBehaviour::OnCreate();
}

void UIBehaviour_PackCompleted::OnOpened() {
  UIBehaviour::OnOpened();
  // A claim leaves the flag set and the button disabled, even when it succeeds. Without this reset
  // the popup could collect for one pack only.
  _claiming = false;
  _claim->SetInteractable(true);
  ReloadView();
  _particleSystem->Play();
}

void UIBehaviour_PackCompleted::OnClosed() { UIBehaviour::OnClosed(); }

void UIBehaviour_PackCompleted::ReloadView() {
  if (!_context.packs) return;
  PacksSubsystem& packs = *_context.packs;
  const std::optional<Pack> pack = packs.handler.ActivePack();
  // Without an active pack the views keep what they last showed.
  if (!pack) return;
  _packLogoView->SetSprite(packs.categoriesData.GetLogoForCategory(pack->Category));
  _packNameView->SetText(pack->GetLocalizedCategory());
  _packBackgroundView->SetColor(packs.colorsData.GetColorsData(pack->Category, 0).TopBg);
  _rewardsView->SetText(packlook::RewardsText(*pack));
}

void UIBehaviour_PackCompleted::OnClaimButtonClicked() {
  if (_claiming || !_context.packs) return;
  const std::optional<Pack> pack = _context.packs->handler.ActivePack();
  if (!pack) {
    // Nothing to collect: the popup closes, and as the flag is not yet set the button stays
    // usable.
    _uiSystem.OnBack();
    return;
  }
  // Set before collecting starts, because the end is reported through a callback and a second
  // click could come before it.
  _claiming = true;
  _claim->SetInteractable(false);
  // The coins start from the middle of the card: one at x 40 and 460 wide gives 40 + 230 = 270.
  const RectF r = _card->WorldRect();
  // The callback uses `this`, so the popup must still exist when it runs. It goes back first and
  // compares afterwards, since the state uncovered by going back decides whether the pack screen
  // has to be activated.
  _context.packs->handler.CollectRewards(*pack, {r.x + r.w / 2.0f, r.y + r.h / 2.0f}, [this] {
    _uiSystem.OnBack();
    UIStateBase& packScreen = _context.states.Get("Pack");
    if (_uiSystem.CurrentState() != &packScreen) packScreen.Activate();
  });
}

}  // namespace cw

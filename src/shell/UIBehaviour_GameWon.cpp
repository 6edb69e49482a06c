/*
 * Builds the game-won popup and runs its timed sequence as a chain of scheduler callbacks.
 * OnLevelCompleted starts the chain, OpenOverGame holds it back while something else is in front,
 * and from ProcessAnimations on each step queues the next with After, until StepAdvertisement ends
 * it. The steps share the handles in _pending and the flag _rewardDue: StopSequence kills the
 * first and settles the second, so a restart or a teardown at any step pays a win once. The
 * process kProcess is let go while the chain waits for the board, and dropped at the end by
 * StepAdvertisement or StopSequence.
 */
#include "shell/UIBehaviour_GameWon.h"

#include "board/BoardPlay.h"
#include "board/ScreenContext.h"
#include "board/ScreenLook.h"
#include "economy/EconomySubsystem.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/scene/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "framework/ProcessesVariable.h"
#include "framework/localization/UIText_Localized.h"
#include "framework/ui/UIStates.h"
#include "model/FontSprites.h"
#include "shell/UI_GameWonStar.h"

namespace cw {

namespace {

using namespace look;
// The offsets in OnCreate are set by hand inside this card and have to be checked when its size
// changes. Continue, for one, runs from 420 - 96 = 324 to 384, which leaves 36 to the card's edge.
constexpr float kCardWidth = 460.0f;
constexpr float kCardHeight = 420.0f;
constexpr float kCardY = 250.0f;
constexpr float kStarSize = 84.0f;

// Confetti: bursts of coloured dots thrown up from across the top of the card.
const Color kConfettiColours[] = {Color::Rgb(0xFFC93C), Color::Rgb(0x2F6FE4), Color::Rgb(0xE94F64),
                                  Color::Rgb(0x1FA971)};

}  // namespace

void UIBehaviour_GameWon::Create(Node& parent, ScreenContext& context, UIStateBase& state) {
  Node& popup = parent.CreateChild("GameWon");
  popup.Stretch();
  popup.SetSortingOrder(60);
  popup.AddComponent<UIBehaviour_GameWon>(context, state);
}

// The one state serves twice: the base class shows the popup for it, and ProcessAnimations
// activates it.
UIBehaviour_GameWon::UIBehaviour_GameWon(ScreenContext& context, UIStateBase& state)
    : UIBehaviour(context.uiSystem, context.scheduler, {&state}), _context(context), _state(state) {}

// Both contents, the congratulations and the rewards, cover the same card area; the sequence swaps
// them by alpha, so neither is rebuilt for a later win. The base OnCreate runs last, when the
// pointers the steps use are set.
void UIBehaviour_GameWon::OnCreate() {
  LocalizationSystem& texts = _context.localization;
  Node& root = GetNode().CreateChild("Content");
  root.Stretch();
  Backdrop(root);
  Node& card = PopupCard(root, {(kCanvasWidth - kCardWidth) / 2.0f, kCardY, kCardWidth, kCardHeight});

  // The confetti comes out from behind the card's top edge.
  for (std::size_t i = 0; i < std::size(kConfettiColours); ++i) {
    // Spreads the emitters evenly from 15% to 85% of the card's width: i = 0 to 3 gives x = 69,
    // 176.3, 283.7 and 391. The divisor 3 is the number of colours less one and has to change with
    // kConfettiColours.
    const float x = kCardWidth * (0.15f + 0.7f * static_cast<float>(i) / 3.0f);
    Node& emitter = Place(card, "Confetti" + std::to_string(i), {x, 24.0f, 0.0f, 0.0f});
    ParticleSettings settings{.count = 22, .speedMin = 260.0f, .speedMax = 560.0f, .spread = 110.0f,
                              .gravity = 700.0f, .lifetimeMin = 0.9f, .lifetimeMax = 1.6f, .sizeStart = 12.0f,
                              .sizeEnd = 6.0f};
    settings.colorStart = kConfettiColours[i];
    // Ends in the same colour at zero alpha, so a dot fades out without passing through another
    // tint.
    settings.colorEnd = kConfettiColours[i].WithAlpha(0);
    settings.seed = static_cast<std::uint32_t>(7 + i);
    _confettiParticles.push_back(&emitter.AddComponent<ParticleBurst>(settings));
  }

  Node& congratulations = Place(card, "Congratulations", {0.0f, 0.0f, kCardWidth, kCardHeight});
  _contentCongratulations = &congratulations;
  Node& title = Place(congratulations, "GameWonTitle", {24.0f, 120.0f, kCardWidth - 48.0f, 70.0f});
  AddLocalizedText(title, texts, "game_won_title", Style("Black", 52, TextAlign::Center), kAccent).SetAutoSize(20);
  Node& message = Place(congratulations, "GameWonMessage", {32.0f, 200.0f, kCardWidth - 64.0f, 90.0f});
  TextStyle messageStyle = Style("Medium", 26, TextAlign::Center);
  messageStyle.wrap = true;
  AddLocalizedText(message, texts, "game_won_message", messageStyle, kMutedInk).SetAutoSize(16);

  Node& rewards = Place(card, "Rewards", {0.0f, 0.0f, kCardWidth, kCardHeight});
  _contentRewards = &rewards;
  Node& rewardsTitle = Place(rewards, "GameWonRewardsTitle", {24.0f, 36.0f, kCardWidth - 48.0f, 50.0f});
  AddLocalizedText(rewardsTitle, texts, "game_won_rewards", Style("Bold", 34, TextAlign::Center), kInk).SetAutoSize(16);
  // Centres the row of three stars with gaps of 24: (460 - 252 - 48) / 2 = 80, so the stars start
  // at 80, 188 and 296 and the last ends at 380, again 80 from the edge.
  const float starsLeft = (kCardWidth - 3.0f * kStarSize - 2.0f * 24.0f) / 2.0f;
  for (int i = 0; i < 3; ++i) {
    const float x = starsLeft + static_cast<float>(i) * (kStarSize + 24.0f);
    Node& star = Place(rewards, "GameWonStar" + std::to_string(i + 1), {x, 110.0f, kStarSize, kStarSize});
    Node& back = Place(star, "Back", {0.0f, 0.0f, kStarSize, kStarSize});
    back.AddComponent<Image>(std::string("star_empty"));
    Node& fill = Place(star, "Fill", {0.0f, 0.0f, kStarSize, kStarSize});
    fill.SetPivot({0.5f, 0.5f});
    fill.SetRect({0.0f, 0.0f, kStarSize, kStarSize});
    fill.AddComponent<Image>(std::string("star_gold"));
    Node& sparkle = Place(star, "Sparkle", {kStarSize / 2.0f, kStarSize / 2.0f, 0.0f, 0.0f});
    auto& particles = sparkle.AddComponent<ParticleBurst>(ParticleSettings{.count = 10, .speedMax = 240.0f});
    auto& view = star.AddComponent<UI_GameWonStar>(i, _context.play.Stars(), _context.tweens,
                                                   UI_GameWonStar::Parts{back, fill, &particles});
    // The stars drop in as the rewards fade in.
    view.animationDelay = kStepSeconds + kFadeSeconds;
  }
  Node& coins = Place(rewards, "GameWonCoins", {(kCardWidth - 240.0f) / 2.0f, 230.0f, 240.0f, 64.0f});
  coins.AddComponent<Image>(kRowFill, ImageShape::RoundedRectangle, 32.0f);
  Node& coinsLabel = Place(coins, "Label", {0.0f, 0.0f, 240.0f, 64.0f});
  _coinsText = &coinsLabel.AddComponent<Text>("", Style("Bold", 32, TextAlign::Center), kInk);
  _coinView = &coins;

  Node& next = Place(card, "GameWonContinue", {(kCardWidth - 240.0f) / 2.0f, kCardHeight - 96.0f, 240.0f, 60.0f});
  next.SetPivot({0.5f, 0.5f});
  next.SetRect({(kCardWidth - 240.0f) / 2.0f, kCardHeight - 96.0f, 240.0f, 60.0f});
  auto& nextImage = next.AddComponent<Image>(kGreen, ImageShape::RoundedRectangle, 30.0f);
  _continueButton = &next.AddComponent<Button>();
  _continueButton->SetTargetGraphic(&nextImage);
  // A tap and the automatic continue in StepAdvertisement both go through this event, so they end
  // in the same OnContinue.
  _continueButton->onClick.Subscribe(this, SimpleEvent::Callback([this] { OnContinue(); }), 1);
  Node& nextLabel = Place(next, "Label", {0.0f, 0.0f, 240.0f, 60.0f});
  AddLocalizedText(nextLabel, texts, "continue", Style("Bold", 26, TextAlign::Center), Color::White()).SetAutoSize(14);
  _continueButtonNode = &next;
  UIBehaviour::OnCreate();
}

// Listens for as long as the component is enabled, not just while the popup is open, because this
// event is what opens it.
void UIBehaviour_GameWon::OnEnable() {
  UIBehaviour::OnEnable();
  _context.onLevelCompleted.Subscribe(this, &UIBehaviour_GameWon::OnLevelCompleted);
}

void UIBehaviour_GameWon::OnDisable() {
  _context.onLevelCompleted.Unsubscribe(this, &UIBehaviour_GameWon::OnLevelCompleted);
  UIBehaviour::OnDisable();
}

// StopSequence comes before the base teardown: the queued callbacks hold a raw this and must be
// killed while the object is whole, and a reward still due is paid here.
void UIBehaviour_GameWon::OnDestroy() {
  _context.onLevelCompleted.Unsubscribe(this, &UIBehaviour_GameWon::OnLevelCompleted);
  StopSequence();
  UIBehaviour::OnDestroy();
}

// Queues a step and keeps its handle so that StopSequence can kill it. Handles of steps that have
// already run stay in the list until it is cleared, so Kill is called with those too.
void UIBehaviour_GameWon::After(double seconds, void (UIBehaviour_GameWon::*step)()) {
  _pending.push_back(_scheduler.CallAfter(seconds, [this, step] { (this->*step)(); }));
}

// A sequence cut short (the game taken down mid-way) still grants the win's coins and frees the
// input.
void UIBehaviour_GameWon::StopSequence() {
  for (RoutineHandle handle : _pending) _scheduler.Kill(handle);
  _pending.clear();
  // The flag is cleared before the call, so a nested or repeated StopSequence cannot pay the same
  // win again. It is cleared even when winReward is not set.
  if (std::exchange(_rewardDue, false) && _context.winReward) _context.winReward(0.0f, 0.0f);
  if (_context.processes) _context.processes->RemoveProcess(kProcess, ProcessesVariable::kRemoveAll);
}

// StopSequence goes first: it pays an earlier win whose sequence is still running before this one
// sets _rewardDue, and it removes the old process so that the new one is counted once. The state
// in front at this moment is kept as the game screen for GameInFront.
void UIBehaviour_GameWon::OnLevelCompleted() {
  StopSequence();
  _gameState = _uiSystem.CurrentState();
  if (_context.processes) _context.processes->AddProcess(kProcess);
  _rewardDue = true;
  After(kOpenDelay, &UIBehaviour_GameWon::OpenOverGame);
}

// An effect still running on the board, or a popup that came up over it meanwhile (the reward of a
// special word found with the last letter), is the player's to see and answer first: the input is
// free for it, and the sequence starts a second after the game screen is alone in front again.
// Leaving the game instead grants the coins alone.
bool UIBehaviour_GameWon::GameInFront() const {
  const UIStateBase* current = _uiSystem.CurrentState();
  // The empty popup counts as nothing in front while the game screen is still shown under it. With
  // no game state recorded the test passes, so the sequence is not held up.
  const bool inFront = !_gameState || current == _gameState ||
                       (current == &_uiSystem.EmptyPopup() && _uiSystem.IsShown(*_gameState));
  // The sequence's own process has to be skipped in the loop: OpenOverGame asks while still
  // holding it and would otherwise block itself. Another process blocks by its name alone; its
  // count is not looked at.
  if (!inFront || !_context.processes) return inFront;
  // Another effect still running on the board (a special word lighting up) comes first.
  for (const auto& [name, count] : _context.processes->Processes())
    if (name != kProcess) return false;
  return true;
}

// Runs a second after the win and again a second after each wait. If a popup over the board is
// closed 5 seconds after the win, the wait ends then and this method opens the game-won popup at
// about 6 seconds, unless something else has come up.
void UIBehaviour_GameWon::OpenOverGame() {
  if (GameInFront()) {
    ProcessAnimations();
    return;
  }
  if (_context.processes) _context.processes->RemoveProcess(kProcess, ProcessesVariable::kRemoveAll);
  _pending.push_back(_scheduler.WaitUntil(
      [this] {
        // The wait ends for two reasons, the board being free or the game screen being gone; the
        // second callback asks GameInFront again to tell them apart.
        return GameInFront() || (_gameState && !_uiSystem.IsShown(*_gameState));
      },
      [this] {
        if (!GameInFront()) {
          StopSequence();
          return;
        }
        if (_context.processes) _context.processes->AddProcess(kProcess);
        // Goes through the delay and the whole check again instead of opening at once, since
        // something may come to the front during that second.
        After(kOpenDelay, &UIBehaviour_GameWon::OpenOverGame);
      }));
}

// The nodes are reused from win to win, so each starting value is set again here. Tweens are
// killed before the values are written, or a leftover fade or scale would overwrite them.
void UIBehaviour_GameWon::ProcessAnimations() {
  _state.Activate();
  if (_context.audio && _context.audio->IsOpen()) _context.audio->PlaySound("click");
  KillTweens(_context.tweens, *_continueButtonNode);
  _continueButtonNode->SetLocalScale(0.0f);
  _continueButton->SetInteractable(false);
  // This amount is for the label alone; the payment goes through winReward, which is given a
  // position and no amount. Without an economy it is 0 and the coin row is hidden.
  const int coins = _context.economy ? _context.economy->vars.gameWonCoinsReward.Value() : 0;
  _coinsText->SetText("+" + std::to_string(coins) + std::string(FontSprites::Coin));
  _coinView->SetActive(coins > 0);
  for (std::size_t i = 0; i < _confettiParticles.size(); ++i) {
    ParticleBurst* emitter = _confettiParticles[i];
    emitter->Play();
    // The second bursts follow at 0, 0.2, 0.4 and 0.6 seconds, so the colours go off one after
    // another. The handles are kept so that StopSequence can cancel them.
    _pending.push_back(_scheduler.CallAfter(0.2 * static_cast<double>(i), [emitter] { emitter->Play(); }));
  }
  KillTweens(_context.tweens, *_contentCongratulations);
  KillTweens(_context.tweens, *_contentRewards);
  _contentCongratulations->SetAlpha(1.0f);
  _contentRewards->SetAlpha(0.0f);
  After(kStepSeconds, &UIBehaviour_GameWon::StepRewards);
}

// Both fades run at once as a cross-fade. The next step is timed from their start, so the rewards
// stand at full alpha for about 1.7 of the 2 seconds.
void UIBehaviour_GameWon::StepRewards() {
  FadeTo(_context.tweens, *_contentCongratulations, 0.0f, kFadeSeconds);
  FadeTo(_context.tweens, *_contentRewards, 1.0f, kFadeSeconds);
  After(kStepSeconds, &UIBehaviour_GameWon::StepCoins);
}

void UIBehaviour_GameWon::StepCoins() {
  // Clearing the flag here keeps a later StopSequence from paying again. The coins start from the
  // middle of the coin row: a row at 100, 400 sized 240 by 64 gives 220, 432. The call is made for
  // a reward of 0 too.
  if (std::exchange(_rewardDue, false) && _context.winReward) {
    const RectF r = _coinView->WorldRect();
    _context.winReward(r.x + r.w / 2.0f, r.y + r.h / 2.0f);
  }
  After(kStepSeconds, &UIBehaviour_GameWon::StepAdvertisement);
}

// The request comes first and the input is freed right after it, whether or not an
// advertisement shows: its end, or the ads handler at once, clicks Continue for the player.
void UIBehaviour_GameWon::StepAdvertisement() {
  // Nothing is left to kill: this runs 6 seconds after ProcessAnimations, and the last confetti
  // replay was due at 0.6.
  _pending.clear();
  ScaleTo(_context.tweens, *_continueButtonNode, 1.0f, 0.3).SetEase(Ease::OutBack);
  _continueButton->SetInteractable(true);
  auto proceed = [this] {
    if (_continueButton) _continueButton->onClick.Invoke();
  };
  if (_context.advertisementBreak)
    _context.advertisementBreak("level_end", proceed);
  else
    proceed();
  if (_context.processes) _context.processes->RemoveProcess(kProcess, ProcessesVariable::kRemoveAll);
}

// Continue can fire twice, by the player's tap and by the end of the advertisement. Without the
// check the second one would go back from whatever screen is in front by then.
void UIBehaviour_GameWon::OnContinue() {
  if (_uiSystem.CurrentState() == &_state) _uiSystem.OnBack();
}

void UIBehaviour_GameWon::OnOpened() {
  UIBehaviour::OnOpened();
  SetParticlesEnabled(true);
}

void UIBehaviour_GameWon::OnClosed() {
  SetParticlesEnabled(false);
  UIBehaviour::OnClosed();
}

// Enabling does nothing, because ProcessAnimations starts the emitters itself; disabling removes
// the dots still in flight.
void UIBehaviour_GameWon::SetParticlesEnabled(bool enabled) {
  if (enabled) return;
  for (ParticleBurst* emitter : _confettiParticles) emitter->Clear();
}

}  // namespace cw

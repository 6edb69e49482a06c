#pragma once
// The game-won screen (popup state "GameWon"), the timed sequence at the end of every crossword.
// When a crossword is solved the input blocker holds the process "level_completed_animation";
// a second later this popup opens over the game screen: the congratulations with confetti for
// two seconds, then the rewards (the stars earned, dropping in one by one, and the coins) for two
// more, then the coins fly into the balance, and two seconds after that the end-of-level
// advertisement is requested (placement "level_end"; the ads handler leaves it out in a no-ads
// period or within the cool-down) and the input is free again. When the advertisement is over
// (at once when none shows) GameWonContinue is clicked for the player: the popup goes back to the
// solved game screen, where the notification over the keyboard offers Home and Next.
//
// Owned by its node; the context and everything it reaches outlive it.

#include <vector>

#include "engine/core/FrameScheduler.h"
#include "framework/ui/UIBehaviour.h"

namespace cw {

struct ScreenContext;
class Button;
class ParticleBurst;
class Text;

class UIBehaviour_GameWon : public UIBehaviour {
 public:
  static constexpr const char* kState = "GameWon";
  static constexpr const char* kProcess = "level_completed_animation";
  // From the last letter to the popup, and the length of each step of the sequence.
  static constexpr double kOpenDelay = 1.0;
  static constexpr double kStepSeconds = 2.0;
  static constexpr double kFadeSeconds = 0.3;

  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);
  UIBehaviour_GameWon(ScreenContext& context, UIStateBase& state);

  void OnOpened() override;
  void OnClosed() override;
  // The level-completed event: blocks the input and opens the popup a second later.
  void OnLevelCompleted();
  void SetParticlesEnabled(bool enabled);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] bool GameInFront() const;
  void OpenOverGame();
  void ProcessAnimations();
  void StepRewards();
  void StepCoins();
  void StepAdvertisement();
  void OnContinue();
  void After(double seconds, void (UIBehaviour_GameWon::*step)());
  void StopSequence();

  ScreenContext& _context;
  UIStateBase& _state;
  // The screen the crossword was won on.
  const UIStateBase* _gameState = nullptr;
  Node* _contentCongratulations = nullptr;
  Node* _contentRewards = nullptr;
  Node* _coinView = nullptr;
  Node* _continueButtonNode = nullptr;
  Button* _continueButton = nullptr;
  Text* _coinsText = nullptr;
  std::vector<ParticleBurst*> _confettiParticles;
  std::vector<RoutineHandle> _pending;
  // The win's coins are still to be granted: they are granted on the way out if the sequence is
  // cut short, so quitting mid-sequence loses nothing.
  bool _rewardDue = false;
};

}  // namespace cw

#pragma once
// The daily challenge's rules (opened by the home's TodayRules): how the streak grows with the
// daily goal in force — one of today's crosswords a day, or two (ChallengeRulesSingle /
// ChallengeRulesMultiple) — and ChallengeRulesClose.

#include "framework/ui/UIBehaviour.h"

namespace cw {

struct ScreenContext;

class UI_PopupChallengeRules : public UIBehaviour {
 public:
  static void Create(Node& parent, ScreenContext& context, UIStateBase& state);
  UI_PopupChallengeRules(ScreenContext& context, UIStateBase& state);

  void OnOpened() override;

 protected:
  void OnCreate() override;

 private:
  ScreenContext& _context;
  Node* _single = nullptr;
  Node* _multiple = nullptr;
};

}  // namespace cw
